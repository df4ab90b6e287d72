#include "types/VnSubsetType.h"

#include "types/VnElementListType.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnCalendarMath.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QVector>

namespace {

TEST(SubsetTypeFactory, ListElements)
{
    const VnPtr<VnElementListType> three(new VnElementListType(3, nullptr));
    const VnPtr<VnElementListType> five(new VnElementListType(5, nullptr));
    struct Case
    {
        const VnListType* list;
        QVector<VnEnumeration> members;
        const VnType* whole;  // the list itself is the answer
        int start;            // else a subrange from start (-1: a subset)
    };
    const Case cases[] = {
        {three.get(), {0, 1, 2}, three.get(), -1},
        {five.get(), {0, 1, 2}, nullptr, 0},
        {five.get(), {2, 3}, nullptr, 2},
        {five.get(), {0, 1, 2, 3, 4}, five.get(), -1},
        {five.get(), {2}, nullptr, -1},
        {five.get(), {1, 3}, nullptr, -1},
        {five.get(), {}, nullptr, -1},
    };
    for (const Case& c : cases) {
        const int count = c.members.size();
        // A subset of list elements carries its partition; the simpler types have none.
        const VnPtr<VnType> made = VnSubsetType<VnEnumeration>::Create(*c.list, c.members, VnType::Intervals);
        const VnPtr<VnType> run =
            VnSubsetType<VnEnumeration>::Create(*c.list, c.members.constData(), static_cast<uint32_t>(count), 0);
        ASSERT_TRUE(made && run) << count;
        if (c.whole) {
            EXPECT_EQ(made.get(), c.whole) << count;
            EXPECT_EQ(run.get(), c.whole) << count;
        } else if (c.start >= 0) {
            for (const VnPtr<VnType>& type : {made, run}) {
                const auto* subrange = dynamic_cast<const VnListSubrangeType*>(type.get());
                ASSERT_NE(subrange, nullptr) << count;
                EXPECT_EQ(subrange->List(), c.list);
                EXPECT_EQ(subrange->Start(), c.start);
                EXPECT_EQ(subrange->Count(), count);
                EXPECT_EQ(subrange->TypeOwner(), nullptr);
            }
        } else {
            EXPECT_TRUE(VnSubsetType<VnEnumeration>::Simplify(*c.list, c.members.constData(), count, 0).isNull());
            const auto* subset = made->CastToListSubset();
            EXPECT_EQ(subset->Members(), c.members);
            EXPECT_EQ(subset->Superset().get(), c.list);
            EXPECT_EQ(made->TypeMode(), VnType::Intervals);
            EXPECT_EQ(made->TypeOwner(), nullptr);
            EXPECT_EQ(run->CastToListSubset()->Members(), c.members);
            EXPECT_EQ(run->TypeMode(), VnType::Fixpoints);
        }
    }
}

TEST(SubsetTypeFactory, IntegerRuns)
{
    struct Case
    {
        QVector<VnInteger> members;
        bool range;
    };
    const Case cases[] = {
        {{5, 6, 7}, true},
        {{5}, true},
        {{-3, -2, -1, 0}, true},
        {{5, 7}, false},
        {{5, 6, 8}, false},
        {{}, false},
        // The distance saturates: no run.
        {{VnCode32::MinNormal, VnCode32::MaxNormal}, false},
    };
    const VnPtr<VnType> superset(new VnIntegerType(VnInteger(-100), VnInteger(100), VnInteger(1), VnType::Fixpoints));
    for (const Case& c : cases) {
        const VnPtr<VnType> made = VnSubsetType<VnInteger>::Create(*superset, c.members, VnType::Stages);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->TypeMode(), VnType::Stages);
        if (c.range) {
            const auto* range = dynamic_cast<const VnIntegerType*>(made.get());
            ASSERT_NE(range, nullptr) << c.members.size();
            EXPECT_EQ(range->Lower().code, c.members.first().code);
            EXPECT_EQ(range->Upper().code, c.members.last().code);
            EXPECT_EQ(range->Step().code, 1);
        } else {
            const auto* subset = made->CastToIntegerSubset();
            EXPECT_EQ(subset->Members(), c.members);
            EXPECT_EQ(subset->Superset().get(), superset.get());
        }
    }
    // Partition 0 is fixpoints, in the range as in the subset.
    EXPECT_EQ(VnSubsetType<VnInteger>::Create(*superset, QVector<VnInteger>{1, 2}, 0)->TypeMode(), VnType::Fixpoints);
    EXPECT_EQ(VnSubsetType<VnInteger>::Create(*superset, QVector<VnInteger>{1, 3}, 0)->TypeMode(), VnType::Fixpoints);
}

TEST(SubsetTypeFactory, EvenlySpacedRealsInTheSupersetUnit)
{
    const VnPtr<VnType> metres = RealsIn(new VnBaseUnit(3), VnUnit::Ordinary);
    struct Case
    {
        QVector<VnReal> members;
        bool range;
        double step;
    };
    const Case cases[] = {
        {{0.5, 1.0, 1.5, 2.0}, true, 0.5},
        {{1.0, 4.0}, true, 3.0},
        {{-2.0, 0.0, 2.0}, true, 2.0},
        {{0.0, 1.0, 3.0}, false, 0.0},
        // Spacing is tested by an accumulated sum, as the range steps, not by first + i × step.
        {{0.0, 0.1, 0.2, 0.30000000000000004, 0.4, 0.5, 0.6, 0.7000000000000001}, true, 0.1},
        {{0.0, 0.1, 0.2, 0.30000000000000004, 0.4, 0.5, 0.6000000000000001, 0.7000000000000001}, false, 0.0},
        {{2.0}, false, 0.0},
        {{}, false, 0.0},
    };
    for (const Case& c : cases) {
        const VnPtr<VnType> made = VnSubsetType<VnReal>::Create(*metres, c.members, VnType::Intervals);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->TypeMode(), VnType::Intervals);
        if (c.range) {
            const auto* range = dynamic_cast<const VnRealType*>(made.get());
            ASSERT_NE(range, nullptr) << c.members.size();
            EXPECT_EQ(range->Lower().value, c.members.first().value);
            EXPECT_EQ(range->Upper().value, c.members.last().value);
            EXPECT_EQ(range->Count().code, c.members.size());
            EXPECT_DOUBLE_EQ(range->StepUnit().Scale(), c.step);
            EXPECT_TRUE(VnUnit::HasSameBase(range->StepUnit(), *metres->Unit()));
            EXPECT_EQ(range->StepUnit().Kind(), VnUnit::Ordinary);
            EXPECT_EQ(range->StepUnit().Offset(), 0.0);
            EXPECT_EQ(&range->UnitOfValues(), metres->Unit().get());
            EXPECT_FALSE(range->IsCalendarStepped());
        } else {
            EXPECT_EQ(made->CastToRealSubset()->Members(), c.members);
        }
    }
}

TEST(SubsetTypeFactory, DatesSteppingByCalendarMonthsOrSeconds)
{
    const VnPtr<VnType> dates = RealsIn(VnBaseUnit::Second(), VnUnit::Point);
    // First days of four months: 31, 29 and 31 days apart (2024 is a leap year).
    const QVector<VnReal> monthly = {Date(2024, 1, 1), Date(2024, 2, 1), Date(2024, 3, 1), Date(2024, 4, 1)};
    const VnPtr<VnType> byMonth = VnSubsetType<VnReal>::Create(*dates, monthly, 0);
    const auto* range = dynamic_cast<const VnRealType*>(byMonth.get());
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(VnUnit::IsBaseUnitOfKind(range->StepUnit(), VnBaseUnit::MonthId, VnUnit::Ordinary));
    EXPECT_DOUBLE_EQ(range->StepUnit().Scale(), 1.0);
    EXPECT_TRUE(range->IsCalendarStepped());
    EXPECT_EQ(range->Count().code, 4);
    for (int i = 0; i < monthly.size(); ++i)
        EXPECT_EQ(range->ValueOf(i).value, monthly[i].value) << i;

    const QVector<VnReal> uneven = {Date(2024, 1, 1), Date(2024, 1, 15), Date(2024, 2, 1)};
    EXPECT_EQ(VnSubsetType<VnReal>::Create(*dates, uneven, 0)->CastToRealSubset()->Members(), uneven);

    // Over month points: days one after the other are unevenly spaced in months (across the
    // end of January) but evenly in seconds.
    const VnPtr<VnType> months = RealsIn(VnBaseUnit::Month(), VnUnit::Point);
    QVector<VnReal> daily;
    for (const double day : {Date(2024, 1, 30), Date(2024, 1, 31), Date(2024, 2, 1), Date(2024, 2, 2)})
        daily.append(VnCalendarMath::MonthsFromTime(day));
    const VnPtr<VnType> bySecond = VnSubsetType<VnReal>::Create(*months, daily, 0);
    const auto* secondRange = dynamic_cast<const VnRealType*>(bySecond.get());
    ASSERT_NE(secondRange, nullptr);
    EXPECT_TRUE(VnUnit::IsBaseUnitOfKind(secondRange->StepUnit(), VnBaseUnit::SecondId, VnUnit::Ordinary));
    EXPECT_DOUBLE_EQ(secondRange->StepUnit().Scale(), 86400.0);
    EXPECT_TRUE(secondRange->IsCalendarStepped());

    // A calendar month test is made only over point units of time.
    const VnPtr<VnType> durations = RealsIn(VnBaseUnit::Second(), VnUnit::Ordinary);
    EXPECT_TRUE(VnSubsetType<VnReal>::Simplify(*durations, monthly.constData(), 4, 0).isNull());
}

TEST(SubsetTypeFactory, OtherKindsAreAlwaysSubsets)
{
    const QVector<VnError> errors = {1, 2, 3};
    const QVector<VnLogical> logicals = {VnLogical::False, VnLogical::True};
    const QVector<QString> texts = {QStringLiteral("a"), QStringLiteral("b")};
    const QVector<VnValue> mixed = {VnIntegerType::CreateValue(VnIntegerType::Instance(), 1),
                                    VnIntegerType::CreateValue(VnIntegerType::Instance(), 2)};
    const VnPtr<VnType> e = VnSubsetType<VnError>::Create(*VnErrorType::Instance(), errors, 0);
    const VnPtr<VnType> l = VnSubsetType<VnLogical>::Create(*VnLogicalType::Instance(), logicals, 0);
    const VnPtr<VnType> t = VnSubsetType<QString>::Create(*VnStringType::Instance(), texts, 0);
    const VnPtr<VnType> m = VnSubsetType<VnValue>::Create(*VnMixedType::Instance(), mixed, 0);
    EXPECT_EQ(dynamic_cast<const VnSubsetType<VnError>&>(*e).Members(), errors);
    EXPECT_EQ(l->CastToLogicalSubset()->Members(), logicals);
    EXPECT_EQ(t->CastToStringSubset()->Members(), texts);
    EXPECT_TRUE(m->CastToMixedSubset()->Members().isSharedWith(mixed));
    EXPECT_EQ(e->Superset().get(), VnErrorType::Instance());
    EXPECT_TRUE(VnSubsetType<VnLogical>::Simplify(*VnLogicalType::Instance(), logicals.constData(), 2, 0).isNull());
}

// An empty member list gives an empty subset of every kind; the vector form shares the vector,
// the run form copies.
template <class T>
void ExpectEmptyAndShared(const VnType& superset, const QVector<T>& members)
{
    const VnPtr<VnType> empty = VnSubsetType<T>::Create(superset, QVector<T>(), 0);
    const auto& subset = dynamic_cast<const VnSubsetType<T>&>(*empty);
    EXPECT_TRUE(subset.Members().isEmpty());
    EXPECT_EQ(subset.Superset().get(), &superset);
    EXPECT_EQ(empty->TypeMode(), VnType::Fixpoints);
    EXPECT_EQ(empty->TypeOwner(), nullptr);
    EXPECT_TRUE(VnSubsetType<T>::Create(superset, nullptr, 0, 0)->IsSubset());

    const VnPtr<VnType> shared = VnSubsetType<T>::Create(superset, members, 0);
    EXPECT_TRUE(dynamic_cast<const VnSubsetType<T>&>(*shared).Members().isSharedWith(members));
    const VnPtr<VnType> copied = VnSubsetType<T>::Create(superset, members.constData(), members.size(), 0);
    EXPECT_FALSE(dynamic_cast<const VnSubsetType<T>&>(*copied).Members().isSharedWith(members));
}

TEST(SubsetTypeFactory, EmptyMembersAndSharing)
{
    const VnPtr<VnElementListType> list(new VnElementListType(5, nullptr));
    ExpectEmptyAndShared<VnEnumeration>(*list, {1, 3});
    ExpectEmptyAndShared<VnError>(*VnErrorType::Instance(), {1, 2});
    ExpectEmptyAndShared<VnInteger>(*VnIntegerType::Instance(), {1, 3});
    ExpectEmptyAndShared<VnLogical>(*VnLogicalType::Instance(), {VnLogical::True});
    ExpectEmptyAndShared<VnReal>(*VnRealType::Instance(), {0.0, 1.0, 3.0});
    ExpectEmptyAndShared<QString>(*VnStringType::Instance(), {QStringLiteral("x")});
    ExpectEmptyAndShared<VnValue>(*VnMixedType::Instance(), {VnIntegerType::CreateValue(VnIntegerType::Instance(), 1)});
}

}  // namespace
