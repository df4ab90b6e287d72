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

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QVector>

#include <cmath>
#include <initializer_list>

namespace {

using TypePtr = VnPtr<VnType>;

// A list of forty elements without element objects.
const VnType* FortyElements()
{
    static const VnPtr<VnElementListType> list(new VnElementListType(40, nullptr));
    return list.get();
}

// Per element kind: a superset and the i-th value of an ascending sequence of members.
template <class T>
struct SetsKind;

template <>
struct SetsKind<VnEnumeration>
{
    static const VnType* Superset() { return FortyElements(); }
    static VnEnumeration At(int i) { return i; }
};

template <>
struct SetsKind<VnError>
{
    static const VnType* Superset() { return VnErrorType::Instance(); }
    static VnError At(int i) { return i; }
};

template <>
struct SetsKind<VnInteger>
{
    static const VnType* Superset() { return VnIntegerType::Instance(); }
    static VnInteger At(int i) { return i; }
};

template <>
struct SetsKind<VnLogical>
{
    static const VnType* Superset() { return VnLogicalType::Instance(); }
    static VnLogical At(int i) { return i; }
};

template <>
struct SetsKind<VnReal>
{
    static const VnType* Superset() { return VnRealType::Instance(); }
    static VnReal At(int i) { return double(i); }
};

template <>
struct SetsKind<QString>
{
    static const VnType* Superset() { return VnStringType::Instance(); }
    // Two digits keep the text order the number order.
    static QString At(int i) { return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); }
};

template <>
struct SetsKind<VnValue>
{
    static const VnType* Superset() { return VnMixedType::Instance(); }
    static VnValue At(int i) { return VnIntegerType::CreateValue(VnIntegerType::Instance(), i); }
};

template <class T>
QVector<T> Values(std::initializer_list<int> indices)
{
    QVector<T> values;
    for (const int i : indices)
        values.append(SetsKind<T>::At(i));
    return values;
}

template <class T>
TypePtr SetSubset(std::initializer_list<int> indices, int partition = VnType::Fixpoints)
{
    return new VnSubsetType<T>(SetsKind<T>::Superset(), Values<T>(indices), partition, nullptr);
}

// The points of a result and its partition, whatever simpler type the factory chose for it.
template <class T>
struct Points
{
    QVector<T> values;
    int partition = 0;
};

template <class T>
Points<T> PointsOf(const TypePtr& type)
{
    Points<T> points;
    points.partition = type->TypeMode();
    if (const auto* subset = dynamic_cast<const VnSubsetType<T>*>(type.get())) {
        points.values = subset->Members();
    } else if constexpr (std::is_same_v<T, VnInteger>) {
        const auto& range = dynamic_cast<const VnIntegerType&>(*type);
        for (int i = 0; i < range.Count().code; ++i)
            points.values.append(range.ValueOf(i));
    } else if constexpr (std::is_same_v<T, VnReal>) {
        const auto& range = dynamic_cast<const VnRealType&>(*type);
        for (int i = 0; i < range.Count().code; ++i)
            points.values.append(range.ValueOf(i));
    } else if constexpr (std::is_same_v<T, VnEnumeration>) {
        const auto* range = type->CastToListSubrange();
        const int start = range ? range->Start() : 0;
        for (int i = 0; i < type->Cardinality(); ++i)
            points.values.append(start + i);
    } else {
        ADD_FAILURE() << "no subset type";
    }
    return points;
}

template <class T>
class SubsetSetsTest : public ::testing::Test
{
};

using ElementKinds = ::testing::Types<VnEnumeration, VnError, VnInteger, VnLogical, VnReal, QString, VnValue>;
TYPED_TEST_SUITE(SubsetSetsTest, ElementKinds);

TYPED_TEST(SubsetSetsTest, UnionAndIntersectionOfTwoSubsets)
{
    using T = TypeParam;
    constexpr int F = VnType::Fixpoints;
    constexpr int I = VnType::Intervals;
    constexpr int S = VnType::Stages;
    struct Case
    {
        const char* name;
        bool unite;
        TypePtr a;
        TypePtr b;
        QVector<T> members;
        int partition;
    };
    const Case cases[] = {
        {"union merges", true, SetSubset<T>({1, 3}), SetSubset<T>({2, 3, 5}), Values<T>({1, 2, 3, 5}), F},
        {"intersection keeps the common", false, SetSubset<T>({1, 3}), SetSubset<T>({2, 3, 5}), Values<T>({3}), F},
        {"intersection with nothing", false, SetSubset<T>({1, 3}), SetSubset<T>({}), {}, F},
        {"disjoint intersection", false, SetSubset<T>({1, 3}, I), SetSubset<T>({2, 4}), {}, I},
        {"intersection keeps the first partition", false, SetSubset<T>({1, 4, 6}, I), SetSubset<T>({4, 6, 9}), Values<T>({4, 6}), I},
        // Exactly one fixpoint operand: the one that ends later decides, an equal end makes fixpoints.
        {"equal last members", true, SetSubset<T>({0, 10}, I), SetSubset<T>({0, 10}), Values<T>({0, 10}), F},
        {"other ends later", true, SetSubset<T>({0, 10}, I), SetSubset<T>({0, 20}), Values<T>({0, 10, 20}), F},
        {"this ends later", true, SetSubset<T>({0, 10}, I), SetSubset<T>({0, 5}), Values<T>({0, 5, 10}), I},
        {"fixpoints end later", true, SetSubset<T>({0, 20}), SetSubset<T>({0, 5}, I), Values<T>({0, 5, 20}), F},
        {"both empty", true, SetSubset<T>({}, I), SetSubset<T>({}), {}, F},
        {"this empty", true, SetSubset<T>({}), SetSubset<T>({1, 4}, I), Values<T>({1, 4}), I},
        {"other empty", true, SetSubset<T>({1, 4}), SetSubset<T>({}, I), Values<T>({1, 4}), F},
        {"two boundary forms", true, SetSubset<T>({1, 2}, I), SetSubset<T>({5, 7}, S), Values<T>({1, 2, 5, 7}), I},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TypePtr result = c.unite ? c.a->UnionWith(*c.b) : c.a->IntersectionWith(*c.b);
        ASSERT_TRUE(result);
        EXPECT_NE(result.get(), c.a.get());
        const Points<T> points = PointsOf<T>(result);
        EXPECT_EQ(points.values, c.members);
        EXPECT_EQ(points.partition, c.partition);
        EXPECT_EQ(result->TypeOwner(), nullptr);
    }
}

TYPED_TEST(SubsetSetsTest, UnionAndIntersectionWithAnyType)
{
    using T = TypeParam;
    const TypePtr a = SetSubset<T>({1, 4, 6});
    const TypePtr inner = SetSubset<T>({4, 6});
    const VnType* superset = SetsKind<T>::Superset();

    EXPECT_EQ((*a | *a).get(), a.get());
    EXPECT_EQ((*a & *a).get(), a.get());
    EXPECT_EQ((*a | *superset).get(), superset);
    // One includes the other: the including object itself.
    EXPECT_EQ((*a | *inner).get(), a.get());
    EXPECT_EQ((*inner | *a).get(), a.get());
    // An equal but distinct subset goes through the merge.
    const TypePtr twin = SetSubset<T>({1, 4, 6});
    const TypePtr same = *a & *twin;
    EXPECT_NE(same.get(), a.get());
    EXPECT_EQ(PointsOf<T>(same).values, Values<T>({1, 4, 6}));

    const TypePtr other = SetSubset<T>({2, 4, 9}, VnType::Intervals);
    EXPECT_EQ(PointsOf<T>(*a | *other).values, Values<T>({1, 2, 4, 6, 9}));
    EXPECT_EQ(PointsOf<T>(*a & *other).values, Values<T>({4}));
}

TYPED_TEST(SubsetSetsTest, ComparingElements)
{
    using T = TypeParam;
    constexpr int F = VnType::Fixpoints;
    constexpr int I = VnType::Intervals;
    struct Case
    {
        const char* name;
        TypePtr a;
        TypePtr b;
        bool equal;
        bool contiguous;
        bool included;
    };
    const Case cases[] = {
        {"same members", SetSubset<T>({1, 4, 5}), SetSubset<T>({1, 4, 5}), true, true, true},
        {"fixpoints and intervals", SetSubset<T>({1, 2, 3}), SetSubset<T>({1, 2, 3, 4}, I), true, true, true},
        {"a closing boundary is no element", SetSubset<T>({2, 3, 4}), SetSubset<T>({1, 2, 3, 4}, I), false, false, false},
        {"a run", SetSubset<T>({4, 5}), SetSubset<T>({1, 4, 5, 9}), false, true, true},
        {"a gap", SetSubset<T>({4, 9}), SetSubset<T>({1, 4, 5, 9}), false, false, true},
        {"both ends with a gap", SetSubset<T>({1, 9}), SetSubset<T>({1, 4, 5, 9}), false, false, true},
        {"an odd count meets in the middle", SetSubset<T>({1, 5, 9}), SetSubset<T>({1, 4, 5, 9}), false, false, true},
        {"a missing middle", SetSubset<T>({1, 6, 9}), SetSubset<T>({1, 4, 5, 9}), false, false, false},
        {"a missing end", SetSubset<T>({1, 6}), SetSubset<T>({1, 4, 5, 9}), false, false, false},
        {"runs past the end", SetSubset<T>({5, 9, 10}), SetSubset<T>({1, 4, 5, 9}), false, false, false},
        {"starts below", SetSubset<T>({0, 1}), SetSubset<T>({1, 4, 5, 9}), false, false, false},
        {"more elements", SetSubset<T>({1, 4, 5, 9}), SetSubset<T>({1, 4, 5}), false, false, false},
        // A run counts every member of this subset, its closing boundary too.
        {"interval elements", SetSubset<T>({1, 2, 3}, I), SetSubset<T>({1, 2}), true, false, true},
        {"empty in empty", SetSubset<T>({}), SetSubset<T>({}, I), true, true, true},
        {"empty in some", SetSubset<T>({}), SetSubset<T>({1, 2}), false, true, true},
        {"some in empty", SetSubset<T>({1}), SetSubset<T>({}), false, false, false},
        {"one member", SetSubset<T>({5}), SetSubset<T>({1, 4, 5, 9}, F), false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a->SamePointsAs(*c.b), c.equal);
        EXPECT_EQ(c.a->FitsIn(*c.b), c.contiguous);
        EXPECT_EQ(c.a->FitsCoarserIn(*c.b), c.included);
    }
    // The type relations reach them for two subsets of one base type.
    EXPECT_TRUE(SetSubset<T>({1, 2, 3})->HasSameElements(*SetSubset<T>({1, 2, 3, 4}, I)));
    EXPECT_TRUE(SetSubset<T>({1, 9})->IsIncludedIn(*SetSubset<T>({1, 4, 5, 9})));
    EXPECT_FALSE(SetSubset<T>({1, 9})->IsSectionOf(*SetSubset<T>({1, 4, 5, 9})));
}

TYPED_TEST(SubsetSetsTest, DerivationsOfKindsWithoutMidpoints)
{
    using T = TypeParam;
    const TypePtr a = SetSubset<T>({1, 4, 6}, VnType::Intervals);
    EXPECT_EQ(a->AsSubset().get(), a.get());
    if constexpr (!std::is_same_v<T, VnInteger> && !std::is_same_v<T, VnReal>) {
        EXPECT_EQ(a->AsMidpoints().get(), a.get());
    }
    if constexpr (!std::is_same_v<T, VnReal>) {
        EXPECT_EQ(a->AsOrdinalType().get(), a.get());
    }
}

TEST(SubsetSets, MembersCompareByTheirKindsOrder)
{
    // 0.0 and -0.0 are one member: the first operand's.
    const TypePtr negative(new VnSubsetType<VnReal>(VnRealType::Instance(), QVector<VnReal>{-0.0}, 0, nullptr));
    const TypePtr positive(new VnSubsetType<VnReal>(VnRealType::Instance(), QVector<VnReal>{0.0}, 0, nullptr));
    const Points<VnReal> zero = PointsOf<VnReal>(negative->UnionWith(*positive));
    ASSERT_EQ(zero.values.size(), 1);
    EXPECT_TRUE(std::signbit(zero.values[0].value));
    EXPECT_EQ(PointsOf<VnReal>(negative->IntersectionWith(*positive)).values.size(), 1);

    // Texts by code units: B before a.
    const TypePtr lower(new VnSubsetType<QString>(VnStringType::Instance(), QVector<QString>{"a"}, 0, nullptr));
    const TypePtr upper(new VnSubsetType<QString>(VnStringType::Instance(), QVector<QString>{"B"}, 0, nullptr));
    EXPECT_EQ(PointsOf<QString>(lower->UnionWith(*upper)).values, (QVector<QString>{"B", "a"}));

    // The empty real before every number, the error real after.
    const TypePtr specials(new VnSubsetType<VnReal>(VnRealType::Instance(), QVector<VnReal>{VnReal::Empty(), VnReal::Error()}, 0, nullptr));
    const TypePtr numbers(new VnSubsetType<VnReal>(VnRealType::Instance(), QVector<VnReal>{-1.0, 7.0, 8.5}, 0, nullptr));
    const QVector<VnReal> merged = PointsOf<VnReal>(specials->UnionWith(*numbers)).values;
    ASSERT_EQ(merged.size(), 5);
    EXPECT_TRUE(merged[0].IsEmpty());
    EXPECT_EQ(merged[1].value, -1.0);
    EXPECT_EQ(merged[3].value, 8.5);
    EXPECT_TRUE(merged[4].IsError());
}

TEST(SubsetSets, ElementsOfUnrelatedSupersetsNeverCompare)
{
    const VnPtr<VnElementListType> other(new VnElementListType(40, nullptr));
    const TypePtr here = SetSubset<VnEnumeration>({1, 2, 3});
    const TypePtr there(new VnSubsetType<VnEnumeration>(other.get(), Values<VnEnumeration>({1, 2, 3}), 0, nullptr));
    EXPECT_FALSE(here->SamePointsAs(*there));
    EXPECT_FALSE(here->FitsIn(*there));
    EXPECT_FALSE(here->FitsCoarserIn(*there));

    const VnConstPtr<VnUnit> seconds(new VnUnit(VnUnit::BaseTerms{{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Second())}}));
    const TypePtr spans(new VnRealType(seconds.get(), 0.0, VnUnit::Zero(), VnInteger(VnInteger::PlusInfinity), 0));
    const TypePtr inSeconds(new VnSubsetType<VnReal>(spans.get(), QVector<VnReal>{1.0, 2.5}, 0, nullptr));
    const TypePtr plain(new VnSubsetType<VnReal>(VnRealType::Instance(), QVector<VnReal>{1.0, 2.5}, 0, nullptr));
    EXPECT_FALSE(inSeconds->SamePointsAs(*plain));
    EXPECT_FALSE(plain->FitsCoarserIn(*inSeconds));
    // A subset of another element kind is no subset to compare with.
    EXPECT_FALSE(SetSubset<VnInteger>({1, 2})->SamePointsAs(*SetSubset<VnLogical>({1, 2})));
}

TEST(SubsetSets, ListSubsetAgainstItsListAndRuns)
{
    const TypePtr list(const_cast<VnType*>(FortyElements()));
    const TypePtr picked = SetSubset<VnEnumeration>({2, 5, 30});
    // Through the list subrange's subset form: the members the run holds.
    const TypePtr run = list->CreateSubrange(4, 10);
    EXPECT_EQ(PointsOf<VnEnumeration>(*picked & *run).values, Values<VnEnumeration>({5}));
    EXPECT_EQ(PointsOf<VnEnumeration>(*picked & *list).values, Values<VnEnumeration>({2, 5, 30}));
    EXPECT_EQ((*picked | *list).get(), list.get());
}

TEST(SubsetSets, TypesWithoutASubsetFormHoldEveryValueOfTheirKind)
{
    const TypePtr texts(new VnSubsetType<QString>(VnStringType::Instance(), QVector<QString>{"a", "b"}, 0, nullptr));
    EXPECT_EQ((*texts & *VnStringType::Instance()).get(), texts.get());
    EXPECT_EQ((*texts | *VnStringType::Instance()).get(), VnStringType::Instance());
    // Over the mixed type, the text type includes no such subset by its base type: its
    // union is still the text type rather than a failure.
    const TypePtr mixedTexts(new VnSubsetType<QString>(VnMixedType::Instance(), QVector<QString>{"a"}, 0, nullptr));
    EXPECT_EQ((*mixedTexts | *VnStringType::Instance()).get(), VnStringType::Instance());
}

TEST(SubsetSets, Midpoints)
{
    struct IntegerCase
    {
        QVector<VnInteger> members;
        int partition;
        QVector<VnInteger> midpoints;
    };
    const IntegerCase integers[] = {
        {{0, 10, 20, 40}, VnType::Intervals, {5, 15, 30, 40}},
        {{1, 2, 4}, VnType::Fixpoints, {1, 3, 4}},
        {{1, 4}, VnType::Fixpoints, {2, 4}},
        // Truncation toward zero; infinities stay.
        {{-5, 0}, VnType::Fixpoints, {-2, 0}},
        {{VnCode32::MinusInfinity, 0, VnCode32::PlusInfinity}, VnType::Fixpoints,
         {VnCode32::MinusInfinity, VnCode32::PlusInfinity, VnCode32::PlusInfinity}},
        // The sum saturates.
        {{0x7FFFFFF0, 0x7FFFFFFD}, VnType::Fixpoints, {VnCode32::PlusInfinity, 0x7FFFFFFD}},
    };
    for (const IntegerCase& c : integers) {
        const TypePtr subset(new VnSubsetType<VnInteger>(VnIntegerType::Instance(), c.members, c.partition, nullptr));
        const TypePtr middles = subset->AsMidpoints();
        ASSERT_NE(middles.get(), subset.get());
        const auto& result = dynamic_cast<const VnSubsetType<VnInteger>&>(*middles);
        EXPECT_EQ(result.Members(), c.midpoints);
        EXPECT_EQ(result.TypeMode(), c.partition);
        EXPECT_EQ(result.Superset().get(), VnIntegerType::Instance());
    }

    const TypePtr reals(new VnSubsetType<VnReal>(VnRealType::Instance(), QVector<VnReal>{0.0, 10.0, 20.0, 40.0},
                                                 VnType::Intervals, nullptr));
    const TypePtr realMidpoints = reals->AsMidpoints();
    const auto& realMiddles = dynamic_cast<const VnSubsetType<VnReal>&>(*realMidpoints);
    EXPECT_EQ(realMiddles.Members(), (QVector<VnReal>{5.0, 15.0, 30.0, 40.0}));
    EXPECT_EQ(realMiddles.TypeMode(), VnType::Intervals);

    // Fewer than two members: the subset itself.
    for (const QVector<VnInteger>& few : {QVector<VnInteger>{}, QVector<VnInteger>{3}}) {
        const TypePtr subset(new VnSubsetType<VnInteger>(VnIntegerType::Instance(), few, 0, nullptr));
        EXPECT_EQ(subset->AsMidpoints().get(), subset.get());
    }
}

TEST(SubsetSets, RelativeTypeOfPointUnits)
{
    const VnConstPtr<VnUnit> secondPoints(
        new VnUnit(VnUnit::BaseTerms{{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Second())}}, 1.0, 0.0, VnUnit::Point));
    const TypePtr dates(new VnRealType(secondPoints.get(), 0.0, VnUnit::Zero(), VnInteger(VnInteger::PlusInfinity), 0));
    const TypePtr days(new VnSubsetType<VnReal>(dates.get(), QVector<VnReal>{0.0, 86400.0, 3 * 86400.0},
                                                VnType::Stages, nullptr));
    const TypePtr relative = days->AsOrdinalType();
    ASSERT_NE(relative.get(), days.get());
    const auto& result = dynamic_cast<const VnSubsetType<VnReal>&>(*relative);
    EXPECT_EQ(result.Members(), (QVector<VnReal>{0.0, 86400.0, 3 * 86400.0}));
    EXPECT_EQ(result.TypeMode(), VnType::Stages);
    EXPECT_TRUE(result.Superset()->IsSameType(*dates->AsOrdinalType()));
    EXPECT_FALSE(result.Superset()->Unit()->IsPointUnit());

    const TypePtr plain(new VnSubsetType<VnReal>(VnRealType::Instance(), QVector<VnReal>{1.0, 2.0}, 0, nullptr));
    EXPECT_EQ(plain->AsOrdinalType().get(), plain.get());
}

}  // namespace
