#include "types/VnType.h"

#include "base/VnException.h"
#include "base/VnText.h"
#include "types/VnElementListType.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "values/VnCalendarMath.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Reals compared bit for bit where they are NaNs (empty and error differ).
::testing::AssertionResult SameRealAs(double expected, VnReal actual)
{
    if (VnReal::IsNaN(expected) ? VnReal::Bits(expected) == VnReal::Bits(actual.value) : expected == actual.value)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << " (bits " << std::hex << VnReal::Bits(expected)
                                         << "), got " << actual.value << " (bits " << VnReal::Bits(actual.value) << ")";
}

void ExpectNeverCalled(const char* operation, const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << operation << " did not raise";
    } catch (const VnSystemException& e) {
        EXPECT_TRUE(e.Message().startsWith(NeverCalledMessage(QString::fromLatin1(operation)))) << e.what();
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral(" in file \"VnKernel/VnType\""))) << e.what();
    }
}

}  // namespace

// Every form of an integer type answers alike: typed, value (a null handle is the empty value)
// and element.
TEST(TypeOrdinals, IntegerOrdinalsAndLowerBounds)
{
    const VnPtr<VnIntegerType> points(new VnIntegerType(10, 5, 4));  // 10 15 20 25
    const VnPtr<VnIntegerType> intervals(new VnIntegerType(10, 25, 5, VnType::Intervals));  // 3 elements
    const VnPtr<VnIntegerType> unbounded(new VnIntegerType(0, 3, VnInteger(kPlus)));
    const VnPtr<VnIntegerType> descending(new VnIntegerType(10, -5, 4));  // 10 5 0 -5
    const VnPtr<VnIntegerType> zeroStep(new VnIntegerType(5, 0, 3));
    // step × ordinal leaves the 32-bit codes: offsets are exact.
    const VnPtr<VnIntegerType> wide(new VnIntegerType(-2000000000, 1000000000, 4));
    const struct
    {
        const char* name;
        const VnIntegerType* type;
        int32_t value;
        int ordinal;
        int lowerBound;
    } cases[] = {
        {"first point", points.get(), 10, 0, 0},
        {"a point", points.get(), 20, 2, 2},
        {"between points", points.get(), 22, -1, 2},
        {"last point", points.get(), 25, 3, 3},
        {"past the last point", points.get(), 30, -1, 3},
        {"far past the last point", points.get(), 1000, -1, 3},
        {"below the first point", points.get(), 9, -1, -1},
        {"empty (0 lies below)", points.get(), kEmpty, -1, -1},
        {"error", points.get(), kError, -1, -1},
        {"plus infinity", points.get(), kPlus, -1, -1},
        {"intervals: the closing point is no element", intervals.get(), 25, -1, 2},
        {"intervals: last element", intervals.get(), 20, 2, 2},
        {"intervals: far above", intervals.get(), 1000, -1, 2},
        {"unbounded count", unbounded.get(), 3000000, 1000000, 1000000},
        {"unbounded count, off the grid", unbounded.get(), 3000001, -1, 1000000},
        {"unbounded count, below", unbounded.get(), -3, -1, -1},
        {"unbounded below", VnIntegerType::Instance(), 5, -1, -1},
        {"descending step", descending.get(), 0, 2, 2},
        {"descending step, last point", descending.get(), -5, 3, 3},
        {"descending step, past the end", descending.get(), -10, -1, 3},
        {"step 0: no grid", zeroStep.get(), 5, -1, -1},
        {"step 0: above the first point", zeroStep.get(), 100, -1, -1},
        {"wide range, last point", wide.get(), 1000000000, 3, 3},
        {"wide range, above", wide.get(), 2000000000, -1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VnValue value = VnIntegerType::CreateValue(c.type, c.value);
        const VnValueElement element(new VnElement<VnInteger>(VnInteger(c.value)));
        EXPECT_EQ(c.type->Ordinal(VnInteger(c.value)), c.ordinal);
        EXPECT_EQ(c.type->Ordinal(value), c.ordinal);
        EXPECT_EQ(c.type->Ordinal(*element), c.ordinal);
        EXPECT_EQ(c.type->OrdinalLowerBound(VnInteger(c.value)), c.lowerBound);
        EXPECT_EQ(c.type->OrdinalLowerBound(value), c.lowerBound);
        EXPECT_EQ(c.type->OrdinalLowerBound(*element), c.lowerBound);
    }
    EXPECT_EQ(points->Ordinal(VnValue()), -1);
    EXPECT_EQ(points->OrdinalLowerBound(VnValue()), -1);
    // A null handle is the empty integer, and empty counts as 0 in the offset.
    const VnPtr<VnIntegerType> aroundZero(new VnIntegerType(-6, 3, 5));
    EXPECT_EQ(aroundZero->OrdinalLowerBound(VnValue()), 2);
    EXPECT_EQ(aroundZero->Ordinal(VnValue()), -1);
}

TEST(TypeOrdinals, RealOrdinalsAndLowerBounds)
{
    const VnConstPtr<VnUnit> half = Plain(0.5);
    const VnConstPtr<VnUnit> one = Plain(1.0);
    const VnPtr<VnRealType> points(new VnRealType(VnUnit::One(), 0.0, half.get(), 3, VnType::Fixpoints));
    const VnPtr<VnRealType> intervals(new VnRealType(VnUnit::One(), 0.0, half.get(), 4, VnType::Intervals));
    const VnPtr<VnRealType> fromMinusOne(new VnRealType(VnUnit::One(), -1.0, one.get(), 3, VnType::Fixpoints));
    const struct
    {
        const char* name;
        const VnRealType* type;
        double value;
        int ordinal;
        int lowerBound;
    } cases[] = {
        {"first point", points.get(), 0.0, 0, 0},
        {"a fraction above 0.999999 rounds up", points.get(), 0.4999999, 1, 1},
        {"between points", points.get(), 0.6, -1, 1},
        {"lower bound of a point's span", points.get(), 0.7, -1, 1},
        {"past the last point", points.get(), 1.5, -1, 2},
        {"far past the last point", points.get(), 7.0, -1, 2},
        {"below the first point", points.get(), -0.1, -1, -1},
        {"just below the first point", points.get(), -1e-7, 0, 0},
        {"plus infinity", points.get(), kInf, -1, 2},
        {"error", points.get(), kErrorReal, -1, -1},
        {"empty counts as 0", fromMinusOne.get(), kEmptyReal, 1, 1},
        {"error from -1", fromMinusOne.get(), kErrorReal, -1, -1},
        {"intervals: the closing point is no element", intervals.get(), 1.5, -1, 2},
        {"intervals: last element", intervals.get(), 1.0, 2, 2},
        {"intervals: far above", intervals.get(), 7.0, -1, 2},
        {"unbounded type: no ordinals", VnRealType::Instance(), 1.0, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VnValue value = VnRealType::CreateValue(c.type, c.value);
        const VnValueElement element(new VnElement<VnReal>(VnReal(c.value)));
        EXPECT_EQ(c.type->Ordinal(VnReal(c.value)), c.ordinal);
        EXPECT_EQ(c.type->Ordinal(value), c.ordinal);
        EXPECT_EQ(c.type->Ordinal(*element), c.ordinal);
        EXPECT_EQ(c.type->OrdinalLowerBound(VnReal(c.value)), c.lowerBound);
        EXPECT_EQ(c.type->OrdinalLowerBound(value), c.lowerBound);
        EXPECT_EQ(c.type->OrdinalLowerBound(*element), c.lowerBound);
    }
    // A null handle is the empty real.
    EXPECT_EQ(fromMinusOne->Ordinal(VnValue()), 1);
    EXPECT_EQ(points->Ordinal(VnValue()), 0);
}

// Points in time stepped by months: whole months apart whatever their lengths, and back.
TEST(TypeOrdinals, CalendarStepsFindTheirPoints)
{
    const VnConstPtr<VnUnit> secondPoints = Of(VnBaseUnit::Second(), VnUnit::Point);
    const VnConstPtr<VnUnit> monthStep = Of(VnBaseUnit::Month(), VnUnit::Ordinary);
    const double january = VnCalendarMath::MakeTime(QDate(2024, 1, 1));
    const VnPtr<VnRealType> months(new VnRealType(secondPoints.get(), january, monthStep.get(), 6, 0));
    ASSERT_TRUE(months->IsCalendarStepped());
    const double march = VnCalendarMath::MakeTime(QDate(2024, 3, 1));
    EXPECT_EQ(months->Ordinal(VnReal(march)), 2);
    EXPECT_EQ(months->OrdinalLowerBound(VnReal(march + 86400.0 * 20)), 2);
    EXPECT_EQ(months->Ordinal(VnReal(march + 86400.0)), -1);
    const VnReal midMarch = VnCalendarMath::TimeFromMonths(VnCalendarMath::MonthsFromTime(march) + 0.5);
    EXPECT_NEAR(months->RealOrdinalEx(midMarch, Mode(1), 6).value, 2.5, 1e-9);
    // Month points stepped by seconds: the inverse calendar.
    const VnConstPtr<VnUnit> monthPoints = Of(VnBaseUnit::Month(), VnUnit::Point);
    const VnConstPtr<VnUnit> daySteps = Of(VnBaseUnit::Second(), VnUnit::Ordinary, 86400.0);
    const VnPtr<VnRealType> days(new VnRealType(monthPoints.get(), 0.0, daySteps.get(), 400, 0));
    ASSERT_TRUE(days->IsCalendarStepped());
    for (const VnRealType* type : {months.get(), days.get()}) {
        for (int k : {0, 1, 2, 5}) {
            EXPECT_EQ(type->Ordinal(type->ValueOf(k)), k) << k;
            EXPECT_EQ(type->OrdinalLowerBound(type->ValueOf(k)), k) << k;
        }
    }
}

TEST(TypeOrdinals, ShapedPositions)
{
    const double e = kEmptyReal;
    const struct
    {
        const char* name;
        double position;
        int mode;
        int32_t count;
        double expected;
    } cases[] = {
        {"inner 1 keeps the position", 2.5, Mode(1), 5, 2.5},
        {"inner 2 rounds down", 2.5, Mode(2), 5, 2.0},
        {"inner 3 rounds up", 2.5, Mode(3), 5, 3.0},
        {"inner 0 wants a whole position", 2.5, Mode(0), 5, e},
        {"inner 0 takes a near whole position", 2.0000001, Mode(0), 5, 2.0},
        {"inner 0 rounds a position just below a whole one up", 2.9999995, Mode(0), 5, 3.0},
        {"inner 2 within a millionth below a whole position", 2.9999995, Mode(2), 5, 3.0},
        {"inner 3 within a millionth above a whole position", 2.0000005, Mode(3), 5, 2.0},
        {"above, clamped", 4.2, Mode(1, 0, 2), 5, 4.0},
        {"above, no position", 4.2, Mode(1, 0, 3), 5, e},
        {"above, default with inner 2", 4.2, Mode(2), 5, 4.0},
        {"above, default with inner 1", 4.2, Mode(1), 5, e},
        {"above, treated as inside", 4.2, Mode(1, 0, 1), 5, 4.2},
        {"below, clamped", -3.0, Mode(1, 2), 5, 0.0},
        {"below, treated as inside", -3.0, Mode(1, 1), 5, -3.0},
        {"below, default with inner 3", -3.0, Mode(3), 5, 0.0},
        {"below, default with inner 1", -3.0, Mode(1), 5, e},
        {"below, no position", -3.0, Mode(3, 3), 5, e},
        {"no positions", 0.0, Mode(1), 0, e},
        {"empty lies above the range", e, Mode(1), 5, e},
        {"empty, inside, rounded down", e, Mode(2, 0, 1), 5, 0.0},
        {"error lies below the range", kErrorReal, Mode(1, 2), 5, 0.0},
        {"minus infinity", -kInf, Mode(1, 2), 5, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameRealAs(c.expected, VnType::ShapedPosition(c.position, c.mode, c.count)));
    }
}

// The range types form the position and shape it with the caller's mode and count; the
// single-argument forms use mode 0 and the element count.
TEST(TypeOrdinals, RealOrdinalsOfRangeTypes)
{
    const VnConstPtr<VnUnit> half = Plain(0.5);
    const VnPtr<VnIntegerType> integers(new VnIntegerType(10, 5, 4));
    const VnPtr<VnRealType> reals(new VnRealType(VnUnit::One(), 0.0, half.get(), 3, VnType::Fixpoints));
    const VnPtr<VnIntegerType> wide(new VnIntegerType(-2000000000, 1000000000, 4));
    const struct
    {
        const char* name;
        std::function<VnReal()> call;
        double expected;
    } cases[] = {
        {"integer between points", [&] { return integers->RealOrdinalEx(VnInteger(22), Mode(1), 4); }, 2.4},
        {"integer, caller's count", [&] { return integers->RealOrdinalEx(VnInteger(30), Mode(1), 10); }, 4.0},
        {"integer above, clamped", [&] { return integers->RealOrdinalEx(VnInteger(40), Mode(1, 0, 2), 4); }, 3.0},
        {"integer, a real", [&] { return integers->RealOrdinalEx(VnReal(12.5), Mode(1), 4); }, 0.5},
        {"integer, empty real counts as 0", [&] { return integers->RealOrdinalEx(VnReal(kEmptyReal), Mode(1, 1), 4); }, -2.0},
        {"integer, empty integer", [&] { return integers->RealOrdinalEx(VnInteger(kEmpty), Mode(1, 1), 4); }, -2.0},
        {"integer, error", [&] { return integers->RealOrdinalEx(VnInteger(kError), Mode(1, 0, 2), 4); }, kEmptyReal},
        {"integer value", [&] { return integers->RealOrdinalEx(VnIntegerType::CreateValue(integers.get(), 17), Mode(2), 4); }, 1.0},
        {"integer null value", [&] { return integers->RealOrdinalEx(VnValue(), Mode(1, 2), 4); }, 0.0},
        {"integer element", [&] { return integers->RealOrdinalEx(*VnValueElement(new VnElement<VnInteger>(VnInteger(24))), Mode(3), 4); }, 3.0},
        {"integer whole only", [&] { return integers->RealOrdinalEx(VnInteger(20)); }, 2.0},
        {"integer off the grid", [&] { return integers->RealOrdinalEx(VnInteger(22)); }, kEmptyReal},
        {"integer wide range", [&] { return wide->RealOrdinalEx(VnInteger(1000000000)); }, 3.0},
        {"real between points", [&] { return reals->RealOrdinalEx(VnReal(0.6), Mode(1), 3); }, 1.2},
        {"real rounded down", [&] { return reals->RealOrdinalEx(VnReal(0.6), Mode(2), 3); }, 1.0},
        {"real below, default with inner 3", [&] { return reals->RealOrdinalEx(VnReal(-2.0), Mode(3), 3); }, 0.0},
        {"real value", [&] { return reals->RealOrdinalEx(VnRealType::CreateValue(reals.get(), 0.75), Mode(1), 3); }, 1.5},
        {"real element", [&] { return reals->RealOrdinalEx(*VnValueElement(new VnElement<VnReal>(VnReal(5.0))), Mode(1, 0, 2), 3); }, 2.0},
        {"real whole only", [&] { return reals->RealOrdinalEx(VnReal(1.0)); }, 2.0},
        {"real error", [&] { return reals->RealOrdinalEx(VnReal(kErrorReal), Mode(1), 3); }, kEmptyReal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VnReal result = c.call();
        if (VnReal::IsNaN(c.expected)) {
            EXPECT_TRUE(SameRealAs(c.expected, result));
        } else {
            EXPECT_NEAR(result.value, c.expected, 1e-12);
        }
    }
}

TEST(TypeOrdinals, ListLogicalTextMixedAndErrorTypes)
{
    const VnPtr<VnElementListType> list(new VnElementListType(3, nullptr));
    // Lists: the ordinal is the position; the real position may be one past the end.
    const struct
    {
        int32_t code;
        int ordinal;
        double real;
    } listCases[] = {{0, 0, 0.0}, {2, 2, 2.0}, {3, -1, 3.0}, {4, -1, -1.0}, {-1, -1, -1.0}, {kEmpty, -1, -1.0}, {kError, -1, -1.0}};
    for (const auto& c : listCases) {
        SCOPED_TRACE(c.code);
        const VnValue value(new VnScalarValue<VnEnumeration>(list.get(), c.code));
        const VnElement<VnEnumeration> element(c.code);
        EXPECT_EQ(list->Ordinal(VnEnumeration(c.code)), c.ordinal);
        EXPECT_EQ(list->OrdinalLowerBound(VnEnumeration(c.code)), c.ordinal);
        EXPECT_EQ(list->OrdinalLowerBound(value), c.ordinal);
        EXPECT_EQ(list->OrdinalLowerBound(element), c.ordinal);
        EXPECT_EQ(list->RealOrdinalEx(VnEnumeration(c.code)).value, c.real);
        // Mode and count are not read.
        EXPECT_EQ(list->RealOrdinalEx(VnEnumeration(c.code), Mode(1, 2, 2), 1).value, c.real);
        EXPECT_EQ(list->RealOrdinalEx(value, Mode(3), 0).value, c.real);
        EXPECT_EQ(list->RealOrdinalEx(element, Mode(0), 7).value, c.real);
    }
    EXPECT_EQ(list->OrdinalLowerBound(VnValue()), -1);
    EXPECT_EQ(list->RealOrdinalEx(VnValue(), 0, 3).value, -1.0);

    // The logical type: false, true and error at 0, 1 and 2.
    const VnLogicalType* logical = VnLogicalType::Instance();
    const struct
    {
        int32_t code;
        int ordinal;
    } logicalCases[] = {{VnLogical::False, 0}, {VnLogical::True, 1}, {VnLogical::Error, 2}, {VnLogical::Empty, -1}};
    for (const auto& c : logicalCases) {
        SCOPED_TRACE(c.code);
        const VnValue value = VnLogicalType::CreateValue(logical, c.code);
        const VnElement<VnLogical> element(c.code);
        EXPECT_EQ(logical->Ordinal(VnLogical(c.code)), c.ordinal);
        EXPECT_EQ(logical->Ordinal(value), c.ordinal);
        EXPECT_EQ(logical->Ordinal(element), c.ordinal);
        EXPECT_EQ(logical->OrdinalLowerBound(VnLogical(c.code)), c.ordinal);
        EXPECT_EQ(logical->OrdinalLowerBound(value), c.ordinal);
        EXPECT_EQ(logical->RealOrdinalEx(VnLogical(c.code)).value, c.ordinal);
        EXPECT_EQ(logical->RealOrdinalEx(VnLogical(c.code), Mode(1, 2, 2), 1).value, c.ordinal);
        EXPECT_EQ(logical->RealOrdinalEx(element, Mode(3), 0).value, c.ordinal);
    }
    EXPECT_EQ(logical->Ordinal(VnValue()), -1);

    // Texts and mixed values have no positions; the real position does not apply to them.
    const VnStringType* text = VnStringType::Instance();
    const VnMixedType* mixed = VnMixedType::Instance();
    const VnValue word = VnStringType::CreateValue(text, QStringLiteral("word"));
    const VnElement<QString> wordElement(QStringLiteral("word"));
    EXPECT_EQ(text->Ordinal(word), -1);
    EXPECT_EQ(text->Ordinal(wordElement), -1);
    EXPECT_EQ(text->OrdinalLowerBound(QStringLiteral("word")), -1);
    EXPECT_EQ(text->OrdinalLowerBound(word), -1);
    EXPECT_TRUE(SameRealAs(kErrorReal, text->RealOrdinalEx(QStringLiteral("word"), Mode(1), 3)));
    EXPECT_TRUE(SameRealAs(kErrorReal, text->RealOrdinalEx(word)));
    EXPECT_TRUE(SameRealAs(kErrorReal, text->RealOrdinalEx(wordElement, Mode(1), 3)));
    const VnValue mixedWord = VnValue::AsMixed(word);
    EXPECT_EQ(mixed->Ordinal(mixedWord), -1);
    EXPECT_EQ(mixed->Ordinal(VnValue()), -1);
    EXPECT_EQ(mixed->OrdinalLowerBound(mixedWord), -1);
    EXPECT_EQ(mixed->OrdinalLowerBound(wordElement), -1);
    EXPECT_TRUE(SameRealAs(kErrorReal, mixed->RealOrdinalEx(mixedWord)));
    EXPECT_TRUE(SameRealAs(kErrorReal, mixed->RealOrdinalEx(VnValue(), Mode(1), 3)));
    EXPECT_TRUE(SameRealAs(kErrorReal, mixed->RealOrdinalEx(wordElement, Mode(2), 3)));

    // The error type ignores mode and count as the list does.
    const VnErrorType* errors = VnErrorType::Instance();
    EXPECT_EQ(errors->RealOrdinalEx(VnError(3), Mode(1, 2, 2), 1).value, 3.0);
    EXPECT_EQ(errors->RealOrdinalEx(VnErrorType::ValueOfCode(VnError(8)), 0, 0).value, 8.0);
}

TEST(TypeOrdinals, UnsupportedFormsRaise)
{
    const VnPtr<VnElementListType> list(new VnElementListType(3, nullptr));
    const VnPtr<VnIntegerType> integers(new VnIntegerType(10, 5, 4));
    const VnConstPtr<VnUnit> half = Plain(0.5);
    const VnPtr<VnRealType> reals(new VnRealType(VnUnit::One(), 0.0, half.get(), 3, VnType::Fixpoints));
    const VnStringType* text = VnStringType::Instance();
    ExpectNeverCalled("VnListType::Ordinal(VnReal)", [&] { list->Ordinal(VnReal(1.0)); });
    ExpectNeverCalled("VnListType::RealOrdinalEx(VnInteger)", [&] { list->RealOrdinalEx(VnInteger(1), 1, 3); });
    ExpectNeverCalled("VnIntegerType::OrdinalLowerBound(VnReal)", [&] { integers->OrdinalLowerBound(VnReal(1.0)); });
    ExpectNeverCalled("VnIntegerType::Ordinal(VnEnumeration)", [&] { integers->Ordinal(VnEnumeration(1)); });
    ExpectNeverCalled("VnRealType::RealOrdinalEx(VnInteger)", [&] { reals->RealOrdinalEx(VnInteger(1), 1, 3); });
    ExpectNeverCalled("VnLogicalType::Ordinal(VnInteger)", [&] { VnLogicalType::Instance()->Ordinal(VnInteger(1)); });
    // The text type answers the lower bound of a text, but not its ordinal.
    ExpectNeverCalled("VnTextType::Ordinal(QString)", [&] { text->Ordinal(QStringLiteral("a")); });
    ExpectNeverCalled("VnMixedType::RealOrdinalEx(VnReal)", [&] { VnMixedType::Instance()->RealOrdinalEx(VnReal(1.0), 1, 3); });
    // RealAt names no argument kind; only the real type answers it.
    ExpectNeverCalled("VnIntegerType::RealAt()", [&] { integers->RealAt(1); });
    EXPECT_EQ(reals->RealAt(2).value, 1.0);
}
