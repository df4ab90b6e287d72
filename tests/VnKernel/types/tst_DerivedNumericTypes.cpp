#include "types/VnIntegerType.h"

#include "base/VnException.h"
#include "types/VnRealType.h"
#include "types/VnSubsetType.h"
#include "values/VnCalendarMath.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using TypePtr = VnPtr<VnType>;

TypePtr IntPoints(int lower, int step, int count)
{
    return new VnIntegerType(lower, step, count);
}

const VnIntegerType& AsInt(const TypePtr& type)
{
    return *dynamic_cast<const VnIntegerType*>(type.get());
}

const VnRealType& AsReal(const TypePtr& type)
{
    return *dynamic_cast<const VnRealType*>(type.get());
}

struct IntFields
{
    int32_t lower;
    int32_t upper;
    int32_t step;
    int32_t count;
    int mode;
};

::testing::AssertionResult HasIntFields(const TypePtr& type, const IntFields& f)
{
    const auto* t = dynamic_cast<const VnIntegerType*>(type.get());
    if (!t)
        return ::testing::AssertionFailure() << "not an integer type";
    if (t->Lower().code != f.lower || t->Upper().code != f.upper || t->Step().code != f.step
        || t->Count().code != f.count || t->TypeMode() != f.mode)
        return ::testing::AssertionFailure()
               << "lower " << t->Lower().code << " upper " << t->Upper().code << " step " << t->Step().code
               << " count " << t->Count().code << " mode " << t->TypeMode();
    return ::testing::AssertionSuccess();
}

struct RealFields
{
    double lower;
    double upper;
    double step;
    int32_t count;
    int mode;
};

::testing::AssertionResult HasRealFields(const TypePtr& type, const RealFields& f)
{
    const auto* t = dynamic_cast<const VnRealType*>(type.get());
    if (!t)
        return ::testing::AssertionFailure() << "not a real type";
    if (t->Lower().value != f.lower || t->Upper().value != f.upper || t->StepUnit().Scale() != f.step
        || t->Count().code != f.count || t->TypeMode() != f.mode)
        return ::testing::AssertionFailure()
               << "lower " << t->Lower().value << " upper " << t->Upper().value << " step " << t->StepUnit().Scale()
               << " count " << t->Count().code << " mode " << t->TypeMode();
    return ::testing::AssertionSuccess();
}

std::vector<int32_t> IntMembers(const TypePtr& type)
{
    std::vector<int32_t> codes;
    const auto* subset = dynamic_cast<const VnSubsetType<VnInteger>*>(type.get());
    if (subset) {
        for (const VnInteger member : subset->Members())
            codes.push_back(member.code);
    }
    return codes;
}

// The element values of a subset or range, as codes or reals.
std::vector<int32_t> IntElements(const TypePtr& type)
{
    std::vector<int32_t> codes;
    for (int i = 0; i < type->Cardinality(); ++i)
        codes.push_back((*type)[i]->ToInteger().code);
    return codes;
}

std::vector<double> RealElements(const TypePtr& type)
{
    std::vector<double> reals;
    for (int i = 0; i < type->Cardinality(); ++i)
        reals.push_back((*type)[i]->ToReal().value);
    return reals;
}

std::vector<double> RealMembers(const TypePtr& type)
{
    std::vector<double> reals;
    const auto* subset = dynamic_cast<const VnSubsetType<VnReal>*>(type.get());
    if (subset) {
        for (const VnReal member : subset->Members())
            reals.push_back(member.value);
    }
    return reals;
}

}  // namespace

// ---- Mode changes

TEST(DerivedNumericTypes, IntegerModeChanges)
{
    using Derive = std::function<TypePtr(const VnType&)>;
    struct Case
    {
        const char* name;
        TypePtr source;
        Derive derive;
        bool itself;
        IntFields expected;
    };
    const Case cases[] = {
        {"intervals", Ints(1, 5), &VnType::AsIntervals, false, {1, 5, 1, 5, VnType::Intervals}},
        {"stages", Ints(1, 5), &VnType::AsStages, false, {1, 5, 1, 5, VnType::Stages}},
        {"locked stages", Ints(1, 5), &VnType::AsLockedStages, false, {1, 5, 1, 5, VnType::LockedStages}},
        {"fixpoints of fixpoints", Ints(1, 5), &VnType::AsFixpoints, true, {1, 5, 1, 5, VnType::Fixpoints}},
        {"fixpoints of stages", Ints(0, 8, 2, VnType::Stages), &VnType::AsFixpoints, false,
         {0, 8, 2, 5, VnType::Fixpoints}},
        {"intervals of intervals", Ints(1, 5, 1, VnType::Intervals), &VnType::AsIntervals, true,
         {1, 5, 1, 5, VnType::Intervals}},
        // Each point starts an interval: one more point closes the last.
        {"intervals from points", Ints(1, 5), &VnType::AsIntervalsFromPoints, false, {1, 6, 1, 6, VnType::Intervals}},
        {"intervals from points of intervals", Ints(1, 5, 1, VnType::Intervals), &VnType::AsIntervalsFromPoints, true,
         {1, 5, 1, 5, VnType::Intervals}},
        {"intervals from unbounded points", TypePtr(VnIntegerType::Instance()), &VnType::AsIntervalsFromPoints, false,
         {kMinus, kPlus, 1, kPlus, VnType::Intervals}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TypePtr result = c.derive(*c.source);
        EXPECT_EQ(result.get() == c.source.get(), c.itself);
        EXPECT_TRUE(HasIntFields(result, c.expected));
    }
    EXPECT_EQ(Ints(1, 5)->AsIntervalsFromPoints()->Cardinality(), 5);
}

TEST(DerivedNumericTypes, IntegerMidpointsKeepTheStep)
{
    // The points move to the middles of the source's elements; the spacing stays.
    const TypePtr source = IntPoints(0, 4, 3);
    const TypePtr midpoints = source->AsMidpoints();
    EXPECT_TRUE(HasIntFields(midpoints, {2, 10, 4, 3, VnType::Intervals}));
    for (int i = 0; i < 3; ++i) {
        VnInteger middle;
        source->MidValueAt(i, middle);
        EXPECT_EQ(AsInt(midpoints).ValueOf(i).code, middle.code) << i;
    }
    EXPECT_TRUE(midpoints->Contains(VnInteger(6)));
    EXPECT_FALSE(midpoints->Contains(VnInteger(8)));
    // An odd step moves the points by its truncated half.
    EXPECT_TRUE(HasIntFields(IntPoints(1, 5, 2)->AsMidpoints(), {3, 8, 5, 2, VnType::Intervals}));
}

TEST(DerivedNumericTypes, RealModeChanges)
{
    const TypePtr source = Reals(0.0, 1.0, 5);
    EXPECT_TRUE(HasRealFields(source->AsIntervals(), {0.0, 4.0, 1.0, 5, VnType::Intervals}));
    EXPECT_TRUE(HasRealFields(source->AsStages(), {0.0, 4.0, 1.0, 5, VnType::Stages}));
    EXPECT_TRUE(HasRealFields(source->AsLockedStages(), {0.0, 4.0, 1.0, 5, VnType::LockedStages}));
    EXPECT_EQ(source->AsFixpoints().get(), source.get());
    const TypePtr intervals = source->AsIntervals();
    EXPECT_EQ(intervals->AsIntervals().get(), intervals.get());
    EXPECT_EQ(intervals->AsIntervalsFromPoints().get(), intervals.get());
    EXPECT_TRUE(HasRealFields(intervals->AsFixpoints(), {0.0, 4.0, 1.0, 5, VnType::Fixpoints}));
    // The copy keeps the stored upper bound and counts one more point.
    const TypePtr fromPoints = source->AsIntervalsFromPoints();
    EXPECT_TRUE(HasRealFields(fromPoints, {0.0, 4.0, 1.0, 6, VnType::Intervals}));
    EXPECT_EQ(fromPoints->Cardinality(), 5);
    EXPECT_EQ(AsReal(fromPoints).UnitOfValues(), AsReal(source).UnitOfValues());
}

TEST(DerivedNumericTypes, RealMidpoints)
{
    EXPECT_TRUE(HasRealFields(Reals(0.0, 1.0, 5)->AsMidpoints(), {0.5, 4.5, 1.0, 5, VnType::Fixpoints}));
    EXPECT_TRUE(HasRealFields(Reals(2.0, 0.5, 3, VnType::Intervals)->AsMidpoints(),
                              {2.25, 3.25, 0.5, 3, VnType::Intervals}));

    // Month steps over points in time move by half a month of the calendar.
    const VnConstPtr<VnUnit> secondPoints = Of(VnBaseUnit::Second(), VnUnit::Point);
    const VnConstPtr<VnUnit> month = Of(VnBaseUnit::Month(), VnUnit::Ordinary);
    const VnReal start = VnCalendarMath::TimeFromMonths(24240.0);
    const TypePtr months(new VnRealType(secondPoints.get(), start, month.get(), 12, VnType::Fixpoints));
    const TypePtr middles = months->AsMidpoints();
    const VnReal expected = VnCalendarMath::TimeFromMonths(VnReal::Add(VnCalendarMath::MonthsFromTime(start), 0.5));
    EXPECT_EQ(AsReal(middles).Lower().value, expected.value);
    EXPECT_GT(AsReal(middles).Lower().value - start.value, 13.0 * 86400.0);
    EXPECT_EQ(AsReal(middles).Count().code, 12);
    EXPECT_TRUE(AsReal(middles).IsCalendarStepped());
}

// ---- Subranges

TEST(DerivedNumericTypes, IntegerSubranges)
{
    const VnValue three = VnIntegerType::CreateValue(VnIntegerType::Instance(), 3);
    const VnValue nine = VnIntegerType::CreateValue(VnIntegerType::Instance(), 9);
    const VnValue two = VnIntegerType::CreateValue(VnIntegerType::Instance(), 2);
    const TypePtr any(VnIntegerType::Instance());
    struct Case
    {
        const char* name;
        TypePtr result;
        IntFields expected;
    };
    const Case cases[] = {
        {"bounds with step and mode", any->CreateSubrange(three, nine, two, VnType::Intervals),
         {3, 9, 2, 4, VnType::Intervals}},
        {"bounds with step 1", any->CreateSubrange(three, nine), {3, 9, 1, 7, VnType::Fixpoints}},
        // Fixpoints from the point at the first ordinal, whatever the source's mode.
        {"ordinal and number", Ints(10, 60, 5, VnType::Intervals)->CreateSubrange(2, 3), {20, 30, 5, 3, VnType::Fixpoints}},
        {"no points", Ints(10, 60, 5)->CreateSubrange(1, 0), {15, VnCode32::Empty, 5, 0, VnType::Fixpoints}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(HasIntFields(c.result, c.expected));
    }
}

TEST(DerivedNumericTypes, RealSubranges)
{
    const TypePtr any(VnRealType::Instance());
    const VnValue zero = VnRealType::CreateValue(VnRealType::Instance(), 0.0);
    const VnValue ten = VnRealType::CreateValue(VnRealType::Instance(), 10.0);
    const VnValue quarter = VnRealType::CreateValue(VnRealType::Instance(), 2.5);

    // From limits: 0, 2.5, … 10 in interval mode (five points, four elements).
    const TypePtr stepped = any->CreateSubrange(zero, ten, quarter, VnType::Intervals);
    EXPECT_TRUE(HasRealFields(stepped, {0.0, 10.0, 2.5, 5, VnType::Intervals}));
    EXPECT_EQ(stepped->Cardinality(), 4);

    // Between two values: continuous, the bounds stored as given.
    const TypePtr continuous = any->CreateSubrange(zero, ten);
    EXPECT_TRUE(HasRealFields(continuous, {0.0, 10.0, 0.0, kPlus, VnType::Fixpoints}));
    EXPECT_TRUE(continuous->Continuous());
    EXPECT_TRUE(continuous->Contains(VnReal(7.3)));

    // From an ordinal: b elements, so b + 1 points outside fixpoint mode.
    const TypePtr intervals = Reals(0.0, 1.0, 10, VnType::Intervals);
    const TypePtr part = intervals->CreateSubrange(2, 3);
    EXPECT_TRUE(HasRealFields(part, {2.0, 5.0, 1.0, 4, VnType::Intervals}));
    EXPECT_EQ(part->Cardinality(), 3);
    EXPECT_TRUE(HasRealFields(Reals(0.0, 1.0, 10)->CreateSubrange(2, 3), {2.0, 4.0, 1.0, 3, VnType::Fixpoints}));
}

TEST(DerivedNumericTypes, RealSubrangeStepTakesTheStepValuesUnit)
{
    const VnConstPtr<VnBaseUnit> metreBase(new VnBaseUnit(0));
    const VnConstPtr<VnUnit> metre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}));
    const VnConstPtr<VnUnit> kilometre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}, 1000.0));
    const TypePtr metres = VnRealType::Create(metre.get(), VnReal::MinusInfinity(), nullptr, kPlus, VnType::Fixpoints);
    const TypePtr kilometres =
        VnRealType::Create(kilometre.get(), VnReal::MinusInfinity(), nullptr, kPlus, VnType::Fixpoints);
    // Values are held in base units: half a kilometre is 500.
    const VnValue step = VnRealType::CreateValue(kilometres.get(), 500.0);
    const VnValue lower = VnRealType::CreateValue(metres.get(), 0.0);
    const VnValue upper = VnRealType::CreateValue(metres.get(), 2000.0);
    const TypePtr range = metres->CreateSubrange(lower, upper, step, VnType::Fixpoints);
    EXPECT_TRUE(HasRealFields(range, {0.0, 2000.0, 500.0, 5, VnType::Fixpoints}));
    EXPECT_TRUE(VnUnit::HasSameBase(AsReal(range).StepUnit(), *metre));
    EXPECT_EQ(AsReal(range).StepUnit().Offset(), 0.0);
    EXPECT_EQ(&AsReal(range).UnitOfValues(), metre.get());
    // A null step reads as empty: no step, no counted points.
    EXPECT_TRUE(metres->CreateSubrange(lower, upper, VnValue(), VnType::Fixpoints)->Continuous());
}

// ---- Grown and shrunk ranges

TEST(DerivedNumericTypes, EnlargedAndDeleted)
{
    struct IntCase
    {
        const char* name;
        TypePtr result;
        IntFields expected;
    };
    const IntCase ints[] = {
        {"enlarged", Ints(1, 5)->CreateEnlarged(0, 3), {1, 8, 1, 8, VnType::Fixpoints}},
        {"deleted", Ints(1, 5)->CreateDeleted(4, 2), {1, 3, 1, 3, VnType::Fixpoints}},
        {"enlarged intervals", Ints(0, 10, 2, VnType::Intervals)->CreateEnlarged(1, 2), {0, 14, 2, 8, VnType::Intervals}},
        {"deleted stages", Ints(0, 10, 2, VnType::Stages)->CreateDeleted(0, 1), {0, 8, 2, 5, VnType::Stages}},
        {"enlarged unbounded", TypePtr(VnIntegerType::Instance())->CreateEnlarged(0, 4),
         {kMinus, kPlus, 1, kPlus, VnType::Fixpoints}},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(HasIntFields(c.result, c.expected));
    }
    struct RealCase
    {
        const char* name;
        TypePtr result;
        RealFields expected;
    };
    const RealCase reals[] = {
        {"enlarged", Reals(0.0, 0.5, 4, VnType::Intervals)->CreateEnlarged(0, 2), {0.0, 2.5, 0.5, 6, VnType::Intervals}},
        {"deleted", Reals(0.0, 0.5, 4, VnType::Intervals)->CreateDeleted(0, 1), {0.0, 1.0, 0.5, 3, VnType::Intervals}},
        {"enlarged fixpoints", Reals(1.0, 1.0, 2)->CreateEnlarged(0, 1), {1.0, 3.0, 1.0, 3, VnType::Fixpoints}},
    };
    for (const RealCase& c : reals) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(HasRealFields(c.result, c.expected));
    }
}

TEST(DerivedNumericTypes, ExtendAtEitherEnd)
{
    const TypePtr tens = IntPoints(10, 5, 3);
    EXPECT_TRUE(HasIntFields(tens->ExtendAtStart(2), {0, 20, 5, 5, VnType::Fixpoints}));
    EXPECT_TRUE(HasIntFields(tens->ExtendAtEnd(2), {10, 30, 5, 5, VnType::Fixpoints}));
    EXPECT_EQ(tens->ExtendAtStart(0).get(), tens.get());
    EXPECT_EQ(tens->ExtendAtEnd(0).get(), tens.get());
    // The integer results are fixpoints whatever the source's mode.
    EXPECT_TRUE(HasIntFields(Ints(10, 20, 5, VnType::Intervals)->ExtendAtStart(1), {5, 20, 5, 4, VnType::Fixpoints}));

    const TypePtr reals = Reals(1.0, 0.5, 3, VnType::Intervals);
    EXPECT_TRUE(HasRealFields(reals->ExtendAtStart(2), {0.0, 2.0, 0.5, 5, VnType::Intervals}));
    EXPECT_TRUE(HasRealFields(reals->ExtendAtEnd(2), {1.0, 3.0, 0.5, 5, VnType::Intervals}));
    EXPECT_EQ(reals->ExtendAtEnd(0).get(), reals.get());

    // Special bounds, steps and counts cannot be extended.
    const VnValue zero = VnRealType::CreateValue(VnRealType::Instance(), 0.0);
    const VnValue one = VnRealType::CreateValue(VnRealType::Instance(), 1.0);
    const VnConstPtr<VnUnit> emptyStep = Plain(VnReal::Empty());
    struct NullCase
    {
        const char* name;
        TypePtr type;
    };
    const NullCase nulls[] = {
        {"integer without lower bound", TypePtr(VnIntegerType::Instance())},
        {"integer with the largest count", IntPoints(0, 1, VnCode32::MaxNormal)},
        {"real without lower bound", TypePtr(VnRealType::Instance())},
        {"continuous real", TypePtr(VnRealType::Instance())->CreateSubrange(zero, one)},
        {"real with empty step", TypePtr(new VnRealType(VnUnit::One(), 0.0, emptyStep.get(), 3, VnType::Fixpoints))},
        {"real with the largest count", Reals(0.0, 1.0, VnCode32::MaxNormal)},
    };
    for (const NullCase& c : nulls) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.type->ExtendAtEnd(1));
        EXPECT_FALSE(c.type->ExtendAtStart(1));
    }
    // An integer lower bound that would pass the smallest code.
    EXPECT_FALSE(IntPoints(VnCode32::MinNormal + 1, 1, 3)->ExtendAtStart(5));
}

// ---- Appending

TEST(DerivedNumericTypes, IntegerAppend)
{
    const TypePtr oneToThree = Ints(1, 3);
    EXPECT_TRUE(HasIntFields(oneToThree->Append(*Ints(4, 6)), {1, 6, 1, 6, VnType::Fixpoints}));

    const TypePtr gap = oneToThree->Append(*Ints(7, 9));
    ASSERT_TRUE(gap);
    EXPECT_TRUE(gap->IsSubset());
    EXPECT_EQ(IntMembers(gap), (std::vector<int32_t>{1, 2, 3, 7, 8, 9}));
    EXPECT_EQ(gap->Superset().get(), VnIntegerType::Instance());

    EXPECT_FALSE(Ints(5, 7)->Append(*oneToThree));
    EXPECT_FALSE(oneToThree->Append(*Ints(3, 5)));
    const TypePtr none = Ints(5, 4);
    EXPECT_EQ(oneToThree->Append(*none).get(), oneToThree.get());
    EXPECT_EQ(none->Append(*oneToThree).get(), oneToThree.get());
    EXPECT_FALSE(oneToThree->Append(*VnIntegerType::Instance()));

    const TypePtr members(new VnSubsetType<VnInteger>(QVector<VnInteger>{5, 8}, VnIntegerType::Instance(), 0));
    EXPECT_EQ(IntMembers(oneToThree->Append(*members)), (std::vector<int32_t>{1, 2, 3, 5, 8}));
    const TypePtr early(new VnSubsetType<VnInteger>(QVector<VnInteger>{2, 8}, VnIntegerType::Instance(), 0));
    EXPECT_FALSE(oneToThree->Append(*early));
}

TEST(DerivedNumericTypes, RealAppend)
{
    const TypePtr first = Reals(0.0, 1.0, 3);
    EXPECT_TRUE(HasRealFields(first->Append(*Reals(3.0, 1.0, 3)), {0.0, 5.0, 1.0, 6, VnType::Fixpoints}));
    // Intervals 0–1–2 followed by 2–3–4: one range of five points.
    EXPECT_TRUE(HasRealFields(Reals(0.0, 1.0, 3, VnType::Intervals)->Append(*Reals(2.0, 1.0, 3, VnType::Intervals)),
                              {0.0, 4.0, 1.0, 5, VnType::Intervals}));

    const TypePtr gap = first->Append(*Reals(4.0, 1.0, 2));
    ASSERT_TRUE(gap);
    EXPECT_EQ(RealMembers(gap), (std::vector<double>{0.0, 1.0, 2.0, 4.0, 5.0}));
    // The appended values are not values of the first type: the superset is its unbounded type.
    EXPECT_EQ(gap->Superset().get(), first->UnboundedType().get());
    EXPECT_TRUE(gap->Superset()->Contains(VnReal(5.0)));

    EXPECT_FALSE(first->Append(*Reals(2.0, 1.0, 2)));
    EXPECT_FALSE(Reals(5.0, 1.0, 2)->Append(*first));
    EXPECT_EQ(first->Append(*Reals(9.0, 1.0, 0)).get(), first.get());
    EXPECT_FALSE(first->Append(*VnRealType::Instance()));

    const TypePtr members(new VnSubsetType<VnReal>(QVector<VnReal>{2.5, 7.0}, VnRealType::Instance(), 0));
    EXPECT_EQ(RealMembers(first->Append(*members)), (std::vector<double>{0.0, 1.0, 2.0, 2.5, 7.0}));
}

// ---- Union and intersection

TEST(DerivedNumericTypes, IntegerUnionAndIntersection)
{
    // Ranges where the result can be one; the elements of every result.
    struct Case
    {
        const char* name;
        TypePtr result;
        bool range;
        IntFields fields;
        std::vector<int32_t> elements;
    };
    const Case cases[] = {
        {"overlapping union", *Ints(1, 5) | *Ints(3, 9), true, {1, 9, 1, 9, VnType::Fixpoints},
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"adjacent union", *Ints(1, 3) | *Ints(4, 6), true, {1, 6, 1, 6, VnType::Fixpoints}, {1, 2, 3, 4, 5, 6}},
        {"union with a gap", *Ints(1, 3) | *Ints(6, 9), false, {}, {1, 2, 3, 6, 7, 8, 9}},
        {"union of different steps", *Ints(0, 4, 2) | *Ints(1, 3), false, {}, {0, 1, 2, 3, 4}},
        // Steps of 2 on two grids: the odd and the even points.
        {"union of two grids", *Ints(1, 5, 2) | *Ints(2, 6, 2), false, {}, {1, 2, 3, 4, 5, 6}},
        {"intersection", *Ints(1, 5) & *Ints(3, 9), true, {3, 5, 1, 3, VnType::Fixpoints}, {3, 4, 5}},
        {"disjoint intersection", *Ints(1, 2) & *Ints(5, 6), true, {5, 4, 1, 0, VnType::Fixpoints}, {}},
        {"intersection of two grids", *Ints(1, 5, 2) & *Ints(2, 6, 2), false, {}, {}},
        {"intersection with the unbounded type", Ints(3, 7)->IntersectionWith(*VnIntegerType::Instance()), true,
         {3, 7, 1, 5, VnType::Fixpoints}, {3, 4, 5, 6, 7}},
        {"intersection of intervals", *Ints(0, 10, 2, VnType::Intervals) & *Ints(4, 20, 2, VnType::Intervals), true,
         {4, 10, 2, 4, VnType::Intervals}, {4, 6, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.result);
        if (c.range) {
            EXPECT_TRUE(HasIntFields(c.result, c.fields));
        }
        EXPECT_EQ(IntElements(c.result), c.elements);
    }

    // A type included in the other gives the other; the same object gives itself.
    const TypePtr inner = Ints(2, 4);
    const TypePtr outer = Ints(1, 9);
    EXPECT_EQ((*inner | *outer).get(), outer.get());
    EXPECT_EQ((*outer | *inner).get(), outer.get());
    EXPECT_EQ((*inner | *inner).get(), inner.get());
    EXPECT_EQ((*inner & *inner).get(), inner.get());
}

TEST(DerivedNumericTypes, RealUnionAndIntersection)
{
    struct Case
    {
        const char* name;
        TypePtr result;
        bool range;
        RealFields fields;
        std::vector<double> elements;
    };
    const Case cases[] = {
        {"overlapping union", *Reals(0.0, 1.0, 5) | *Reals(2.0, 1.0, 7), true, {0.0, 8.0, 1.0, 9, VnType::Fixpoints},
         {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0}},
        {"union with a gap", *Reals(0.0, 1.0, 2) | *Reals(3.0, 1.0, 2), false, {}, {0.0, 1.0, 3.0, 4.0}},
        {"union of two grids", *Reals(0.0, 2.0, 2) | *Reals(1.0, 2.0, 2), false, {}, {0.0, 1.0, 2.0, 3.0}},
        {"union of different steps", *Reals(0.0, 0.5, 3) | *Reals(2.0, 1.0, 2), false, {}, {0.0, 0.5, 1.0, 2.0, 3.0}},
        {"intersection", *Reals(0.0, 1.0, 5) & *Reals(2.0, 1.0, 7), true, {2.0, 4.0, 1.0, 3, VnType::Fixpoints},
         {2.0, 3.0, 4.0}},
        {"disjoint intersection", *Reals(0.0, 1.0, 2) & *Reals(3.0, 1.0, 2), true,
         {3.0, 2.0, 1.0, 0, VnType::Fixpoints}, {}},
        // 0, 2, 4 and 1, 3, 5 share no point.
        {"intersection of two grids", *Reals(0.0, 2.0, 3) & *Reals(1.0, 2.0, 3), false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.result);
        if (c.range) {
            EXPECT_TRUE(HasRealFields(c.result, c.fields));
        }
        EXPECT_EQ(RealElements(c.result), c.elements);
    }

    // Continuous ranges keep their bounds.
    const TypePtr any(VnRealType::Instance());
    const auto value = [](double x) { return VnRealType::CreateValue(VnRealType::Instance(), x); };
    const TypePtr a = any->CreateSubrange(value(0.0), value(10.0));
    const TypePtr b = any->CreateSubrange(value(5.0), value(20.0));
    EXPECT_TRUE(HasRealFields(a->IntersectionWith(*b), {5.0, 10.0, 0.0, kPlus, VnType::Fixpoints}));
    EXPECT_TRUE(HasRealFields(a->UnionWith(*b), {0.0, 20.0, 0.0, kPlus, VnType::Fixpoints}));
    EXPECT_EQ((*a | *a).get(), a.get());
}

// ---- Types of products, quotients and powers

TEST(DerivedNumericTypes, UnitProductsOfTypes)
{
    const VnConstPtr<VnBaseUnit> metreBase(new VnBaseUnit(0));
    const VnConstPtr<VnUnit> metre(new VnUnit(VnUnit::BaseTerms{{1, metreBase}}));
    const VnConstPtr<VnUnit> second = Of(VnBaseUnit::Second(), VnUnit::Ordinary);
    const VnConstPtr<VnUnit> step = Plain(1.0);
    const TypePtr metres(new VnRealType(metre.get(), 0.0, step.get(), 10, VnType::Intervals));
    const TypePtr seconds(new VnRealType(second.get(), 5.0, step.get(), 3, VnType::Fixpoints));

    struct Case
    {
        const char* name;
        TypePtr result;
        VnConstPtr<VnUnit> unit;
    };
    const Case cases[] = {
        {"product", *metres * *seconds, *metre * *second},
        {"quotient", *metres / *seconds, *metre / *second},
        {"power", *metres ^ 2, VnUnit::Power(*metre, 2)},
        {"inverse", *seconds ^ -1, VnUnit::Power(*second, -1)},
        {"by an integer type", *metres * *VnIntegerType::Instance(), metre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.result);
        const VnRealType& t = AsReal(c.result);
        EXPECT_EQ(t.UnitOfValues(), *c.unit);
        // Unbounded, fixpoints, no step.
        EXPECT_EQ(t.Lower().value, -kInf);
        EXPECT_EQ(t.Count().code, kPlus);
        EXPECT_EQ(t.TypeMode(), VnType::Fixpoints);
        EXPECT_TRUE(t.Continuous());
        EXPECT_FALSE(t.HasLowerBound());
    }
    // Units that cancel give the shared real type.
    EXPECT_EQ((*metres / *metres).get(), VnRealType::Instance());

    // Integer types carry no unit: each derivation is the type itself.
    const TypePtr ints = Ints(1, 5);
    EXPECT_EQ((*ints * *metres).get(), ints.get());
    EXPECT_EQ((*ints / *metres).get(), ints.get());
    EXPECT_EQ((*ints ^ 3).get(), ints.get());
}

TEST(DerivedNumericTypes, OrdinalTypeOfPointUnits)
{
    const VnConstPtr<VnUnit> secondPoints = Of(VnBaseUnit::Second(), VnUnit::Point, 86400.0);
    const VnConstPtr<VnUnit> day = Plain(86400.0);
    const TypePtr dates(new VnRealType(secondPoints.get(), 0.0, day.get(), 5, VnType::Fixpoints));
    const TypePtr ordinal = dates->AsOrdinalType();
    ASSERT_NE(ordinal.get(), dates.get());
    EXPECT_EQ(AsReal(ordinal).UnitOfValues(), *VnUnit::IntervalUnit(*secondPoints));
    EXPECT_EQ(AsReal(ordinal).UnitOfValues().Kind(), VnUnit::Ordinary);
    EXPECT_EQ(AsReal(ordinal).Count().code, kPlus);
    const TypePtr plain = Reals(0.0, 1.0, 3);
    EXPECT_EQ(plain->AsOrdinalType().get(), plain.get());
}

// ---- Explicit subsets

TEST(DerivedNumericTypes, ExplicitSubsets)
{
    const TypePtr ints = Ints(1, 7, 3, VnType::Intervals);
    const TypePtr all = ints->AsSubset();
    EXPECT_EQ(IntMembers(all), (std::vector<int32_t>{1, 4, 7}));
    EXPECT_EQ(all->Superset().get(), ints.get());
    EXPECT_EQ(all->TypeMode(), VnType::Intervals);

    const TypePtr picked = IntPoints(10, 5, 6)->CreateSubset(QVector<int>{4, 0, 2});
    EXPECT_EQ(IntMembers(picked), (std::vector<int32_t>{10, 20, 30}));
    const TypePtr none = ints->CreateSubset();
    EXPECT_TRUE(none->IsSubset());
    EXPECT_EQ(none->Cardinality(), 0);
    EXPECT_EQ(none->Superset().get(), ints.get());

    const TypePtr reals = Reals(0.0, 0.25, 4, VnType::Stages);
    const TypePtr realMembers = reals->AsSubset();
    EXPECT_EQ(RealMembers(realMembers), (std::vector<double>{0.0, 0.25, 0.5, 0.75}));
    EXPECT_EQ(realMembers->TypeMode(), VnType::Stages);
    EXPECT_EQ(RealMembers(reals->CreateSubset(QVector<int>{3})), (std::vector<double>{0.75}));
    EXPECT_EQ(reals->CreateSubset()->Cardinality(), 0);
}

TEST(DerivedNumericTypes, SubsetsOfHugeOrUnboundedTypesAreRefused)
{
    const VnValue zero = VnRealType::CreateValue(VnRealType::Instance(), 0.0);
    const VnValue one = VnRealType::CreateValue(VnRealType::Instance(), 1.0);
    struct Case
    {
        const char* name;
        TypePtr type;
        bool byOrdinals;  // CreateSubset of one ordinal; else AsSubset
    };
    const Case cases[] = {
        {"unbounded integers", TypePtr(VnIntegerType::Instance()), false},
        {"unbounded integers by ordinals", TypePtr(VnIntegerType::Instance()), true},
        {"too many integers", IntPoints(0, 1, VnType::MaxSubsetMembers + 1), false},
        {"unbounded reals", TypePtr(VnRealType::Instance()), false},
        {"continuous reals", TypePtr(VnRealType::Instance())->CreateSubrange(zero, one), false},
        {"continuous reals by ordinals", TypePtr(VnRealType::Instance())->CreateSubrange(zero, one), true},
        {"too many reals", Reals(0.0, 1.0, VnCode32::MaxNormal), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            if (c.byOrdinals)
                c.type->CreateSubset(QVector<int>{0});
            else
                c.type->AsSubset();
            ADD_FAILURE() << "no exception";
        } catch (const VnUserException& e) {
            EXPECT_FALSE(e.Message().isEmpty());
        }
    }
    try {
        IntPoints(0, 1, VnType::MaxSubsetMembers + 1)->AsSubset();
    } catch (const VnUserException& e) {
        EXPECT_TRUE(e.Message().contains(QString::number(VnType::MaxSubsetMembers))) << e.Message().toStdString();
    }
    // At the bound the members are listed.
    EXPECT_EQ(IntPoints(0, 1, 1000)->AsSubset()->Cardinality(), 1000);
    // An empty member list needs no countable type.
    EXPECT_TRUE(TypePtr(VnIntegerType::Instance())->CreateSubset()->IsSubset());
}

// ---- Element ordinal maps and bounds

TEST(DerivedNumericTypes, ElementOrdinalMap)
{
    // More elements in the other type: each of ours is looked up there.
    QVector<int> map(5, 99);
    Ints(1, 5)->ElementOrdinalMap(*Ints(3, 9), map);
    EXPECT_EQ(map, (QVector<int>{-1, -1, 0, 1, 2}));
    // Fewer: each of the other's is placed here; the rest keep their entries.
    map = QVector<int>(5, 99);
    const QVector<int> shared = map;
    Ints(1, 5)->ElementOrdinalMap(*Ints(2, 3), map);
    EXPECT_EQ(map, (QVector<int>{99, 0, 1, 99, 99}));
    EXPECT_EQ(shared, QVector<int>(5, 99));

    QVector<int> realMap(3, 99);
    Reals(0.0, 0.5, 3)->ElementOrdinalMap(*Reals(0.5, 0.5, 2), realMap);
    EXPECT_EQ(realMap, (QVector<int>{99, 0, 1}));
}

TEST(DerivedNumericTypes, IntegerBounds)
{
    EXPECT_TRUE(Ints(1, 5)->HasLowerBound());
    EXPECT_TRUE(Ints(1, 5)->HasUpperBound());
    EXPECT_FALSE(VnIntegerType::Instance()->HasLowerBound());
    EXPECT_FALSE(VnIntegerType::Instance()->HasUpperBound());
    EXPECT_FALSE(IntPoints(3, 1, kPlus)->HasUpperBound());
}
