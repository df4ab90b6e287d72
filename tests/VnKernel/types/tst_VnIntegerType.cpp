#include "types/VnIntegerType.h"

#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>

namespace {

int32_t IntegerCodeOf(const VnValue& value)
{
    return value->ToInteger().code;
}

}  // namespace

TEST(VnIntegerType, RangeFromFirstPointStepAndCount)
{
    const struct
    {
        int32_t lower, step, count;
        int32_t pointCount, upper, cardinality;
    } cases[] = {
        {1, 1, 0, 0, kEmpty, 0},
        {1, 2, -5, 0, kEmpty, 0},
        {1, 2, kEmpty, 0, kEmpty, 0},
        {1, 2, kMinus, 0, kEmpty, 0},
        {0, 5, 4, 4, 15, 4},
        // The exact last point lies above 2147483645 and saturates.
        {2147483640, 10, 3, 3, kPlus, 3},
        {-2147483640, -10, 3, 3, kPlus, 3},
        {kMinus, 1, kPlus, kPlus, kPlus, kPlus},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const VnPtr<VnIntegerType> type(new VnIntegerType(c.lower, c.step, c.count));
        EXPECT_EQ(type->PointCount(), c.pointCount) << "case " << i;
        EXPECT_EQ(type->Upper().code, c.upper) << "case " << i;
        EXPECT_EQ(type->Cardinality(), c.cardinality) << "case " << i;
        EXPECT_EQ(type->TypeMode(), VnType::Fixpoints) << "case " << i;
        EXPECT_EQ(type->Countable(), VnCode32::IsNormal(c.pointCount)) << "case " << i;
    }
}

TEST(VnIntegerType, RangeFromLimits)
{
    const struct
    {
        int32_t lower, upper, step;
        int mode;
        int32_t pointCount, cardinality, last, endBound, endValue;
    } cases[] = {
        // Points 1, 3, 5, 7, 9; the upper limit is kept as given.
        {1, 10, 2, 0, 5, 5, 10, 11, 11},
        // Points 0, 3, 6, 9 bound three intervals.
        {0, 9, 3, VnType::Intervals, 4, 3, 6, 7, 10},
        {0, 9, 3, VnType::LockedStages, 4, 3, 6, 7, 10},
        {5, 1, 1, VnType::Fixpoints, 0, 0, 1, 2, 2},
        // Adding 1 to an empty bound gives 1: empty is neutral in sums.
        {5, kEmpty, 1, VnType::Fixpoints, 0, 0, kEmpty, 1, 1},
        {0, kPlus, 1, VnType::Fixpoints, kPlus, kPlus, kPlus, kPlus, kPlus},
        // An ordinary upper bound of 2147483645 plus one saturates.
        {2147483640, 2147483645, 1, VnType::Fixpoints, 6, 6, 2147483645, kPlus, kPlus},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const VnPtr<VnIntegerType> type(new VnIntegerType(c.lower, c.upper, c.step, c.mode));
        EXPECT_EQ(type->TypeMode(), c.mode == 0 ? VnType::Fixpoints : c.mode) << "case " << i;
        EXPECT_EQ(type->IsInterval(), c.mode != 0 && c.mode != VnType::Fixpoints) << "case " << i;
        EXPECT_EQ(type->PointCount(), c.pointCount) << "case " << i;
        EXPECT_EQ(type->Cardinality(), c.cardinality) << "case " << i;
        EXPECT_EQ(IntegerCodeOf(type->LastValue()), c.last) << "case " << i;
        EXPECT_EQ(IntegerCodeOf(type->EndBound()), c.endBound) << "case " << i;
        EXPECT_EQ(IntegerCodeOf(type->EndValue()), c.endValue) << "case " << i;
    }
}

TEST(VnIntegerType, ElementValues)
{
    const VnPtr<VnIntegerType> tens(new VnIntegerType(0, 10, 5));
    EXPECT_EQ(IntegerCodeOf((*tens)[3]), 30);
    EXPECT_EQ((*tens)[3]->Type(), tens.get());
    // Ordinals are not range-checked.
    EXPECT_EQ(IntegerCodeOf((*tens)[7]), 70);
    EXPECT_EQ(tens->CreateElement(2)->ToInteger().code, 20);
    EXPECT_EQ(IntegerCodeOf(tens->FirstValue()), 0);

    VnInteger end, middle;
    tens->EndValueAt(0, end);
    tens->MidValueAt(0, middle);
    VnReal realMiddle;
    tens->MidValueAt(0, realMiddle);
    EXPECT_EQ(end.code, 9);
    EXPECT_EQ(middle.code, 5);
    EXPECT_EQ(realMiddle.value, 5.0);
    VnValue handle;
    tens->EndValueAt(1, handle);
    EXPECT_EQ(IntegerCodeOf(handle), 19);
    EXPECT_EQ(handle->Type(), tens.get());
    tens->MidValueAt(2, handle);
    EXPECT_EQ(IntegerCodeOf(handle), 25);

    // Bounded and unbounded extremes.
    EXPECT_EQ(IntegerCodeOf(tens->MinValue()), 0);
    EXPECT_EQ(IntegerCodeOf(tens->MaxValue()), 40);
    EXPECT_EQ(IntegerCodeOf(VnIntegerType::Instance()->MinValue()), -2147483645);
    EXPECT_EQ(IntegerCodeOf(VnIntegerType::Instance()->MaxValue()), 2147483645);
}

TEST(VnIntegerType, LowerBoundClampsToTheLastElement)
{
    const VnPtr<VnIntegerType> fives(new VnIntegerType(10, 5, 4));  // 10, 15, 20, 25
    // Points far apart: the offset from the first point exceeds the 32-bit codes.
    const VnPtr<VnIntegerType> wide(new VnIntegerType(-2000000000, 1000000000, 4));
    // Steps of 0 or below come only from stored data: no grid, the first point alone.
    const VnPtr<VnIntegerType> zeroStep(new VnIntegerType(10, 0, 4));
    const VnPtr<VnIntegerType> negativeStep(new VnIntegerType(10, -5, 4));
    const VnPtr<VnIntegerType> intervals(new VnIntegerType(0, 9, 3, VnType::Intervals));  // elements 0, 3, 6
    const struct
    {
        const VnIntegerType& type;
        int32_t value, bound;
    } cases[] = {
        {*fives, 9, kEmpty},         {*fives, 10, 10},          {*fives, 24, 20},          {*fives, 1000, 25},
        {*fives, kEmpty, kEmpty},    {*fives, kPlus, kEmpty},   {*fives, kMinus, kEmpty},  {*fives, -2147483645, kEmpty},
        {*wide, 2000000000, 1000000000}, {*wide, -1999999999, -2000000000},
        {*zeroStep, 12, 10},         {*zeroStep, 9, kEmpty},    {*negativeStep, 12, 10},   {*negativeStep, 3, kEmpty},
        {*intervals, 9, 6},          {*intervals, 5, 3},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].type.LowerBound(VnInteger(cases[i].value)).code, cases[i].bound) << "case " << i;
        const VnValue wrapped = cases[i].type.LowerBound(VnIntegerType::CreateValue(&cases[i].type, cases[i].value));
        EXPECT_EQ(IntegerCodeOf(wrapped), cases[i].bound) << "case " << i;
        EXPECT_EQ(wrapped->Type(), &cases[i].type);
    }
    // A null handle reads as empty.
    EXPECT_EQ(IntegerCodeOf(fives->LowerBound(VnValue())), kEmpty);
}

TEST(VnIntegerType, Searches)
{
    const int32_t descending[] = {9, 7, 7, 3};
    const int32_t ascending[] = {1, 3, 3, 8};
    const int32_t withSpecials[] = {kMinus, 4, kEmpty, kPlus};
    const VnIntegerType& t = *VnIntegerType::Instance();
    const auto v = [&](int32_t code) { return VnIntegerType::CreateValue(&t, code); };
    EXPECT_EQ(t.MatchUpper(v(7), descending, 4), 2);
    EXPECT_EQ(t.MatchUpper(v(8), descending, 4), 0);
    EXPECT_EQ(t.MatchUpper(v(10), descending, 4), -1);
    EXPECT_EQ(t.MatchUpper(v(1), descending, 4), 3);
    EXPECT_EQ(t.MatchLower(v(3), ascending, 4), 2);
    EXPECT_EQ(t.MatchLower(v(0), ascending, 4), -1);
    EXPECT_EQ(t.MatchLower(v(100), ascending, 4), 3);
    EXPECT_EQ(t.MatchLower(v(3), ascending, 0), -1);
    EXPECT_EQ(t.MatchExact(v(3), ascending, 4), 1);
    EXPECT_EQ(t.MatchExact(v(5), ascending, 4), -1);
    // Special codes compare as signed numbers; a null handle is the empty code.
    EXPECT_EQ(t.MatchExact(VnValue(), withSpecials, 4), 2);
    EXPECT_EQ(t.MatchExact(v(kPlus), withSpecials, 4), 3);
}

TEST(VnIntegerType, CreateGivesTheSharedInstanceOnlyForTheUnboundedRange)
{
    VnIntegerType* shared = VnIntegerType::Instance();
    EXPECT_EQ(VnIntegerType::Create(kMinus, 1, kPlus).get(), shared);
    EXPECT_EQ(VnIntegerType::Create(kEmpty, 1, kEmpty).get(), shared);
    const VnPtr<VnType> stepTwo = VnIntegerType::Create(kMinus, 2, kPlus);
    EXPECT_NE(stepTwo.get(), shared);
    const VnPtr<VnType> range = VnIntegerType::Create(1, 1, 12);
    EXPECT_NE(range.get(), shared);
    EXPECT_EQ(range->Cardinality(), 12);
    EXPECT_TRUE(range->IsRange());
    EXPECT_TRUE(range->AllowsSubrange());
    EXPECT_TRUE(range->Constrained());
    EXPECT_EQ(range->BaseType().get(), shared);
    EXPECT_EQ(range->UnboundedType().get(), shared);
    EXPECT_EQ(range->CreateLevelType(0).get(), range.get());
    EXPECT_TRUE(range->CreateLevelType(1).isNull());
    EXPECT_EQ(range->CastToInteger(), range.get());
    EXPECT_FALSE(shared->Countable());
    EXPECT_FALSE(shared->Constrained());
    EXPECT_TRUE(shared->IsPrimitive());
    EXPECT_TRUE(shared->IsNumeric());
}

TEST(VnIntegerType, ValuesAndConversions)
{
    const VnPtr<VnIntegerType> range(new VnIntegerType(1, 1, 10));
    EXPECT_EQ(IntegerCodeOf(range->CreateEmptyValue()), kEmpty);
    EXPECT_EQ(IntegerCodeOf(range->CreateErrorValue()), VnCode32::Error);
    EXPECT_EQ(IntegerCodeOf(range->CreatePlusInfinityValue()), kPlus);
    EXPECT_EQ(IntegerCodeOf(range->CreateMinusInfinityValue()), kMinus);
    EXPECT_EQ(IntegerCodeOf(range->CreateValueFromReal(2.7)), 2);
    EXPECT_EQ(range->CreateValue()->Type(), range.get());

    const VnConstPtr<VnBaseUnit> metreBase(new VnBaseUnit(0));
    const VnConstPtr<VnUnit> metre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}));
    const VnPtr<VnType> metres = VnRealType::Create(metre.get(), VnReal::MinusInfinity(), nullptr, kPlus, 0);
    const VnValue seven = VnIntegerType::CreateValue(VnIntegerType::Instance(), 7);
    const struct
    {
        VnValue source;
        bool converts;
        int32_t code;
    } cases[] = {
        {VnValue(), true, kEmpty},
        {VnRealType::CreateValue(VnRealType::Instance(), VnReal::Empty()), true, kEmpty},
        {seven, true, 7},
        {VnRealType::CreateValue(VnRealType::Instance(), 2.7), true, 2},
        {VnRealType::CreateValue(VnRealType::Instance(), -2.7), true, -2},
        {VnRealType::CreateValue(metres.get(), 2.0), false, 0},
        {VnValue::AsMixed(seven), true, 7},
        {VnStringType::CreateValue(VnStringType::Instance(), QStringLiteral("7")), false, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const VnValue converted = range->CreateValue(cases[i].source);
        ASSERT_EQ(!converted.isNull(), cases[i].converts) << "case " << i;
        if (converted) {
            EXPECT_EQ(IntegerCodeOf(converted), cases[i].code) << "case " << i;
            EXPECT_EQ(converted->Type(), range.get()) << "case " << i;
        }
    }
    // A value of the target type itself is returned as it is.
    const VnValue own = VnIntegerType::CreateValue(range.get(), 3);
    EXPECT_EQ(range->CreateValue(own).get(), own.get());
}
