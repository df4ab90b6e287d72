#include "types/VnRealType.h"

#include "types/VnIntegerType.h"
#include "values/VnCalendarMath.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QDate>

#include <atomic>
#include <cfloat>
#include <cstddef>
#include <iterator>
#include <thread>
#include <vector>

namespace {

uint64_t BitsOf(VnReal x)
{
    return VnReal::Bits(x.value);
}

double RealOf(const VnValue& value)
{
    return value->ToReal().value;
}

}  // namespace

TEST(VnRealType, PointsFromFirstPointStepAndCount)
{
    const VnConstPtr<VnUnit> half = Plain(0.5);
    const VnPtr<VnRealType> points(new VnRealType(VnUnit::One(), 0.0, half.get(), 5, VnType::Fixpoints));
    EXPECT_EQ(points->Upper().value, 2.0);
    EXPECT_EQ(points->Cardinality(), 5);
    EXPECT_EQ(RealOf((*points)[3]), 1.5);
    EXPECT_EQ((*points)[3]->Type(), points.get());
    EXPECT_EQ(points->RealAt(4), 2.0);
    EXPECT_EQ(points->CreateElement(1)->ToReal().value, 0.5);
    EXPECT_EQ(RealOf(points->LastValue()), 2.0);
    EXPECT_EQ(RealOf(points->EndValue()), 2.0);

    const VnPtr<VnRealType> intervals(new VnRealType(VnUnit::One(), 0.0, half.get(), 5, VnType::Intervals));
    EXPECT_EQ(intervals->Cardinality(), 4);
    EXPECT_EQ(intervals->PointCount(), 5);
    EXPECT_EQ(RealOf(intervals->LastValue()), 1.5);
    EXPECT_EQ(RealOf(intervals->EndBound()), 1.5);
    EXPECT_EQ(RealOf(intervals->EndValue()), 2.0);
    VnReal end, middle;
    intervals->EndValueAt(1, end);
    intervals->MidValueAt(1, middle);
    EXPECT_EQ(end.value, 1.0);
    EXPECT_EQ(middle.value, 0.75);

    // Without points the upper bound is the value at ordinal -1; mode 0 is Fixpoints.
    const VnPtr<VnRealType> none(new VnRealType(VnUnit::One(), 0.0, half.get(), 0, 0));
    EXPECT_EQ(none->Upper().value, -0.5);
    EXPECT_EQ(none->Cardinality(), 0);
    EXPECT_EQ(none->TypeMode(), VnType::Fixpoints);
}

TEST(VnRealType, PointsFromLimitsSnapTheUpperBound)
{
    const VnConstPtr<VnUnit> quarter = Plain(0.25);
    const struct
    {
        double lower, upper;
        int32_t count;
        double snapped;
    } cases[] = {
        {0.0, 1.04, 5, 1.0},  // position 4.16 + 1.5 floors to 5 points
        {0.0, 1.13, 6, 1.25},  // 4.52 rounds up
        {0.0, 0.0, 1, 0.0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const VnPtr<VnRealType> type(new VnRealType(VnUnit::One(), cases[i].lower, cases[i].upper, quarter.get(), 0));
        EXPECT_EQ(type->Count().code, cases[i].count) << "case " << i;
        EXPECT_EQ(type->Upper().value, cases[i].snapped) << "case " << i;
    }
    // An upper limit at infinity leaves the type unbounded above.
    const VnPtr<VnRealType> open(new VnRealType(VnUnit::One(), 0.0, VnReal::PlusInfinity(), quarter.get(), 0));
    EXPECT_EQ(open->Count().code, kPlus);
    EXPECT_EQ(BitsOf(open->Upper()), VnReal::PlusInfinityBits);
}

TEST(VnRealType, LowerBoundWithinAHundredThousandthOfAStep)
{
    const VnConstPtr<VnUnit> half = Plain(0.5);
    const VnPtr<VnRealType> points(new VnRealType(VnUnit::One(), 0.0, half.get(), 5, VnType::Fixpoints));
    const VnPtr<VnRealType> intervals(new VnRealType(VnUnit::One(), 0.0, half.get(), 5, VnType::Intervals));
    // Steps of 0 or below come only from stored data: the positions are infinite or negative.
    const VnConstPtr<VnUnit> backwards = Plain(-0.5);
    const VnPtr<VnRealType> zeroStep(new VnRealType(VnUnit::One(), 0.0, VnUnit::Zero(), 4, VnType::Fixpoints));
    const VnPtr<VnRealType> negativeStep(new VnRealType(VnUnit::One(), 0.0, backwards.get(), 4, VnType::Fixpoints));
    const struct
    {
        const VnRealType& type;
        double value;
        uint64_t bound;
    } cases[] = {
        {*zeroStep, 1.0, VnReal::Bits(0.0)},
        {*zeroStep, -1.0, VnReal::EmptyBits},
        {*negativeStep, 1.0, VnReal::EmptyBits},
        {*points, 1.2, VnReal::Bits(1.0)},
        {*points, 1.49999999, VnReal::Bits(1.5)},
        {*points, 1.4999, VnReal::Bits(1.0)},
        {*points, 0.0, VnReal::Bits(0.0)},
        {*points, -0.1, VnReal::EmptyBits},
        {*points, 100.0, VnReal::Bits(2.0)},
        {*points, VnReal::Empty(), VnReal::Bits(0.0)},  // an empty position counts as 0
        {*intervals, 100.0, VnReal::Bits(1.5)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(BitsOf(cases[i].type.LowerBound(VnReal(cases[i].value))), cases[i].bound) << "case " << i;
        const VnValue wrapped = cases[i].type.LowerBound(VnRealType::CreateValue(&cases[i].type, cases[i].value));
        EXPECT_EQ(VnReal::Bits(RealOf(wrapped)), cases[i].bound) << "case " << i;
    }
}

TEST(VnRealType, CalendarSteps)
{
    const VnConstPtr<VnUnit> secondPoints = Of(VnBaseUnit::Second(), VnUnit::Point);
    const VnConstPtr<VnUnit> monthPoints = Of(VnBaseUnit::Month(), VnUnit::Point);
    const VnConstPtr<VnUnit> monthStep = Of(VnBaseUnit::Month(), VnUnit::Ordinary, 1.0);
    const VnConstPtr<VnUnit> dayStep = Of(VnBaseUnit::Second(), VnUnit::Ordinary, 86400.0);

    // Month steps over points in time follow the calendar, not the step's scale.
    const double january31 = VnCalendarMath::MakeTime(QDate(2024, 1, 31));
    const VnPtr<VnRealType> monthly(new VnRealType(secondPoints.get(), january31, monthStep.get(), 12, 0));
    EXPECT_TRUE(monthly->IsCalendarStepped());
    const double expected = VnCalendarMath::TimeFromMonths(VnCalendarMath::MonthsFromTime(january31) + 1.0);
    EXPECT_EQ(monthly->ValueOf(1).value, expected);
    EXPECT_NE(monthly->ValueOf(1).value, january31 + 1.0);
    EXPECT_GT(monthly->ValueOf(1).value, january31 + 27 * 86400.0);
    EXPECT_NEAR(monthly->PositionOf(monthly->ValueOf(5)).value, 5.0, 1e-9);

    // Second steps over month counts step through seconds.
    const VnPtr<VnRealType> daily(new VnRealType(monthPoints.get(), 240.0, dayStep.get(), 30, 0));
    EXPECT_TRUE(daily->IsCalendarStepped());
    EXPECT_EQ(daily->ValueOf(3).value, VnCalendarMath::MonthsFromTime(VnCalendarMath::TimeFromMonths(240.0) + 3 * 86400.0));
    EXPECT_NEAR(daily->PositionOf(daily->ValueOf(7)).value, 7.0, 1e-6);

    // A day step over second points is linear.
    const VnPtr<VnRealType> days(new VnRealType(secondPoints.get(), january31, dayStep.get(), 10, 0));
    EXPECT_FALSE(days->IsCalendarStepped());
    EXPECT_EQ(days->ValueOf(2).value, january31 + 2 * 86400.0);
}

TEST(VnRealType, Classification)
{
    const VnConstPtr<VnUnit> half = Plain(0.5);
    const VnConstPtr<VnUnit> emptyStep = Plain(VnReal::Empty());
    const VnConstPtr<VnBaseUnit> metreBase(new VnBaseUnit(0));
    const VnConstPtr<VnUnit> metre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}));
    const VnConstPtr<VnUnit> halfMetre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}, 0.5));
    const VnConstPtr<VnUnit> plainTwo = Plain(2.0);
    const VnPtr<VnType> shared(VnRealType::Instance());
    const VnPtr<VnType> stepped(new VnRealType(VnUnit::One(), 0.0, half.get(), 5, 0));
    const VnPtr<VnType> emptySteps(new VnRealType(VnUnit::One(), 0.0, emptyStep.get(), kPlus, 0));
    const VnPtr<VnType> lowerOnly(new VnRealType(VnUnit::One(), 0.0, VnUnit::Zero(), kPlus, 0));
    const VnPtr<VnType> metres(new VnRealType(metre.get(), 0.0, halfMetre.get(), 4, 0));
    const VnPtr<VnType> scaled(new VnRealType(plainTwo.get(), 0.0, nullptr, kPlus, 0));
    const struct
    {
        const VnType& type;
        bool countable, constrained, lower, upper, continuous, regular, equidistant, plain, noBaseUnits;
    } cases[] = {
        {*shared, false, false, false, false, true, false, true, true, true},
        {*stepped, true, true, true, true, false, true, true, true, true},
        {*emptySteps, false, true, true, false, true, false, true, true, true},
        {*lowerOnly, false, true, true, false, true, false, true, true, true},
        {*metres, true, true, true, true, false, true, true, false, false},
        {*scaled, false, true, true, false, true, false, true, false, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(c.type.Countable(), c.countable) << "case " << i;
        EXPECT_EQ(c.type.IsRange(), c.countable) << "case " << i;
        EXPECT_EQ(c.type.Constrained(), c.constrained) << "case " << i;
        EXPECT_EQ(c.type.HasLowerBound(), c.lower) << "case " << i;
        EXPECT_EQ(c.type.HasUpperBound(), c.upper) << "case " << i;
        EXPECT_EQ(c.type.Continuous(), c.continuous) << "case " << i;
        EXPECT_EQ(c.type.HasRegularSteps(), c.regular) << "case " << i;
        EXPECT_EQ(c.type.Equidistant(), c.equidistant) << "case " << i;
        EXPECT_EQ(c.type.HasPlainUnit(), c.plain) << "case " << i;
        EXPECT_EQ(c.type.IsUnitless(), c.plain) << "case " << i;
        EXPECT_EQ(c.type.HasNoBaseUnits(), c.noBaseUnits) << "case " << i;
        EXPECT_EQ(c.type.BaseType().get(), VnRealType::Instance()) << "case " << i;
    }
    EXPECT_EQ(RealOf(lowerOnly->MinValue()), 0.0);
    EXPECT_EQ(RealOf(lowerOnly->MaxValue()), DBL_MAX);
    EXPECT_EQ(RealOf(shared->MinValue()), -DBL_MAX);
}

TEST(VnRealType, CreateGivesTheSharedInstanceWhenNothingRestricts)
{
    const VnConstPtr<VnUnit> half = Plain(0.5);
    const VnConstPtr<VnUnit> pure = Plain(1.0);
    VnRealType* shared = VnRealType::Instance();
    EXPECT_EQ(VnRealType::Create(VnUnit::One(), VnReal::MinusInfinity(), nullptr, kPlus, 0).get(), shared);
    // The mode is not looked at.
    EXPECT_EQ(VnRealType::Create(VnUnit::One(), VnReal::MinusInfinity(), nullptr, kPlus, VnType::Intervals).get(), shared);
    EXPECT_EQ(VnRealType::Create(pure.get(), VnReal::Empty(), nullptr, VnCode32::Empty, 0).get(), shared);
    EXPECT_NE(VnRealType::Create(VnUnit::One(), 0.0, nullptr, kPlus, 0).get(), shared);
    EXPECT_NE(VnRealType::Create(VnUnit::One(), VnReal::MinusInfinity(), half.get(), kPlus, 0).get(), shared);
    EXPECT_NE(VnRealType::Create(VnUnit::One(), VnReal::MinusInfinity(), nullptr, 4, 0).get(), shared);

    // The form with an upper bound also asks that bound to be infinite.
    EXPECT_EQ(VnRealType::Create(nullptr, VnReal::MinusInfinity(), VnReal::PlusInfinity(), nullptr, kPlus, 0).get(), shared);
    const VnPtr<VnType> bounded = VnRealType::Create(nullptr, VnReal::MinusInfinity(), 10.0, nullptr, kPlus, 0);
    EXPECT_NE(bounded.get(), shared);
    EXPECT_EQ(static_cast<const VnRealType&>(*bounded).Upper().value, 10.0);
    EXPECT_TRUE(bounded->HasUpperBound());
}

TEST(VnRealType, UnboundedTypeIsCachedOnceAcrossThreads)
{
    const VnConstPtr<VnBaseUnit> metreBase(new VnBaseUnit(0));
    const VnConstPtr<VnUnit> metre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}));
    EXPECT_EQ(VnRealType::Instance()->UnboundedType().get(), VnRealType::Instance());
    const VnPtr<VnType> plainRange(new VnRealType(VnUnit::One(), 0.0, nullptr, 3, 0));
    EXPECT_EQ(plainRange->UnboundedType().get(), VnRealType::Instance());

    for (int round = 0; round < 20; ++round) {
        const VnPtr<VnType> range(new VnRealType(metre.get(), 0.0, nullptr, 3, 0));
        std::atomic<bool> go{false};
        std::vector<const VnType*> seen(6, nullptr);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < seen.size(); ++t) {
            threads.emplace_back([&, t] {
                while (!go.load())
                    std::this_thread::yield();
                seen[t] = range->UnboundedType().get();
            });
        }
        go = true;
        for (std::thread& thread : threads)
            thread.join();
        for (const VnType* type : seen)
            EXPECT_EQ(type, seen[0]);
        const VnPtr<VnType> unbounded = range->UnboundedType();
        EXPECT_EQ(unbounded.get(), seen[0]);
        EXPECT_FALSE(unbounded->Constrained());
        EXPECT_EQ(unbounded->Unit().get(), metre.get());
        // The cache holds one reference, the handle here the other.
        EXPECT_EQ(unbounded->ReferenceCount(), 2u);
    }
}

TEST(VnRealType, Searches)
{
    const VnReal ascending[] = {1.0, 3.0, 3.0, 8.0};
    const VnReal descending[] = {9.0, 7.0, 7.0, 3.0};
    const VnReal withSpecials[] = {VnReal::MinusInfinity(), 2.0, VnReal::Empty(), VnReal::Error()};
    const VnReal emptyFirst[] = {VnReal::Empty(), 2.0, 5.0};
    const VnRealType& t = *VnRealType::Instance();
    const auto v = [&](VnReal x) { return VnRealType::CreateValue(&t, x); };
    EXPECT_EQ(t.MatchLower(v(3.0), ascending, 4), 2);
    EXPECT_EQ(t.MatchLower(v(0.0), ascending, 4), -1);
    // An empty value is below every element that is not empty.
    EXPECT_EQ(t.MatchLower(v(VnReal::Empty()), ascending, 4), -1);
    EXPECT_EQ(t.MatchLower(VnValue(), emptyFirst, 3), 0);
    EXPECT_EQ(t.MatchUpper(v(7.0), descending, 4), 2);
    EXPECT_EQ(t.MatchUpper(v(10.0), descending, 4), -1);
    EXPECT_EQ(t.MatchExact(v(3.0), ascending, 4), 1);
    EXPECT_EQ(t.MatchExact(v(VnReal::Empty()), withSpecials, 4), 2);
    EXPECT_EQ(t.MatchExact(v(VnReal::Error()), withSpecials, 4), 3);
    EXPECT_EQ(t.MatchExact(v(VnReal::MinusInfinity()), withSpecials, 4), 0);
    // The descending search: an error value is above every element; a value above an empty
    // element moves the upper end down.
    const VnReal descendingWithEmpty[] = {5.0, 2.0, VnReal::Empty()};
    EXPECT_EQ(VnRealType::MatchUpperReal(VnReal::Error(), descendingWithEmpty, 3), -1);
    EXPECT_EQ(VnRealType::MatchUpperReal(1.0, descendingWithEmpty, 3), 1);
    EXPECT_EQ(VnRealType::MatchUpperReal(VnReal::Empty(), descendingWithEmpty, 3), 2);
}

TEST(VnRealType, ValuesAndConversions)
{
    const VnConstPtr<VnUnit> secondPoints = Of(VnBaseUnit::Second(), VnUnit::Point);
    const VnConstPtr<VnUnit> monthPoints = Of(VnBaseUnit::Month(), VnUnit::Point);
    const VnConstPtr<VnBaseUnit> metreBase(new VnBaseUnit(0));
    const VnConstPtr<VnUnit> metre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}));
    const VnConstPtr<VnUnit> kilometre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}, 1000.0));
    const VnPtr<VnType> times = VnRealType::Create(secondPoints.get(), VnReal::MinusInfinity(), nullptr, kPlus, 0);
    const VnPtr<VnType> months = VnRealType::Create(monthPoints.get(), VnReal::MinusInfinity(), nullptr, kPlus, 0);
    const VnPtr<VnType> metres = VnRealType::Create(metre.get(), VnReal::MinusInfinity(), nullptr, kPlus, 0);
    const VnPtr<VnType> kilometres = VnRealType::Create(kilometre.get(), VnReal::MinusInfinity(), nullptr, kPlus, 0);
    const VnPtr<VnType> plain(VnRealType::Instance());
    const struct
    {
        const VnType& target;
        VnValue source;
        bool converts;
        double real;
    } cases[] = {
        {*months, VnRealType::CreateValue(times.get(), 1.5e9), true, VnCalendarMath::MonthsFromTime(1.5e9)},
        {*times, VnRealType::CreateValue(months.get(), 240.0), true, VnCalendarMath::TimeFromMonths(240.0)},
        // Values are held in base form: a unit of the same base keeps the number.
        {*kilometres, VnRealType::CreateValue(metres.get(), 1500.0), true, 1500.0},
        {*metres, VnRealType::CreateValue(plain.get(), 2.0), false, 0.0},
        {*metres, VnIntegerType::CreateValue(VnIntegerType::Instance(), 2), false, 0.0},
        {*plain, VnIntegerType::CreateValue(VnIntegerType::Instance(), 2), true, 2.0},
        {*plain, VnIntegerType::CreateValue(VnIntegerType::Instance(), kPlus), true, VnReal::PlusInfinity()},
        {*plain, VnValue::AsMixed(VnRealType::CreateValue(plain.get(), 4.5)), true, 4.5},
        {*metres, VnValue(), true, VnReal::Empty()},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const VnValue converted = cases[i].target.CreateValue(cases[i].source);
        ASSERT_EQ(!converted.isNull(), cases[i].converts) << "case " << i;
        if (converted) {
            EXPECT_EQ(VnReal::Bits(RealOf(converted)), VnReal::Bits(cases[i].real)) << "case " << i;
            EXPECT_EQ(converted->Type(), &cases[i].target) << "case " << i;
        }
    }
    EXPECT_EQ(BitsOf(plain->CreateErrorValue()->ToReal()), VnReal::ErrorBits);
    EXPECT_EQ(BitsOf(plain->CreateEmptyValue()->ToReal()), VnReal::EmptyBits);
    EXPECT_EQ(BitsOf(plain->CreateMinusInfinityValue()->ToReal()), VnReal::MinusInfinityBits);
    // The unit of a difference of points in time is the plain second.
    const VnPtr<VnType> spans = times->DifferenceType();
    EXPECT_EQ(spans->Unit()->Kind(), VnUnit::Ordinary);
    EXPECT_TRUE(VnUnit::HasSameBase(*spans->Unit(), *Of(VnBaseUnit::Second(), VnUnit::Ordinary)));
    EXPECT_TRUE(metres->CompatibleWith(*kilometres));
    EXPECT_FALSE(metres->CompatibleWith(*plain));
}
