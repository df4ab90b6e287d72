#include "types/VnIntegerType.h"

#include "types/VnLogicalType.h"
#include "types/VnRealType.h"
#include "values/VnCalendarMath.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <limits>
#include <vector>

namespace {

VnPtr<VnIntegerType> IntegerRange(int32_t lower, int32_t step, int32_t count)
{
    return new VnIntegerType(lower, step, count);
}

// A real type with every field given.
VnPtr<VnRealType> RealRange(double lower, double upper, const VnUnit* step, int32_t count, int mode = VnType::Fixpoints,
                        const VnUnit* unit = VnUnit::One())
{
    return new VnRealType(unit, lower, upper, step, count, mode);
}

bool IsEmptyReal(VnReal x)
{
    return VnReal::IsEmpty(x.value);
}

}  // namespace

TEST(NumericMembership, IntegerPointsBoundsAndSpecialValues)
{
    const VnPtr<VnIntegerType> points = IntegerRange(1, 3, 4);  // 1, 4, 7, 10
    const VnPtr<VnIntegerType> fromFive = IntegerRange(5, 2, kPlus);
    const VnPtr<VnIntegerType> upToTwenty(new VnIntegerType(kMinus, 20, 1, VnType::Fixpoints));
    const VnPtr<VnIntegerType> aroundZero = IntegerRange(-6, 3, 5);  // -6, -3, 0, 3, 6
    // Offsets beyond 32 bits: -2e9, -1e9, 0, 1e9.
    const VnPtr<VnIntegerType> wide = IntegerRange(-2000000000, 1000000000, 4);
    const VnPtr<VnIntegerType> intervals(new VnIntegerType(0, 9, 3, VnType::Intervals));  // points 0, 3, 6, 9
    const struct
    {
        const char* name;
        const VnIntegerType* type;
        int32_t value;
        bool contained;
    } cases[] = {
        {"point inside", points.get(), 7, true},
        {"first point", points.get(), 1, true},
        {"last point", points.get(), 10, true},
        {"between points", points.get(), 8, false},
        {"step beyond the last point", points.get(), 13, false},
        {"below the first point", points.get(), 0, false},
        {"empty reads as 0, off the grid", points.get(), kEmpty, false},
        {"plus infinity above a bounded range", points.get(), kPlus, false},
        {"minus infinity", points.get(), kMinus, false},
        {"error", points.get(), kError, false},
        {"second error code", points.get(), VnCode32::Invalid, false},
        {"unbounded count: no step test", fromFive.get(), 6, true},
        {"unbounded count: below the lower bound", fromFive.get(), 4, false},
        {"unbounded count: plus infinity", fromFive.get(), kPlus, true},
        {"special lower bound: far below", upToTwenty.get(), -1000000, true},
        {"special lower bound: the upper bound", upToTwenty.get(), 20, true},
        {"special lower bound: above", upToTwenty.get(), 21, false},
        {"special lower bound: error", upToTwenty.get(), kError, false},
        {"empty reads as 0, on the grid", aroundZero.get(), kEmpty, true},
        {"negative point", aroundZero.get(), -3, true},
        {"negative value off the grid", aroundZero.get(), -4, false},
        {"wide range: last point", wide.get(), 1000000000, true},
        {"wide range: beside a point", wide.get(), 999999999, false},
        {"wide range: past the end", wide.get(), 2000000000, false},
        {"interval mode: closing point", intervals.get(), 9, true},
        {"interval mode: inside an element", intervals.get(), 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type->Contains(VnInteger(c.value)), c.contained);
        const VnValueElement element(new VnElement<VnInteger>(VnInteger(c.value)));
        EXPECT_EQ(c.type->Contains(*element), c.contained);
    }
}

TEST(NumericMembership, IntegerTypeTestsRealsAndValuesByKind)
{
    const VnPtr<VnIntegerType> points = IntegerRange(1, 3, 4);
    const VnPtr<VnRealType> plainReals = RealRange(-kInf, kInf, VnUnit::Zero(), kPlus);
    const struct
    {
        const char* name;
        double value;
        bool contained;
    } reals[] = {
        {"whole real on a point", 7.0, true},
        {"fractional real", 7.5, false},
        {"whole real off the grid", 8.0, false},
        {"empty real", kEmptyReal, false},
        {"error real", kErrorReal, false},
        {"infinity", kInf, false},
    };
    for (const auto& c : reals) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(points->Contains(VnReal(c.value)), c.contained);
        EXPECT_EQ(points->Contains(VnRealType::CreateValue(plainReals.get(), c.value)), c.contained);
    }

    EXPECT_TRUE(points->Contains(VnIntegerType::CreateValue(points.get(), 4)));
    EXPECT_FALSE(points->Contains(VnIntegerType::CreateValue(points.get(), 5)));
    EXPECT_FALSE(points->Contains(VnValue()));
    // A logical true would read as the integer 1, a point of the type: kinds other than
    // integer and real are never contained.
    EXPECT_FALSE(points->Contains(VnValue(new VnScalarValue<VnLogical>(VnLogicalType::Instance(), VnLogical::True))));
}

TEST(NumericMembership, IntegerArraysSkipEmptyCodes)
{
    const VnPtr<VnIntegerType> points = IntegerRange(1, 3, 4);
    const std::vector<int32_t> inside = {1, kEmpty, 7, 10};
    const std::vector<int32_t> mixed = {1, 8, kEmpty, 13, 4, kError};
    EXPECT_TRUE(points->Contains(inside.data(), static_cast<int>(inside.size())));
    EXPECT_FALSE(points->Contains(mixed.data(), static_cast<int>(mixed.size())));
    EXPECT_EQ(points->NotContained(inside.data(), static_cast<int>(inside.size())), QVector<int>());
    EXPECT_EQ(points->NotContained(mixed.data(), static_cast<int>(mixed.size())), QVector<int>({1, 3, 5}));
    EXPECT_TRUE(points->Contains(mixed.data(), 0));
}

TEST(NumericMembership, IntegerStepsOfZeroOrBelowFromStoredData)
{
    // Such steps never come from type expressions; stored data may hold them. The first point is
    // then the only point, and no operation divides by the step.
    const VnPtr<VnIntegerType> zeroStep = IntegerRange(5, 0, 3);
    const VnPtr<VnIntegerType> negativeStep = IntegerRange(5, -2, 3);
    const VnPtr<VnIntegerType> noPoints = IntegerRange(5, 0, 0);
    const VnPtr<VnIntegerType> zeroStepUnbounded(new VnIntegerType(0, 100, 0, VnType::Fixpoints));
    EXPECT_TRUE(zeroStep->Contains(VnInteger(5)));
    EXPECT_FALSE(zeroStep->Contains(VnInteger(6)));
    EXPECT_TRUE(negativeStep->Contains(VnInteger(5)));
    EXPECT_FALSE(negativeStep->Contains(VnInteger(3)));
    EXPECT_FALSE(noPoints->Contains(VnInteger(5)));
    for (const VnIntegerType* type : {zeroStep.get(), zeroStepUnbounded.get()}) {
        EXPECT_EQ(type->Ordinal(VnInteger(5)), -1);
        EXPECT_EQ(type->Ordinal(VnInteger(3)), -1);
        EXPECT_TRUE(IsEmptyReal(type->RealOrdinalEx(VnInteger(5))));
    }
    // Ordinals count along a negative step (5, 3, 1).
    EXPECT_EQ(negativeStep->Ordinal(VnInteger(5)), 0);
    EXPECT_EQ(negativeStep->Ordinal(VnInteger(3)), 1);
    EXPECT_EQ(negativeStep->RealOrdinalEx(VnInteger(5)).value, 0.0);
    const VnPtr<VnIntegerType> evens = IntegerRange(4, 2, 3);
    EXPECT_FALSE(evens->FitsCoarserIn(*zeroStepUnbounded));
    EXPECT_FALSE(evens->FitsIn(*zeroStepUnbounded));
    EXPECT_FALSE(zeroStep->FitsIn(*zeroStepUnbounded));
}

TEST(NumericMembership, IntegerPointsOfWideRangesAreExact)
{
    // step × ordinal leaves the 32-bit codes before the lower bound brings the point back.
    const VnPtr<VnIntegerType> wide = IntegerRange(-2000000000, 1000000000, 4);
    EXPECT_EQ(wide->Upper().code, 1000000000);
    EXPECT_EQ(wide->ValueOf(3).code, 1000000000);
    EXPECT_EQ((*wide)[3]->ToInteger().code, 1000000000);
    EXPECT_EQ(wide->ValueOf(5).code, kPlus);
    EXPECT_EQ(IntegerRange(2147483640, 10, 3)->Upper().code, kPlus);
    EXPECT_FALSE(IntegerRange(-2000000000, 1000000000, 5)->FitsIn(*wide));
    // The same range from its limits counts its points exactly.
    const VnPtr<VnIntegerType> fromLimits(new VnIntegerType(-2000000000, 1000000000, 1000000000, VnType::Fixpoints));
    EXPECT_EQ(fromLimits->Count().code, 4);
    EXPECT_TRUE(fromLimits->Contains(VnInteger(1000000000)));
    EXPECT_FALSE(fromLimits->Contains(VnInteger(2000000000)));
    EXPECT_TRUE(wide->SamePointsAs(*fromLimits));
}

TEST(NumericMembership, IntegerOrdinals)
{
    const VnPtr<VnIntegerType> points = IntegerRange(1, 3, 4);
    const VnPtr<VnIntegerType> wide = IntegerRange(-2000000000, 1000000000, 4);
    const VnPtr<VnIntegerType> intervals(new VnIntegerType(0, 9, 3, VnType::Intervals));  // 3 elements
    const VnPtr<VnIntegerType> aroundZero = IntegerRange(-6, 3, 5);
    const struct
    {
        const char* name;
        const VnIntegerType* type;
        int32_t value;
        int ordinal;
    } cases[] = {
        {"first point", points.get(), 1, 0},
        {"last point", points.get(), 10, 3},
        {"between points", points.get(), 8, -1},
        {"past the last point", points.get(), 13, -1},
        {"below the first point", points.get(), -2, -1},
        {"error", points.get(), kError, -1},
        {"plus infinity", points.get(), kPlus, -1},
        {"offset beyond 32 bits", wide.get(), 1000000000, 3},
        {"interval mode: last element", intervals.get(), 6, 2},
        {"interval mode: closing point is no element", intervals.get(), 9, -1},
        {"unbounded below", VnIntegerType::Instance(), 5, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type->Ordinal(VnInteger(c.value)), c.ordinal);
        EXPECT_EQ(c.type->Ordinal(VnIntegerType::CreateValue(c.type, c.value)), c.ordinal);
        const VnReal real = c.type->RealOrdinalEx(VnInteger(c.value));
        if (c.ordinal < 0) {
            EXPECT_TRUE(IsEmptyReal(real));
        } else {
            EXPECT_EQ(real.value, c.ordinal);
        }
        const VnValueElement element(new VnElement<VnInteger>(VnInteger(c.value)));
        EXPECT_EQ(c.type->Ordinal(*element), c.ordinal);
        EXPECT_EQ(IsEmptyReal(c.type->RealOrdinalEx(*element)), c.ordinal < 0);
    }
    EXPECT_EQ(points->Ordinal(VnValue()), -1);
    // The empty integer is no point, but its position counts it as 0.
    EXPECT_EQ(aroundZero->Ordinal(VnInteger(kEmpty)), -1);
    EXPECT_EQ(aroundZero->RealOrdinalEx(VnInteger(kEmpty)).value, 2.0);
    EXPECT_EQ(aroundZero->RealOrdinalEx(VnValue()).value, 2.0);
    EXPECT_TRUE(IsEmptyReal(points->RealOrdinalEx(VnValue())));
}

TEST(NumericMembership, RealSingleValuesWithinAbsoluteTolerance)
{
    const VnConstPtr<VnUnit> half = Plain(0.5);
    const VnPtr<VnRealType> unit = RealRange(0, 1, VnUnit::Zero(), kPlus);
    const VnPtr<VnRealType> unitIntervals = RealRange(0, 1, VnUnit::Zero(), kPlus, VnType::Intervals);
    const VnPtr<VnRealType> fromZero = RealRange(0, kInf, VnUnit::Zero(), kPlus);
    const VnPtr<VnRealType> stepped(new VnRealType(VnUnit::One(), 0.0, half.get(), 5, VnType::Fixpoints));  // 0 .. 2
    const VnPtr<VnRealType> steppedIntervals(new VnRealType(VnUnit::One(), 0.0, half.get(), 5, VnType::Intervals));
    const VnRealType* shared = VnRealType::Instance();
    const struct
    {
        const char* name;
        const VnRealType* type;
        double value;
        bool contained;
    } cases[] = {
        {"continuous: inside", unit.get(), 0.5, true},
        {"continuous: within 1e-12 above", unit.get(), 1.0000000000005, true},
        {"continuous: above", unit.get(), 1.00001, false},
        {"continuous: within 1e-12 below", unit.get(), -5e-13, true},
        {"continuous: below", unit.get(), -1e-11, false},
        {"continuous: empty", unit.get(), kEmptyReal, true},
        {"continuous: error", unit.get(), kErrorReal, false},
        {"continuous: plus infinity", unit.get(), kInf, false},
        {"continuous interval mode: inside", unitIntervals.get(), 0.5, true},
        {"continuous interval mode: above", unitIntervals.get(), 1.00001, false},
        {"lower bound only: far above", fromZero.get(), 1e300, true},
        {"lower bound only: plus infinity", fromZero.get(), kInf, true},
        {"lower bound only: below, beyond 1e-12", fromZero.get(), -0.0000009, false},
        {"unbounded: minus infinity", shared, -kInf, true},
        {"unbounded: empty", shared, kEmptyReal, true},
        {"unbounded: error", shared, kErrorReal, false},
        {"stepped: point", stepped.get(), 1.5, true},
        {"stepped: near a point", stepped.get(), 1.5 + 1e-8, true},
        {"stepped: between points", stepped.get(), 1.25, false},
        {"stepped: past the last point", stepped.get(), 2.5, false},
        {"stepped: before the first point", stepped.get(), -0.5, false},
        {"stepped: empty", stepped.get(), kEmptyReal, true},
        {"stepped: error", stepped.get(), kErrorReal, false},
        {"stepped: plus infinity", stepped.get(), kInf, false},
        {"stepped interval mode: first point", steppedIntervals.get(), 0.0, true},
        {"stepped interval mode: closing point is no element", steppedIntervals.get(), 2.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type->Contains(VnReal(c.value)), c.contained);
        EXPECT_EQ(c.type->Contains(VnRealType::CreateValue(c.type, c.value)), c.contained);
        const VnValueElement element(new VnElement<VnReal>(VnReal(c.value)));
        EXPECT_EQ(c.type->Contains(*element), c.contained);
    }
    // A null handle is tested as the empty real.
    EXPECT_TRUE(stepped->Contains(VnValue()));
    EXPECT_TRUE(unit->Contains(VnValue()));
}

TEST(NumericMembership, RealArraysWithRelativeTolerance)
{
    const VnConstPtr<VnUnit> half = Plain(0.5);
    const VnPtr<VnRealType> unit = RealRange(0, 1, VnUnit::Zero(), kPlus);
    const VnPtr<VnRealType> fromZero = RealRange(0, kInf, VnUnit::Zero(), kPlus);
    const VnPtr<VnRealType> belowBillion = RealRange(-kInf, 1e9, VnUnit::Zero(), kPlus);
    const VnPtr<VnRealType> belowOne = RealRange(-kInf, 1, VnUnit::Zero(), kPlus);
    const VnPtr<VnRealType> stepped(new VnRealType(VnUnit::One(), 0.0, half.get(), 5, VnType::Fixpoints));
    const double otherPositiveNaN = VnReal::FromBits(0x7FFC000000000001ull);
    const struct
    {
        const char* name;
        const VnRealType* type;
        double value;
        bool passes;
    } cases[] = {
        {"both bounds: within |U - L| x 1e-12", unit.get(), 1.0000000000009, true},
        {"both bounds: beyond it", unit.get(), 1.000000000002, false},
        {"both bounds: below", unit.get(), -0.000000000002, false},
        {"both bounds: empty", unit.get(), kEmptyReal, true},
        {"both bounds: other positive quiet NaN", unit.get(), otherPositiveNaN, true},
        {"both bounds: error", unit.get(), kErrorReal, false},
        {"lower only: within the 1e-6 floor", fromZero.get(), -0.0000009, true},
        {"lower only: beyond the floor", fromZero.get(), -0.0000011, false},
        {"lower only: error", fromZero.get(), kErrorReal, false},
        {"upper only: relative tolerance", belowBillion.get(), 1e9 + 0.0009, true},
        {"upper only: beyond it", belowBillion.get(), 1e9 + 0.002, false},
        {"upper only: within the floor", belowOne.get(), 1.0000009, true},
        {"upper only: beyond the floor", belowOne.get(), 1.0000011, false},
        {"no bounds: error passes", VnRealType::Instance(), kErrorReal, true},
        {"no bounds: infinity", VnRealType::Instance(), kInf, true},
        {"countable: point", stepped.get(), 1.5, true},
        {"countable: between points", stepped.get(), 1.25, false},
        {"countable: empty", stepped.get(), kEmptyReal, true},
        {"countable: error", stepped.get(), kErrorReal, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VnReal one[] = {c.value};
        EXPECT_EQ(c.type->Contains(one, 1), c.passes);
        EXPECT_EQ(c.type->NotContained(one, 1).isEmpty(), c.passes);
    }

    const VnReal values[] = {0.5, 2.0, kEmptyReal, 1.25, kErrorReal, 1.0};
    EXPECT_FALSE(stepped->Contains(values, 6));
    EXPECT_EQ(stepped->NotContained(values, 6), QVector<int>({3, 4}));
    EXPECT_EQ(unit->NotContained(values, 6), QVector<int>({1, 3, 4}));
    EXPECT_TRUE(unit->Contains(values, 1));
}

TEST(NumericMembership, RealOrdinalsOnPlainCalendarAndUnitGrids)
{
    const VnConstPtr<VnUnit> half = Plain(0.5);
    const VnPtr<VnRealType> stepped(new VnRealType(VnUnit::One(), 0.0, half.get(), 5, VnType::Fixpoints));
    const VnPtr<VnRealType> intervals(new VnRealType(VnUnit::One(), 0.0, half.get(), 5, VnType::Intervals));
    // An empty value counts as 0: with lower -1 it lies on point 2.
    const VnPtr<VnRealType> fromMinusOne(new VnRealType(VnUnit::One(), -1.0, half.get(), 5, VnType::Fixpoints));
    const VnConstPtr<VnUnit> secondPoints = Of(VnBaseUnit::Second(), VnUnit::Point);
    const VnConstPtr<VnUnit> monthStep = Of(VnBaseUnit::Month(), VnUnit::Ordinary);
    const double january31 = VnCalendarMath::MakeTime(QDate(2024, 1, 31));
    const VnPtr<VnRealType> months(new VnRealType(secondPoints.get(), january31, monthStep.get(), 4, 0));
    // Kilometres held in metres, a step of 500 m.
    const VnConstPtr<VnBaseUnit> metreBase(new VnBaseUnit(0));
    const VnConstPtr<VnUnit> kilometre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}, 1000.0));
    const VnConstPtr<VnUnit> fiveHundredMetres(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}, 500.0));
    const VnPtr<VnRealType> distances(new VnRealType(kilometre.get(), 0.0, fiveHundredMetres.get(), 4, 0));
    const VnPtr<VnRealType> continuous = RealRange(0, 1, VnUnit::Zero(), kPlus);
    const VnPtr<VnRealType> noPoints(new VnRealType(VnUnit::One(), 0.0, half.get(), 0, VnType::Fixpoints));
    const struct
    {
        const char* name;
        const VnRealType* type;
        double value;
        int ordinal;
    } cases[] = {
        {"first point", stepped.get(), 0.0, 0},
        {"a point", stepped.get(), 1.5, 3},
        {"last point", stepped.get(), 2.0, 4},
        {"just below a point", stepped.get(), 1.4999999, 3},
        {"just below the first point", stepped.get(), -1e-7, 0},
        {"between points", stepped.get(), 1.25, -1},
        {"past the last point", stepped.get(), 2.5, -1},
        {"a step below the first point", stepped.get(), -0.5, -1},
        {"plus infinity", stepped.get(), kInf, -1},
        {"error", stepped.get(), kErrorReal, -1},
        {"empty", fromMinusOne.get(), kEmptyReal, 2},
        {"interval mode: last element", intervals.get(), 1.5, 3},
        {"interval mode: closing point", intervals.get(), 2.0, -1},
        {"calendar step: second month", months.get(), months->ValueOf(1), 1},
        {"calendar step: last month", months.get(), months->ValueOf(3), 3},
        {"calendar step: a day later", months.get(), january31 + 86400.0, -1},
        {"unit: 1.5 km in metres", distances.get(), 1500.0, 3},
        {"unit: 1.5 m", distances.get(), 1.5, -1},
        {"continuous type has no ordinals", continuous.get(), 0.0, -1},
        {"type without points", noPoints.get(), 0.0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type->Ordinal(VnReal(c.value)), c.ordinal);
        EXPECT_EQ(c.type->Ordinal(VnRealType::CreateValue(c.type, c.value)), c.ordinal);
        const VnReal real = c.type->RealOrdinalEx(VnReal(c.value));
        if (c.ordinal < 0) {
            EXPECT_TRUE(IsEmptyReal(real));
        } else {
            EXPECT_EQ(real.value, c.ordinal);
        }
        const VnValueElement element(new VnElement<VnReal>(VnReal(c.value)));
        EXPECT_EQ(c.type->Ordinal(*element), c.ordinal);
        EXPECT_EQ(IsEmptyReal(c.type->RealOrdinalEx(*element)), c.ordinal < 0);
        if (c.type->Countable()) {
            EXPECT_EQ(c.type->Contains(VnReal(c.value)), c.ordinal >= 0 || VnReal::IsEmpty(c.value));
        }
    }
    // A null handle is the empty real, which lies on point 0 here.
    EXPECT_EQ(stepped->Ordinal(VnValue()), 0);
}

TEST(NumericMembership, SamePointsCountsElementsAcrossModes)
{
    const VnPtr<VnIntegerType> fivePoints = IntegerRange(0, 2, 5);
    const VnPtr<VnIntegerType> fiveIntervals(new VnIntegerType(0, 10, 2, VnType::Intervals));  // 6 points
    const VnPtr<VnIntegerType> sixPoints = IntegerRange(0, 2, 6);
    const VnPtr<VnIntegerType> otherStep = IntegerRange(0, 3, 5);
    const VnPtr<VnIntegerType> otherLower = IntegerRange(1, 2, 5);
    EXPECT_TRUE(fivePoints->SamePointsAs(*fiveIntervals));
    EXPECT_TRUE(fiveIntervals->SamePointsAs(*fivePoints));
    EXPECT_FALSE(fivePoints->SamePointsAs(*sixPoints));
    EXPECT_FALSE(sixPoints->SamePointsAs(*fiveIntervals));
    EXPECT_FALSE(fivePoints->SamePointsAs(*otherStep));
    EXPECT_FALSE(fivePoints->SamePointsAs(*otherLower));

    const VnConstPtr<VnUnit> half = Plain(0.5);
    const VnConstPtr<VnUnit> otherHalf = Plain(0.5);
    const VnConstPtr<VnBaseUnit> metreBase(new VnBaseUnit(0));
    const VnConstPtr<VnUnit> metre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}));
    const VnConstPtr<VnUnit> kilometre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}, 1000.0));
    const VnPtr<VnRealType> points(new VnRealType(metre.get(), 0.0, half.get(), 5, VnType::Fixpoints));
    const VnPtr<VnRealType> intervals(new VnRealType(kilometre.get(), 0.0, otherHalf.get(), 6, VnType::Intervals));
    const VnPtr<VnRealType> plain(new VnRealType(VnUnit::One(), 0.0, half.get(), 5, VnType::Fixpoints));
    const VnPtr<VnRealType> shifted(new VnRealType(metre.get(), 0.25, half.get(), 5, VnType::Fixpoints));
    EXPECT_TRUE(points->SamePointsAs(*intervals));
    EXPECT_TRUE(intervals->SamePointsAs(*points));
    EXPECT_FALSE(points->SamePointsAs(*plain));
    EXPECT_FALSE(points->SamePointsAs(*shifted));
    EXPECT_FALSE(points->SamePointsAs(*fivePoints));
}

TEST(NumericMembership, IntegerFitsInAndFitsCoarserIn)
{
    const VnPtr<VnIntegerType> grid = IntegerRange(0, 2, 10);  // 0 .. 18
    const struct
    {
        const char* name;
        VnPtr<VnIntegerType> type;
        const VnIntegerType* other;
        bool fits;
        bool fitsCoarser;
    } cases[] = {
        {"section of the grid", IntegerRange(4, 2, 3), grid.get(), true, true},
        {"the grid itself", IntegerRange(0, 2, 10), grid.get(), true, true},
        {"off the grid", IntegerRange(5, 2, 3), grid.get(), false, false},
        {"coarser step", IntegerRange(4, 4, 3), grid.get(), false, true},
        {"step not a multiple", IntegerRange(4, 3, 3), grid.get(), false, false},
        {"past the end", IntegerRange(16, 2, 3), grid.get(), false, false},
        {"before the start", IntegerRange(-2, 2, 2), grid.get(), false, false},
        {"into the unbounded type", IntegerRange(4, 1, 3), VnIntegerType::Instance(), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type->FitsIn(*c.other), c.fits);
        EXPECT_EQ(c.type->FitsCoarserIn(*c.other), c.fitsCoarser);
    }
    EXPECT_FALSE(grid->FitsIn(*VnRealType::Instance()));
}

TEST(NumericMembership, RealFitsInAndFitsCoarserIn)
{
    const VnConstPtr<VnUnit> half = Plain(0.5);
    const VnConstPtr<VnUnit> one = Plain(1.0);
    const VnConstPtr<VnUnit> threeQuarters = Plain(0.75);
    const VnConstPtr<VnBaseUnit> metreBase(new VnBaseUnit(0));
    const VnConstPtr<VnUnit> metre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}));
    const VnPtr<VnRealType> grid(new VnRealType(VnUnit::One(), 0.0, half.get(), 5, VnType::Fixpoints));  // 0 .. 2
    const VnPtr<VnRealType> continuous = RealRange(0, 2, VnUnit::Zero(), kPlus);
    const struct
    {
        const char* name;
        VnPtr<VnRealType> type;
        const VnRealType* other;
        bool fits;
        bool fitsCoarser;
    } cases[] = {
        {"section of the grid", new VnRealType(VnUnit::One(), 0.5, half.get(), 3, 0), grid.get(), true, true},
        {"off the grid", new VnRealType(VnUnit::One(), 0.25, half.get(), 3, 0), grid.get(), false, false},
        {"coarser step", new VnRealType(VnUnit::One(), 0.5, one.get(), 2, 0), grid.get(), false, true},
        {"step not a multiple", new VnRealType(VnUnit::One(), 0.5, threeQuarters.get(), 2, 0), grid.get(), false,
         false},
        {"past the end", new VnRealType(VnUnit::One(), 1.5, half.get(), 3, 0), grid.get(), false, false},
        {"before the start", new VnRealType(VnUnit::One(), -0.5, half.get(), 3, 0), grid.get(), false, false},
        {"other unit", new VnRealType(metre.get(), 0.5, half.get(), 3, 0), grid.get(), false, false},
        {"into a continuous range", new VnRealType(VnUnit::One(), 0.5, half.get(), 3, 0), continuous.get(), false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type->FitsIn(*c.other), c.fits);
        EXPECT_EQ(c.type->FitsCoarserIn(*c.other), c.fitsCoarser);
    }
    EXPECT_FALSE(grid->FitsIn(*VnIntegerType::Instance()));
}
