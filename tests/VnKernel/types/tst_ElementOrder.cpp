#include "types/VnElementOrder.h"

#include "types/VnElementListType.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "units/VnBaseUnit.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

std::vector<uint64_t> BitsOfAll(const std::vector<VnReal>& values)
{
    std::vector<uint64_t> bits;
    for (VnReal x : values)
        bits.push_back(VnReal::Bits(x.value));
    return bits;
}

VnPtr<VnElementListType> ElementListOf(int count)
{
    return VnPtr<VnElementListType>(new VnElementListType(count, nullptr));
}

VnValue RealValueOf(double x, const VnType* type = VnRealType::Instance())
{
    return VnRealType::CreateValue(type, x);
}

VnValue TextValue(const char* text)
{
    return VnStringType::CreateValue(VnStringType::Instance(), QString::fromLatin1(text));
}

}  // namespace

TEST(ElementOrder, TypesOfThe32BitKindsSortRawCodesAsSignedNumbers)
{
    const VnPtr<VnElementListType> list = ElementListOf(4);
    const VnPtr<VnType> subrange = list->CreateSubrange(1, 2);
    const VnPtr<VnType> logicalSubset = VnLogicalType::Instance()->AsSubset();
    const VnType* types[] = {VnIntegerType::Instance(), VnLogicalType::Instance(), VnErrorType::Instance(),
                             list.get(),   subrange.get(),  logicalSubset.get()};
    // Special codes sort as the numbers they are: empty and minus infinity lowest, error highest.
    const std::vector<int32_t> input = {5, kPlus, kEmpty, -3, kError, kMinus, 0, 5};
    const std::vector<int32_t> sorted = {kEmpty, kMinus, -3, 0, 5, 5, kPlus, kError};
    for (const VnType* type : types) {
        std::vector<VnInteger> values(input.begin(), input.end());
        type->Sort(values.data(), int(values.size()));
        EXPECT_EQ(std::vector<int32_t>(values.begin(), values.end()), sorted) << type->MethodText("Sort").toStdString();
    }
}

TEST(ElementOrder, RealsSortEmptyFirstAndErrorLast)
{
    const VnPtr<VnType> range(new VnRealType(VnUnit::One(), 0.0, VnUnit::One(), 5, VnType::Fixpoints));
    const VnType* types[] = {VnRealType::Instance(), range.get()};
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        std::vector<VnReal> input;
        std::vector<VnReal> sorted;
    };
    const Case cases[] = {
        {"specials", {2.0, VnReal::Error(), -1.0, VnReal::Empty()}, {VnReal::Empty(), -1.0, 2.0, VnReal::Error()}},
        {"infinities", {inf, VnReal::Error(), -inf, VnReal::Empty(), 0.0}, {VnReal::Empty(), -inf, 0.0, inf, VnReal::Error()}},
        // Any NaN with the sign bit clear counts as empty, any with it set as error.
        {"other NaNs",
         {VnReal::FromBits(0xFFF8000000000123ull), 1.0, VnReal::FromBits(0x7FF8000000000456ull)},
         {VnReal::FromBits(0x7FF8000000000456ull), 1.0, VnReal::FromBits(0xFFF8000000000123ull)}},
    };
    for (const VnType* type : types) {
        for (const Case& c : cases) {
            std::vector<VnReal> values = c.input;
            type->Sort(values.data(), int(values.size()));
            EXPECT_EQ(BitsOfAll(values), BitsOfAll(c.sorted)) << c.name;
        }
    }
    // Nothing is read or written for a count of 0.
    VnReal untouched[] = {3.0, 1.0};
    VnRealType::Instance()->Sort(untouched, 0);
    EXPECT_EQ(untouched[0].value, 3.0);
}

TEST(ElementOrder, TextsSortByCodeUnitsAndMixedValuesByValueOrder)
{
    QString texts[] = {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a"), QString(), QStringLiteral("ab")};
    VnStringType::Instance()->Sort(texts, 5);
    EXPECT_EQ(QStringList(std::begin(texts), std::end(texts)),
              (QStringList{QString(), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("b")}));

    // Integers and reals by number, other kinds after them by kind code.
    VnValue mixed[] = {TextValue("x"), Integer(3), RealValueOf(1.5), Integer(1), RealValueOf(-2.0)};
    VnMixedType::Instance()->Sort(mixed, 5);
    EXPECT_EQ(mixed[0]->ToReal().value, -2.0);
    EXPECT_EQ(mixed[1]->ToInteger().code, 1);
    EXPECT_EQ(mixed[2]->ToReal().value, 1.5);
    EXPECT_EQ(mixed[3]->ToInteger().code, 3);
    EXPECT_EQ(mixed[4]->Text(), QStringLiteral("x"));
}

TEST(ElementOrder, MixedValuesWithoutAnOrderStayTheSameValues)
{
    // Reals in metres and in seconds are unordered against each other, so the comparison is no
    // strict weak order; the sort must still only permute the values.
    const VnConstPtr<VnBaseUnit> metreBase(new VnBaseUnit(0));
    const VnConstPtr<VnUnit> metre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}));
    const VnConstPtr<VnUnit> second(new VnUnit(VnUnit::BaseTerms{{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Second())}}));
    const VnPtr<VnType> metres = VnRealType::Create(metre.get(), VnReal::MinusInfinity(), nullptr, VnInteger(kPlus), VnType::Fixpoints);
    const VnPtr<VnType> seconds = VnRealType::Create(second.get(), VnReal::MinusInfinity(), nullptr, VnInteger(kPlus), VnType::Fixpoints);
    std::vector<VnValue> values;
    for (int i = 0; i < 200; ++i)
        values.push_back(RealValueOf((i * 37) % 101, i % 3 == 0 ? seconds.get() : metres.get()));
    std::vector<const void*> before;
    for (const VnValue& v : values)
        before.push_back(v.get());
    VnMixedType::Instance()->Sort(values.data(), int(values.size()));
    std::vector<int> positions(values.size());
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = int(i);
    QVector<int> order(positions.begin(), positions.end());
    VnMixedType::Instance()->SortList(order, values.data(), false);

    std::vector<const void*> after;
    for (const VnValue& v : values)
        after.push_back(v.get());
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(std::vector<int>(order.begin(), order.end()), positions);
}

TEST(ElementOrder, PositionsSortByTheValuesTheyIndex)
{
    const std::vector<VnInteger> integers = {5, 7, 6};
    const std::vector<VnReal> reals = {5.0, 7.0, 6.0};
    const QString texts[] = {QStringLiteral("e"), QStringLiteral("g"), QStringLiteral("f")};
    const VnValue mixed[] = {Integer(5), RealValueOf(7.0), Integer(6)};
    const std::vector<VnEnumeration> ordinals = {5, 7, 6};
    const VnPtr<VnElementListType> list = ElementListOf(8);
    struct Case
    {
        const VnType* type;
        const void* values;
    };
    const Case cases[] = {
        {VnIntegerType::Instance(), integers.data()}, {VnRealType::Instance(), reals.data()},
        {VnStringType::Instance(), texts},           {VnMixedType::Instance(), mixed},
        {list.get(), ordinals.data()},
    };
    for (const Case& c : cases) {
        QVector<int> ascending{0, 1, 2};
        c.type->SortList(ascending, c.values, true);
        EXPECT_EQ(ascending, (QVector<int>{0, 2, 1})) << c.type->MethodText("SortList").toStdString();
        QVector<int> descending{0, 1, 2};
        c.type->SortList(descending, c.values, false);
        EXPECT_EQ(descending, (QVector<int>{1, 2, 0})) << c.type->MethodText("SortList").toStdString();
    }

    // Descending reals are the exact reverse: the error real first, the empty real last.
    const VnReal specials[] = {VnReal::Empty(), 1.0, VnReal::Error(), -1.0};
    QVector<int> positions{0, 1, 2, 3};
    VnRealType::Instance()->SortList(positions, specials, false);
    EXPECT_EQ(positions, (QVector<int>{2, 1, 3, 0}));
    // Only the positions given take part.
    QVector<int> some{3, 1};
    VnRealType::Instance()->SortList(some, specials, true);
    EXPECT_EQ(some, (QVector<int>{3, 1}));
}

TEST(ElementOrder, RealOrderTreatsNaNsAlikeByTheirUpper13Bits)
{
    using Vn::Kernel::RealOrderLess;
    const VnReal empty = VnReal::Empty();
    const VnReal otherEmpty = VnReal::FromBits(0x7FF8000000000001ull);
    EXPECT_FALSE(RealOrderLess(empty, otherEmpty));
    EXPECT_FALSE(RealOrderLess(otherEmpty, empty));
    EXPECT_TRUE(RealOrderLess(empty, -std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(RealOrderLess(std::numeric_limits<double>::infinity(), VnReal::Error()));
    EXPECT_FALSE(RealOrderLess(-0.0, 0.0));
    EXPECT_FALSE(RealOrderLess(0.0, -0.0));
}
