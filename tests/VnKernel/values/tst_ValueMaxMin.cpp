#include "values/VnValue.h"

#include "values/VnCalendarMath.h"
#include "values/VnScalarValue.h"

#include "VnCodeShorthands.h"
#include "VnTestSupport.h"
#include "VnValueTestTypes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// The bits of a real, or the code of a 32-bit element.
uint64_t Content(const VnValue& value)
{
    if (value->ElementKind() == VnType::RealKind)
        return BitsOf(value->ToReal());
    return static_cast<uint32_t>(*static_cast<const int32_t*>(value->ElementData()));
}

uint64_t CodeBits(int32_t code)
{
    return static_cast<uint32_t>(code);
}

}  // namespace

TEST(ValueMaxMin, RealMaxAndMinReturnAnOperandOrTheErrorReal)
{
    struct Case
    {
        const char* name;
        double a, b;
        int maxPick, minPick;  // 0 a, 1 b, 2 the error real
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double empty = VnReal::Empty();
    const double error = VnReal::Error();
    const double otherError = VnReal::FromBits(0xFFF8000000000123ull);
    const std::vector<Case> cases = {
        {"2, 3", 2.0, 3.0, 1, 0},
        {"3, 2", 3.0, 2.0, 0, 1},
        {"empty, 3", empty, 3.0, 1, 1},
        {"3, empty", 3.0, empty, 0, 0},
        {"empty, empty", empty, empty, 1, 1},
        {"error, 3", error, 3.0, 2, 2},
        {"3, other error", 3.0, otherError, 2, 2},
        {"empty, error", empty, error, 1, 1},
        {"error, empty", otherError, empty, 0, 0},
        {"+inf, 3", inf, 3.0, 0, 1},
        {"-inf, 3", -inf, 3.0, 1, 0},
        // Equal operands: Max gives a, Min gives b.
        {"+0, -0", 0.0, -0.0, 0, 1},
    };
    for (const Case& c : cases) {
        const VnReal a(c.a);
        const VnReal b(c.b);
        const VnReal& max = VnReal::Max(a, b);
        const VnReal& min = VnReal::Min(a, b);
        const auto expect = [&](const VnReal& result, int pick, const char* which) {
            if (pick == 0)
                EXPECT_EQ(&result, &a) << c.name << " " << which;
            else if (pick == 1)
                EXPECT_EQ(&result, &b) << c.name << " " << which;
            else
                EXPECT_EQ(BitsOf(result), VnReal::ErrorBits) << c.name << " " << which;
        };
        expect(max, c.maxPick, "max");
        expect(min, c.minPick, "min");
    }
}

namespace {

class ValueMaxMinTest : public ::testing::Test
{
public:
    VnValue Metres(double x) const { return MakeReal(x, mMetreType.get()); }
    VnValue Seconds(double x) const { return MakeReal(x, mSecondType.get()); }
    VnValue DateInSeconds(double x) const { return MakeReal(x, mSecondsPointType.get()); }
    VnValue DateInMonths(double x) const { return MakeReal(x, mMonthsPointType.get()); }

    VnConstPtr<VnBaseUnit> mMetreBase{new VnBaseUnit(1)};
    VnConstPtr<VnUnit> mMetre = BaseUnitOf(mMetreBase.get());
    VnConstPtr<VnUnit> mSecond = BaseUnitOf(VnBaseUnit::Second());
    VnConstPtr<VnUnit> mSecondsPoint = BaseUnitOf(VnBaseUnit::Second(), VnUnit::Point);
    VnConstPtr<VnUnit> mMonthsPoint = BaseUnitOf(VnBaseUnit::Month(), VnUnit::Point);
    VnPtr<VnType> mMetreType = RealTypeOf(mMetre.get());
    VnPtr<VnType> mSecondType = RealTypeOf(mSecond.get());
    VnPtr<VnType> mSecondsPointType = RealTypeOf(mSecondsPoint.get());
    VnPtr<VnType> mMonthsPointType = RealTypeOf(mMonthsPoint.get());
    VnPtr<VnType> mList{new ValueTestType(VnType::ListKind, 4)};
    VnPtr<VnType> mOtherList{new ValueTestType(VnType::ListKind, 6)};
};

}  // namespace

TEST_F(ValueMaxMinTest, NullOperandsYieldTheOtherItself)
{
    const VnValue x = MakeInteger(4);
    EXPECT_EQ(VnValue::Max(VnValue(), x).get(), x.get());
    EXPECT_EQ(VnValue::Max(x, VnValue()).get(), x.get());
    EXPECT_EQ(VnValue::Min(VnValue(), x).get(), x.get());
    EXPECT_EQ(VnValue::Min(x, VnValue()).get(), x.get());
    EXPECT_FALSE(VnValue::Max(VnValue(), VnValue()));
    EXPECT_FALSE(VnValue::Min(VnValue(), VnValue()));
}

TEST_F(ValueMaxMinTest, MaxAndMinOfEveryKindPair)
{
    struct Case
    {
        std::string name;
        VnValue a, b;
        uint64_t max, min;  // element codes or real bits
        const VnType* type;  // of both results; null: the shared error type
    };
    const double inf = std::numeric_limits<double>::infinity();
    const VnType* integer = VnIntegerType::Instance();
    const VnType* real = VnRealType::Instance();
    const VnType* logical = VnLogicalType::Instance();
    const double march = 2.0;
    const double march15 = VnCalendarMath::TimeFromMonths(march) + 14 * 86400.0;
    const std::vector<Case> cases = {
        {"int 3, 5", MakeInteger(3), MakeInteger(5), CodeBits(5), CodeBits(3), integer},
        {"int 3, empty", MakeInteger(3), MakeInteger(E), CodeBits(3), CodeBits(3), integer},
        {"int 3, error", MakeInteger(3), MakeInteger(X), CodeBits(X), CodeBits(X), integer},
        {"int +inf, 5", MakeInteger(PI), MakeInteger(5), CodeBits(PI), CodeBits(5), integer},
        {"int -inf, 5", MakeInteger(MI), MakeInteger(5), CodeBits(5), CodeBits(MI), integer},
        {"int 2, real 2.5", MakeInteger(2), MakeReal(2.5), BitsOf(2.5), BitsOf(2.0), real},
        {"real 2.5, int 3", MakeReal(2.5), MakeInteger(3), BitsOf(3.0), BitsOf(2.5), real},
        {"real 2.5, int empty", MakeReal(2.5), MakeInteger(E), BitsOf(2.5), BitsOf(2.5), real},
        {"real empty, int error", MakeReal(VnReal::Empty()), MakeInteger(X), VnReal::ErrorBits, VnReal::ErrorBits, real},
        {"reals", MakeReal(-inf), MakeReal(1.0), BitsOf(1.0), BitsOf(-inf), real},
        {"logical true, false", MakeLogical(T), MakeLogical(F), CodeBits(T), CodeBits(F), logical},
        {"logical true, error", MakeLogical(T), MakeLogical(X), CodeBits(X), CodeBits(T), logical},
        {"logical empty, false", MakeLogical(E), MakeLogical(F), CodeBits(F), CodeBits(F), logical},
        {"list 1, 3", MakeListElement(1, mList.get()), MakeListElement(3, mList.get()), CodeBits(3), CodeBits(1), mList.get()},
        {"list empty, 2", MakeListElement(E, mList.get()), MakeListElement(2, mList.get()), CodeBits(2), CodeBits(2), mList.get()},
        {"list error, 2", MakeListElement(X, mList.get()), MakeListElement(2, mList.get()), CodeBits(X), CodeBits(X), mList.get()},
        {"errors 2, 5", MakeError(2), MakeError(5), CodeBits(5), CodeBits(2), nullptr},
        {"errors empty, 5", MakeError(E), MakeError(5), CodeBits(5), CodeBits(5), nullptr},
        {"errors undefined, 5", MakeError(X), MakeError(5), CodeBits(X), CodeBits(X), nullptr},
        // Reals of one base unit keep a's type; dates convert the other operand into a's unit.
        {"metres", Metres(2), Metres(7), BitsOf(7.0), BitsOf(2.0), mMetreType.get()},
        {"date seconds, months", DateInSeconds(march15), DateInMonths(march), BitsOf(march15),
         BitsOf(VnCalendarMath::TimeFromMonths(march)), mSecondsPointType.get()},
        {"date months, seconds", DateInMonths(march), DateInSeconds(march15),
         BitsOf(VnCalendarMath::MonthsFromTime(march15)), BitsOf(march), mMonthsPointType.get()},
    };
    for (const Case& c : cases) {
        const VnValue max = VnValue::Max(c.a, c.b);
        const VnValue min = VnValue::Min(c.a, c.b);
        ASSERT_TRUE(max && min) << c.name;
        EXPECT_EQ(Content(max), c.max) << c.name;
        EXPECT_EQ(Content(min), c.min) << c.name;
        const VnType* type = c.type ? c.type : VnErrorType::Instance();
        EXPECT_EQ(max->Type(), type) << c.name;
        EXPECT_EQ(min->Type(), type) << c.name;
    }
    // Error values are the shared ones of their code.
    EXPECT_EQ(VnValue::Max(MakeError(2), MakeError(5)).get(), VnErrorType::ValueOfCode(5).get());
}

TEST_F(ValueMaxMinTest, TextsOrderByCodeUnits)
{
    const VnValue lower = MakeText("apple");
    const VnValue upper = MakeText("Banana");
    EXPECT_EQ(VnValue::Max(lower, upper)->Text(), "apple");
    EXPECT_EQ(VnValue::Max(upper, lower)->Text(), "apple");
    EXPECT_EQ(VnValue::Min(lower, upper)->Text(), "Banana");
    EXPECT_EQ(VnValue::Min(MakeText(""), upper)->Text(), "");
    EXPECT_EQ(VnValue::Max(lower, upper)->Type(), VnStringType::Instance());
}

TEST_F(ValueMaxMinTest, KindsAndUnitsThatDoNotCompareGiveSharedErrors)
{
    struct Case
    {
        std::string name;
        VnValue a, b;
        int32_t code;
    };
    const std::vector<Case> cases = {
        {"int, text", MakeInteger(1), MakeText("a"), VnError::Value},
        {"logical, int", MakeLogical(T), MakeInteger(1), VnError::Value},
        {"error, int", MakeError(2), MakeInteger(1), VnError::Value},
        {"incompatible lists", MakeListElement(1, mList.get()), MakeListElement(1, mOtherList.get()), VnError::Value},
        {"real m, int", Metres(2.5), MakeInteger(3), VnError::Value},
        {"int, real m", MakeInteger(3), Metres(2.5), VnError::Value},
        {"metres, seconds", Metres(1), Seconds(1), VnError::Unit},
        {"date, metres", DateInSeconds(1), Metres(1), VnError::Unit},
        {"mixed text, int", MakeMixed(MakeText("a")), MakeInteger(1), VnError::Value},
    };
    for (const Case& c : cases) {
        for (const bool isMax : {true, false}) {
            const VnValue result = isMax ? VnValue::Max(c.a, c.b) : VnValue::Min(c.a, c.b);
            ASSERT_TRUE(result) << c.name;
            const VnValue shared = c.code == VnError::Unit ? VnErrorType::UnitErrorValue() : VnErrorType::ValueErrorValue();
            if (result->IsMixed())
                EXPECT_EQ(result->Inner().get(), shared.get()) << c.name << (isMax ? " max" : " min");
            else
                EXPECT_EQ(result.get(), shared.get()) << c.name << (isMax ? " max" : " min");
        }
    }
}

TEST_F(ValueMaxMinTest, MixedOperandsAreUnwrappedAndWrappedAgain)
{
    const VnValue max = VnValue::Max(MakeMixed(MakeInteger(2)), MakeInteger(5));
    ASSERT_TRUE(max->IsMixed());
    EXPECT_EQ(max->Type(), VnMixedType::Instance());
    EXPECT_EQ(max->Inner()->ToInteger().code, 5);

    const VnValue five = MakeInteger(5);
    const VnValue min = VnValue::Min(MakeInteger(7), MakeMixed(five));
    ASSERT_TRUE(min->IsMixed());
    EXPECT_EQ(min->Inner()->ToInteger().code, 5);

    // Two mixed operands, one without content: the other content itself, wrapped.
    const VnValue both = VnValue::Max(MakeMixed(VnValue()), MakeMixed(five));
    ASSERT_TRUE(both->IsMixed());
    EXPECT_EQ(both->Inner().get(), five.get());
    const VnValue none = VnValue::Max(MakeMixed(VnValue()), MakeMixed(VnValue()));
    ASSERT_TRUE(none->IsMixed());
    EXPECT_FALSE(none->Inner());
}
