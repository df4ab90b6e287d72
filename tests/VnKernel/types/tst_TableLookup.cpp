#include "types/VnTableLookup.h"

#include "types/VnElementSearch.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealElementRules.h"
#include "types/VnRealType.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QVector>

#include <cstdint>
#include <limits>
#include <vector>

using namespace Vn::Kernel;

namespace {

const double Infinity = std::numeric_limits<double>::infinity();

// Reals compare by class: empty and error only equal their own class, numbers by value.
::testing::AssertionResult SameRealBits(VnReal expected, VnReal actual)
{
    const bool same = expected.IsEmpty() ? actual.IsEmpty()
        : expected.IsError()             ? actual.IsError()
                                         : !VnReal::IsNaN(actual.value) && expected.value == actual.value;
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected.value << (expected.IsError() ? " (error)" : "") << " got "
                                         << actual.value << (actual.IsEmpty() ? " (empty)" : actual.IsError() ? " (error)" : "");
}

VnValue RealScalar(double x)
{
    return new VnScalarValue<VnReal>(VnRealType::Instance(), VnReal(x));
}

}  // namespace

TEST(TableLookup, RealTable)
{
    const VnReal pair[] = {10.0, 20.0};
    const VnReal one[] = {7.0};
    const VnReal emptyFirst[] = {RE, 10.0};
    const VnReal errorLast[] = {10.0, RX};
    const VnReal infiniteFirst[] = {RP, 10.0};
    struct Case
    {
        const char* name;
        const VnReal* elements;
        int n;
        double x;
        int mode;
        VnReal value;
    };
    const Case cases[] = {
        {"interpolated", pair, 2, 0.25, Mode(1), 12.5},
        {"at a member", pair, 2, 1.0, Mode(1), 20.0},
        {"previous", pair, 2, 0.5, Mode(2), 10.0},
        {"next", pair, 2, 0.5, Mode(3), 20.0},
        {"next at a member", pair, 2, 0.0, Mode(3), 10.0},
        {"exact only, between", pair, 2, 0.5, Mode(0), RE},
        {"exact only, at a member", pair, 2, 1.0, Mode(0), 20.0},
        {"above, extrapolated", pair, 2, 1.5, Mode(1, 0, 1), 25.0},
        {"above, last element", pair, 2, 1.5, Mode(1, 0, 2), 20.0},
        {"above, none", pair, 2, 1.5, Mode(1, 0, 0), RE},
        {"above, rule 3", pair, 2, 1.5, Mode(1, 0, 3), RE},
        {"below, extrapolated", pair, 2, -1.0, Mode(1, 1, 0), 0.0},
        {"below, first element", pair, 2, -1.0, Mode(1, 2, 0), 10.0},
        {"below, none", pair, 2, -0.1, Mode(1, 0, 0), RE},
        {"below, rule 3", pair, 2, -1.0, Mode(1, 3, 0), RE},
        {"infinite position", pair, 2, Infinity, Mode(1, 2, 2), RE},
        {"empty position", pair, 2, RE.value, Mode(1, 2, 2), RE},
        {"no elements", pair, 0, 0.0, Mode(1, 2, 2), RE},
        {"one element, below", one, 1, -2.0, Mode(1, 1, 1), 7.0},
        {"one element, above", one, 1, 3.0, Mode(1, 1, 1), 7.0},
        {"one element, inside", one, 1, 0.0, Mode(1, 1, 1), 7.0},
        {"an empty element drops out", emptyFirst, 2, 0.5, Mode(1), 5.0},
        {"an error element gives the error", errorLast, 2, 0.5, Mode(1), RX},
        {"an infinite element", infiniteFirst, 2, 0.5, Mode(1), RP},
        {"extrapolated from an empty element", emptyFirst, 2, 2.0, Mode(1, 0, 1), 20.0},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameRealBits(c.value, TableValueAt(c.elements, c.n, VnReal(c.x), c.mode))) << c.name;
}

TEST(TableLookup, IntegerTable)
{
    const VnInteger pair[] = {10, 20};
    const VnInteger one[] = {7};
    const VnInteger emptyLast[] = {10, E};
    const VnInteger huge[] = {0, 2000000000};
    struct Case
    {
        const char* name;
        const VnInteger* elements;
        int n;
        double x;
        int mode;
        int32_t value;
    };
    const Case cases[] = {
        {"interpolated, truncated", pair, 2, 0.25, Mode(1), 12},
        {"interpolated at a member", pair, 2, 1.0, Mode(1), 20},
        {"other inside rules round", pair, 2, 0.5, Mode(2), 20},
        {"other inside rules round down", pair, 2, 0.4, Mode(0), 10},
        {"always extrapolated below", pair, 2, -1.0, Mode(1, 0, 0), 0},
        {"always extrapolated above", pair, 2, 1.5, Mode(2, 2, 2), 25},
        {"one element, below", one, 1, -3.0, Mode(1), 7},
        {"one element, above", one, 1, 5.0, Mode(1), 7},
        {"one element, inside", one, 1, 0.0, Mode(1), 7},
        {"an empty element drops out", emptyLast, 2, 0.5, Mode(1), 5},
        {"saturates to infinity", huge, 2, 3.0, Mode(1), VnCode32::PlusInfinity},
        {"not finite", pair, 2, Infinity, Mode(1), E},
        {"an empty position", pair, 2, RE.value, Mode(1), E},
        {"no elements", pair, 0, 0.0, Mode(1), E},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TableValueAt(c.elements, c.n, VnReal(c.x), c.mode).code, c.value) << c.name;
}

TEST(TableLookup, RoundedTables)
{
    const QVector<QString> texts{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    const VnEnumeration ordinals[] = {4, 5, 6};
    const VnError errors[] = {1, 2, 3};
    const VnLogical logicals[] = {VnLogical::True, VnLogical::False, VnLogical::True};
    struct Case
    {
        double x;
        int index;  // -1: the empty value
    };
    const Case cases[] = {{-1.2, 0}, {-1.6, -1}, {0.49, 0}, {0.5, 1}, {2.4, 2}, {2.5, -1}, {Infinity, -1}, {-Infinity, -1}, {RE.value, -1}};
    for (const Case& c : cases) {
        // Every mode reads the same element.
        for (const int mode : {Mode(0), Mode(1, 1, 1), Mode(3, 2, 2)}) {
            EXPECT_EQ(TableValueAt(texts.constData(), 3, VnReal(c.x), mode), c.index < 0 ? QString() : texts[c.index]) << c.x;
            EXPECT_EQ(TableValueAt(ordinals, 3, VnReal(c.x), mode).code, c.index < 0 ? E : ordinals[c.index].code) << c.x;
            EXPECT_EQ(TableValueAt(errors, 3, VnReal(c.x), mode).code, c.index < 0 ? E : errors[c.index].code) << c.x;
            EXPECT_EQ(TableValueAt(logicals, 3, VnReal(c.x), mode).code, c.index < 0 ? E : logicals[c.index].code) << c.x;
        }
    }
    EXPECT_EQ(TableValueAt(texts.constData(), 0, VnReal(0.0), Mode(0)), QString());
    EXPECT_EQ(TableValueAt(ordinals, -1, VnReal(0.0), Mode(0)).code, E);
}

// An axis of three elements at 1, 4 and 7 in storage of ten.
class AxisLookup : public ::testing::Test
{
protected:
    static constexpr uint32_t Start = 1;
    static constexpr uint32_t Stride = 3;
    static constexpr uint32_t Total = 9;

    template <class T, class Make>
    static std::vector<T> Storage(Make make)
    {
        std::vector<T> storage;
        for (int i = 0; i < 10; ++i)
            storage.push_back(make(i));
        return storage;
    }
};

TEST_F(AxisLookup, RoundedKinds)
{
    const auto texts = Storage<QString>([](int i) { return QString::number(i); });
    const auto ordinals = Storage<VnEnumeration>([](int i) { return VnEnumeration(100 + i); });
    const auto errors = Storage<VnError>([](int i) { return VnError(i); });
    const auto logicals = Storage<VnLogical>([](int i) { return VnLogical(i % 2); });
    struct Case
    {
        double x;
        int storageIndex;  // -1: the empty value
    };
    const Case cases[] = {{0.0, 1}, {0.6, 4}, {1.49, 4}, {7.2, 7}, {-5.0, 1}, {2.0, 7}, {Infinity, -1}, {RE.value, -1}};
    for (const Case& c : cases) {
        const int k = c.storageIndex;
        EXPECT_EQ(AxisValueAt(texts.data(), Start, Stride, Total, VnReal(c.x), Mode(1)), k < 0 ? QString() : texts[k]) << c.x;
        EXPECT_EQ(AxisValueAt(ordinals.data(), Start, Stride, Total, VnReal(c.x), Mode(1)).code, k < 0 ? E : ordinals[k].code) << c.x;
        EXPECT_EQ(AxisValueAt(errors.data(), Start, Stride, Total, VnReal(c.x), Mode(1)).code, k < 0 ? E : errors[k].code) << c.x;
        EXPECT_EQ(AxisValueAt(logicals.data(), Start, Stride, Total, VnReal(c.x), Mode(1)).code, k < 0 ? E : logicals[k].code) << c.x;
    }
    // Axes without elements: a total below the stride, and a stride of 0.
    EXPECT_EQ(AxisValueAt(texts.data(), Start, Stride, 2, VnReal(0.0), Mode(1)), QString());
    EXPECT_EQ(AxisValueAt(ordinals.data(), Start, 0, Total, VnReal(0.0), Mode(1)).code, E);
}

TEST_F(AxisLookup, NumericKinds)
{
    // Axis values 10, 40 and 70.
    const auto reals = Storage<VnReal>([](int i) { return VnReal(10.0 * i); });
    const auto integers = Storage<VnInteger>([](int i) { return VnInteger(10 * i); });
    const auto mixed = Storage<VnValue>([](int i) { return RealScalar(10.0 * i); });
    struct Case
    {
        const char* name;
        double x;
        int mode;
        VnReal value;
        int storageIndex;  // the element selected, -1 when computed
    };
    const Case cases[] = {
        {"interpolated", 0.5, Mode(1), 25.0, -1},
        {"at the last element", 2.0, Mode(1), 70.0, 7},
        {"other inside rules round", 0.5, Mode(2), 40.0, 4},
        {"other inside rules round down", 1.4, Mode(0), 40.0, 4},
        {"above without extrapolation", 7.2, Mode(1, 0, 0), 70.0, 7},
        {"above with the end rule", 7.2, Mode(1, 0, 2), 70.0, 7},
        {"above extrapolated", 7.5, Mode(1, 0, 1), 235.0, -1},
        {"below without extrapolation", -1.0, Mode(1, 3, 0), 10.0, 1},
        {"below extrapolated", -1.0, Mode(1, 1, 0), -20.0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameRealBits(c.value, AxisValueAt(reals.data(), Start, Stride, Total, VnReal(c.x), c.mode))) << c.name;
        EXPECT_EQ(AxisValueAt(integers.data(), Start, Stride, Total, VnReal(c.x), c.mode).code, static_cast<int32_t>(c.value.value)) << c.name;
        const VnValue value = AxisValueAt(mixed.data(), Start, Stride, Total, VnReal(c.x), c.mode);
        ASSERT_TRUE(value) << c.name;
        EXPECT_TRUE(SameRealBits(c.value, VnValue::ToReal(value))) << c.name;
        if (c.storageIndex >= 0) {
            EXPECT_EQ(value.get(), mixed[c.storageIndex].get()) << c.name << ": a selected element is shared";
        }
    }
    EXPECT_EQ(AxisValueAt(integers.data(), Start, Stride, Total, VnReal(0.25), Mode(1)).code, 17);  // 17.5 truncated
    for (const double x : {Infinity, RE.value}) {
        EXPECT_TRUE(AxisValueAt(reals.data(), Start, Stride, Total, VnReal(x), Mode(1)).IsEmpty());
        EXPECT_EQ(AxisValueAt(integers.data(), Start, Stride, Total, VnReal(x), Mode(1)).code, E);
        EXPECT_EQ(AxisValueAt(mixed.data(), Start, Stride, Total, VnReal(x), Mode(1)).get(), VnMixedType::EmptyValue().get());
    }
    EXPECT_TRUE(AxisValueAt(reals.data(), Start, 0, Total, VnReal(0.0), Mode(1)).IsEmpty());
    EXPECT_EQ(AxisValueAt(mixed.data(), Start, Stride, 0, VnReal(0.0), Mode(1)).get(), VnMixedType::EmptyValue().get());
}

TEST(TableLookup, RealElementOperators)
{
    struct Case
    {
        const char* name;
        VnReal result;
        VnReal expected;
    };
    const Case cases[] = {
        {"real minus integer", VnReal(5.5) - VnInteger(2), 3.5},
        {"empty minus integer", RE - VnInteger(2), -2.0},
        {"real minus empty integer", VnReal(5.5) - VnInteger(E), 5.5},
        {"empty minus empty", RE - VnInteger(E), RE},
        {"infinity minus infinity", RP - VnInteger(VnCode32::PlusInfinity), RX},
        {"error minus integer", RX - VnInteger(1), RX},
        {"empty minus integer error", RE - VnInteger(VnCode32::Error), RX},
        {"integer plus real", VnInteger(2) + VnReal(0.5), 2.5},
        {"empty integer plus real", VnInteger(E) + VnReal(0.5), 0.5},
        {"integer plus empty", VnInteger(2) + RE, 2.0},
        {"empty plus empty", VnInteger(E) + RE, RE},
        {"integer plus error", VnInteger(2) + RX, RX},
        {"opposite infinities", VnInteger(VnCode32::PlusInfinity) + RM, RX},
        {"quotient", VnReal(1.0) / VnReal(4.0), 0.25},
        {"by zero", VnReal(1.0) / VnReal(0.0), RP},
        {"by empty counts as zero", VnReal(-1.0) / RE, RM},
        {"zero by zero", VnReal(0.0) / VnReal(0.0), RX},
        {"zero by empty", VnReal(0.0) / RE, RX},
        {"empty dividend passes", RE / VnReal(2.0), RE},
        {"error dividend passes", RX / RE, RX},
        {"by error", VnReal(3.0) / RX, RX},
        {"infinity by infinity", RP / RP, RX},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameRealBits(c.expected, c.result)) << c.name;
}

TEST(TableLookup, HandleOrIsTheThreeValuedOr)
{
    const VnLogicalType* logicals = VnLogicalType::Instance();
    const VnValue values[] = {MakeLogicalValue(logicals, VnLogical::True), MakeLogicalValue(logicals, VnLogical::False),
                              MakeLogicalValue(logicals, VnLogical::Empty), MakeLogicalValue(logicals, VnLogical::Error), VnValue()};
    for (const VnValue& a : values) {
        for (const VnValue& b : values) {
            VnLogical viaOperator;
            VnLogical viaOr;
            VnValue::ToLogicalElement(a | b, viaOperator);
            VnValue::ToLogicalElement(VnValue::Or(a, b), viaOr);
            EXPECT_EQ(viaOperator.code, viaOr.code);
        }
    }
    VnLogical result;
    VnValue::ToLogicalElement(values[1] | values[0], result);
    EXPECT_EQ(result.code, VnLogical::True);
    VnValue::ToLogicalElement(values[1] | values[1], result);
    EXPECT_EQ(result.code, VnLogical::False);
}
