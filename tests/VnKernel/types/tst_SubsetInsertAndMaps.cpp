#include "types/VnSubsetType.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "types/VnElementListType.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnCalendarMath.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include "VnSubsetTestSupport.h"
#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QVector>

#include <cmath>
#include <functional>
#include <utility>

namespace {

const VnType* OtherFiveElements()
{
    static const VnPtr<VnElementListType> list(new VnElementListType(5, nullptr));
    return list.get();
}

template <class T>
VnValue Scalar(const VnType* type, T datum)
{
    return VnValue(new VnScalarValue<T>(type, datum));
}

template <class T>
QVector<int32_t> SubsetCodes(const VnSubsetType<T>& subset)
{
    QVector<int32_t> codes;
    for (const T& member : subset.Members())
        codes.append(member.code);
    return codes;
}

// ---- Insert

// Which overloads add to which subset kind: every other pairing leaves the subset unchanged.
TEST(SubsetInsert, EachArgumentKindReachesOnlyItsSubsets)
{
    // Columns: element, VnEnumeration, QString, VnLogical, VnReal, VnInteger, value.
    struct Case
    {
        const char* name;
        std::function<VnPtr<VnType>()> make;
        bool adds[7];
    };
    const Case cases[] = {
        {"list", [] { return Subset<VnEnumeration>(FiveElements()); }, {true, true, false, false, false, false, true}},
        {"error", [] { return Subset<VnError>(VnErrorType::Instance()); }, {true, false, false, false, false, false, true}},
        {"integer", [] { return Subset<VnInteger>(VnIntegerType::Instance()); },
         {true, false, false, false, false, true, true}},
        {"logical", [] { return Subset<VnLogical>(VnLogicalType::Instance()); },
         {true, false, false, true, false, false, true}},
        {"real", [] { return Subset<VnReal>(VnRealType::Instance()); }, {true, false, false, false, true, true, true}},
        {"text", [] { return Subset<QString>(VnStringType::Instance()); }, {true, false, true, false, false, false, true}},
        {"mixed", [] { return Subset<VnValue>(VnMixedType::Instance()); },
         {false, false, false, false, false, false, true}},
    };
    const VnValue value = VnIntegerType::CreateValue(VnIntegerType::Instance(), 1);
    const std::function<void(VnType&)> inserts[] = {
        [](VnType& t) { t.Insert(VnElement<VnInteger>(1)); },
        [](VnType& t) { t.Insert(VnEnumeration(1)); },
        [](VnType& t) { t.Insert(QStringLiteral("1")); },
        [](VnType& t) { t.Insert(VnLogical(1)); },
        [](VnType& t) { t.Insert(VnReal(1.0)); },
        [](VnType& t) { t.Insert(VnInteger(1)); },
        [&value](VnType& t) { t.Insert(value); },
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 7; ++k) {
            const VnPtr<VnType> subset = c.make();
            inserts[k](*subset);
            EXPECT_EQ(subset->PointCount(), c.adds[k] ? 1 : 0) << c.name << " overload " << k;
            // A second insert of the same value finds it.
            inserts[k](*subset);
            EXPECT_EQ(subset->PointCount(), c.adds[k] ? 1 : 0) << c.name << " overload " << k;
        }
    }
}

TEST(SubsetInsert, CodesStayAscendingAndUnique)
{
    const auto integers = Subset<VnInteger>(VnIntegerType::Instance());
    for (const int32_t v : {5, 1, 5, 3})
        integers->Insert(VnInteger(v));
    EXPECT_EQ(SubsetCodes(*integers), (QVector<int32_t>{1, 3, 5}));

    // Special codes sort by their signed value: empty before every number, error after.
    integers->Insert(VnInteger(kError));
    integers->Insert(VnInteger(kPlusInfinity));
    integers->Insert(VnValue());
    integers->Insert(VnInteger(-7));
    EXPECT_EQ(SubsetCodes(*integers), (QVector<int32_t>{kEmpty, -7, 1, 3, 5, kPlusInfinity, kError}));

    // Values and elements give their reading in the subset's kind.
    const auto list = Subset<VnEnumeration>(FiveElements());
    list->Insert(Scalar<VnEnumeration>(FiveElements(), 4));
    list->Insert(VnElement<VnEnumeration>(2));
    list->Insert(VnEnumeration(0));
    list->Insert(VnElement<VnEnumeration>(4));
    EXPECT_EQ(SubsetCodes(*list), (QVector<int32_t>{0, 2, 4}));

    const auto errors = Subset<VnError>(VnErrorType::Instance());
    errors->Insert(Scalar<VnError>(VnErrorType::Instance(), 5));
    errors->Insert(VnElement<VnError>(2));
    errors->Insert(VnValue());
    EXPECT_EQ(SubsetCodes(*errors), (QVector<int32_t>{kEmpty, 2, 5}));

    const auto logicals = Subset<VnLogical>(VnLogicalType::Instance());
    logicals->Insert(VnLogical(kError));
    logicals->Insert(Scalar<VnLogical>(VnLogicalType::Instance(), 1));
    logicals->Insert(VnElement<VnLogical>(0));
    EXPECT_EQ(SubsetCodes(*logicals), (QVector<int32_t>{0, 1, kError}));
}

TEST(SubsetInsert, RealsKeepEmptyFirstAndErrorLast)
{
    const auto reals = Subset<VnReal>(VnRealType::Instance());
    // The error real first, so that numbers inserted later must go before it.
    reals->Insert(VnReal::Error());
    reals->Insert(VnReal(2.5));
    reals->Insert(VnInteger(7));
    reals->Insert(VnReal::Empty());
    reals->Insert(VnInteger(kPlusInfinity));
    reals->Insert(VnReal(-1.0));
    reals->Insert(VnValue());
    reals->Insert(VnReal(2.5));
    reals->Insert(VnReal::Error());
    reals->Insert(VnElement<VnReal>(0.5));

    const QVector<VnReal>& m = reals->Members();
    ASSERT_EQ(m.size(), 7);
    EXPECT_TRUE(VnReal::IsEmpty(m[0].value));
    EXPECT_EQ(m[1].value, -1.0);
    EXPECT_EQ(m[2].value, 0.5);
    EXPECT_EQ(m[3].value, 2.5);
    EXPECT_EQ(m[4].value, 7.0);
    EXPECT_EQ(m[5].value, HUGE_VAL);
    EXPECT_EQ(VnReal::Bits(m[6].value), VnReal::ErrorBits);
}

TEST(SubsetInsert, TextsAndMixedValues)
{
    const auto texts = Subset<QString>(VnStringType::Instance());
    for (const char* t : {"b", "B", "a", "b"})
        texts->Insert(QString::fromLatin1(t));
    texts->Insert(VnElement<QString>(QStringLiteral("c")));
    texts->Insert(VnStringType::CreateValue(VnStringType::Instance(), QStringLiteral("A")));
    // Code-unit order: capitals first.
    EXPECT_EQ(texts->Members(), (QVector<QString>{"A", "B", "a", "b", "c"}));
    // A null value adds the empty text, the first of all.
    texts->Insert(VnValue());
    EXPECT_EQ(texts->Members().first(), QString());

    const auto mixed = Subset<VnValue>(VnMixedType::Instance());
    mixed->Insert(VnIntegerType::CreateValue(VnIntegerType::Instance(), 3));
    mixed->Insert(VnRealType::CreateValue(VnRealType::Instance(), 2.5));
    mixed->Insert(VnIntegerType::CreateValue(VnIntegerType::Instance(), 1));
    mixed->Insert(VnIntegerType::CreateValue(VnIntegerType::Instance(), 3));
    mixed->Insert(VnElement<VnInteger>(2));
    ASSERT_EQ(mixed->MemberCount(), 3);
    EXPECT_EQ(VnValue::ToReal(mixed->Members()[0]).value, 1.0);
    EXPECT_EQ(VnValue::ToReal(mixed->Members()[1]).value, 2.5);
    EXPECT_EQ(VnValue::ToReal(mixed->Members()[2]).value, 3.0);
}

TEST(SubsetInsert, ErrorCodesRaiseForEverySubset)
{
    const auto errors = Subset<VnError>(VnErrorType::Instance());
    EXPECT_TRUE(RaisedText([&] { errors->Insert(VnError(2)); })
                    .contains("Function subset VnErrorType::Insert(VnError) should never be called"));
    EXPECT_EQ(errors->MemberCount(), 0);
    const auto integers = Subset<VnInteger>(VnIntegerType::Instance());
    EXPECT_TRUE(RaisedText([&] { integers->Insert(VnError(2)); }).contains("subset VnIntegerType::Insert(VnError)"));
}

// ---- Position maps

TEST(SubsetPositionMaps, ListSubsetsMapByMembers)
{
    const auto subset = Subset<VnEnumeration>(FiveElements(), {1, 4});
    QVector<int> map{7, 7};

    subset->ElementOrdinalMap(*Subset<VnEnumeration>(FiveElements(), {0, 1, 2, 4}), map);
    EXPECT_EQ(map, (QVector<int>{1, 3}));

    // Values the other subset does not hold keep the caller's entries.
    map = {7, 7};
    subset->ElementOrdinalMap(*Subset<VnEnumeration>(FiveElements(), {0, 2}), map);
    EXPECT_EQ(map, (QVector<int>{7, 7}));

    // The other's closing boundary is no element.
    map = {7, 7};
    subset->ElementOrdinalMap(*Subset<VnEnumeration>(FiveElements(), {1, 2, 4}, VnType::Intervals), map);
    EXPECT_EQ(map, (QVector<int>{0, 7}));

    // The list itself answers its ordinals.
    subset->ElementOrdinalMap(*FiveElements(), map);
    EXPECT_EQ(map, (QVector<int>{1, 4}));

    // Another list: nothing matches, and the whole map is reset.
    map = {7, 7, 7};
    subset->ElementOrdinalMap(*Subset<VnEnumeration>(OtherFiveElements(), {1, 4}), map);
    EXPECT_EQ(map, (QVector<int>{-1, -1, -1}));

    // A map shorter than the elements grows.
    map.clear();
    subset->ElementOrdinalMap(*FiveElements(), map);
    EXPECT_EQ(map, (QVector<int>{1, 4}));
}

TEST(SubsetPositionMaps, OtherKindsMapIntoTheirTypes)
{
    QVector<int> map(3, 9);
    const VnPtr<VnType> oneToTen(new VnIntegerType(1, 1, 10));
    Subset<VnInteger>(VnIntegerType::Instance(), {2, 5, 12})->ElementOrdinalMap(*oneToTen, map);
    EXPECT_EQ(map, (QVector<int>{1, 4, -1}));

    // An Intervals subset has one element fewer than members; the closing boundary is not mapped.
    map = {9, 9, 9};
    Subset<VnInteger>(VnIntegerType::Instance(), {2, 5, 8}, VnType::Intervals)->ElementOrdinalMap(*oneToTen, map);
    EXPECT_EQ(map, (QVector<int>{1, 4, 9}));

    map = {9, 9};
    Subset<VnReal>(VnRealType::Instance(), {0.5, 1.5})
        ->ElementOrdinalMap(*Subset<VnReal>(VnRealType::Instance(), {0.5, 1.0, 1.5}), map);
    EXPECT_EQ(map, (QVector<int>{0, 2}));

    // Reals meet an integer range on the real side: its points carried over as reals.
    map = {9, 9};
    Subset<VnReal>(VnRealType::Instance(), {2.0, 4.0})->ElementOrdinalMap(*oneToTen, map);
    EXPECT_EQ(map, (QVector<int>{1, 3}));

    map = {9, 9};
    Subset<VnLogical>(VnLogicalType::Instance(), {0, kError})->ElementOrdinalMap(*VnLogicalType::Instance(), map);
    EXPECT_EQ(map, (QVector<int>{0, 2}));

    map = {9, 9};
    Subset<QString>(VnStringType::Instance(), {"a", "c"})
        ->ElementOrdinalMap(*Subset<QString>(VnStringType::Instance(), {"a", "b", "c"}), map);
    EXPECT_EQ(map, (QVector<int>{0, 2}));
    // No text has a position in the text type itself.
    Subset<QString>(VnStringType::Instance(), {"a", "c"})->ElementOrdinalMap(*VnStringType::Instance(), map);
    EXPECT_EQ(map, (QVector<int>{-1, -1}));

    // Incompatible kinds: every entry -1.
    map = {9, 9, 9};
    Subset<VnInteger>(VnIntegerType::Instance(), {1, 2})->ElementOrdinalMap(*FiveElements(), map);
    EXPECT_EQ(map, (QVector<int>{-1, -1, -1}));
}

TEST(SubsetPositionMaps, IntegersAndRealsWithBaseUnitsNeverMeet)
{
    // Integers carried over onto a real type in seconds: no real subset of theirs exists there.
    const VnConstPtr<VnUnit> second(new VnUnit(VnUnit::BaseTerms{{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Second())}}));
    const VnConstPtr<VnUnit> step(new VnUnit(VnUnit::BaseTerms{}, 1.0));
    const VnPtr<VnType> seconds(new VnRealType(second.get(), 0.0, step.get(), VnInteger(5), VnType::Fixpoints));
    QVector<int> map{9, 9};
    Subset<VnInteger>(VnIntegerType::Instance(), {1, 2})->ElementOrdinalMap(*seconds, map);
    EXPECT_EQ(map, (QVector<int>{-1, -1}));
    map = {9, 9};
    Subset<VnReal>(seconds.get(), {1.0, 2.0})->ElementOrdinalMap(*VnIntegerType::Instance(), map);
    EXPECT_EQ(map, (QVector<int>{-1, -1}));
}

// ---- Extension

TEST(SubsetExtension, IntegerSubsetsGrowByConsecutiveValues)
{
    NamedType owner;
    const auto subset = Subset<VnInteger>(VnIntegerType::Instance(), {5, 9}, VnType::Intervals, &owner);

    const VnPtr<VnType> before = subset->ExtendAtStart(2);
    const auto* b = dynamic_cast<const VnSubsetType<VnInteger>*>(before.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SubsetCodes(*b), (QVector<int32_t>{3, 4, 5, 9}));
    EXPECT_EQ(b->TypeMode(), VnType::Fixpoints);
    EXPECT_EQ(b->TypeOwner(), nullptr);
    EXPECT_EQ(b->Superset().get(), VnIntegerType::Instance());

    const VnPtr<VnType> after = subset->ExtendAtEnd(2);
    const auto* a = dynamic_cast<const VnSubsetType<VnInteger>*>(after.get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(SubsetCodes(*a), (QVector<int32_t>{5, 9, 10, 11}));
    EXPECT_EQ(a->TypeMode(), VnType::Fixpoints);

    EXPECT_EQ(subset->ExtendAtStart(0).get(), subset.get());
    EXPECT_EQ(subset->ExtendAtEnd(0).get(), subset.get());
    EXPECT_TRUE(subset->ExtendAtStart(-1).isNull());
    EXPECT_TRUE(Subset<VnInteger>(VnIntegerType::Instance())->ExtendAtEnd(1).isNull());

    // Runs that would reach a special code, or start from one, would repeat it.
    EXPECT_TRUE(Subset<VnInteger>(VnIntegerType::Instance(), {VnCode32::MinNormal + 2})->ExtendAtStart(5).isNull());
    EXPECT_TRUE(Subset<VnInteger>(VnIntegerType::Instance(), {VnCode32::MaxNormal - 1})->ExtendAtEnd(2).isNull());
    EXPECT_TRUE(Subset<VnInteger>(VnIntegerType::Instance(), {1, kPlusInfinity})->ExtendAtEnd(1).isNull());
    EXPECT_TRUE(Subset<VnInteger>(VnIntegerType::Instance(), {kEmpty, 1})->ExtendAtStart(1).isNull());
    const VnPtr<VnType> edge = Subset<VnInteger>(VnIntegerType::Instance(), {VnCode32::MaxNormal - 1})->ExtendAtEnd(1);
    ASSERT_FALSE(edge.isNull());
    EXPECT_EQ(edge->PointCount(), 2);
}

TEST(SubsetExtension, ListSubsetsStayWithinTheirList)
{
    struct Case
    {
        const char* name;
        QVector<VnEnumeration> members;
        bool atStart;
        int count;
        // Members of the answer; {-1} for the list itself, {} for null.
        QVector<int32_t> expected;
    };
    const Case cases[] = {
        {"after 1", {0, 1}, false, 1, {0, 1, 2}},
        {"after to the last element", {0, 1}, false, 3, {-1}},
        {"after past the last element", {0, 1}, false, 4, {}},
        {"before to the first element", {2, 3, 4}, true, 2, {-1}},
        {"before with a gap", {2, 4}, true, 2, {0, 1, 2, 4}},
        {"after with a gap", {0, 2}, false, 2, {0, 2, 3, 4}},
        {"before past the first element", {2, 3}, true, 3, {}},
        {"before 1", {3}, true, 1, {2, 3}},
    };
    for (const Case& c : cases) {
        const auto subset = Subset<VnEnumeration>(FiveElements(), c.members, VnType::Stages);
        const VnPtr<VnType> result = c.atStart ? subset->ExtendAtStart(c.count) : subset->ExtendAtEnd(c.count);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(result.isNull()) << c.name;
        } else if (c.expected == QVector<int32_t>{-1}) {
            EXPECT_EQ(result.get(), FiveElements()) << c.name;
        } else {
            const auto* s = dynamic_cast<const VnSubsetType<VnEnumeration>*>(result.get());
            ASSERT_NE(s, nullptr) << c.name;
            EXPECT_EQ(SubsetCodes(*s), c.expected) << c.name;
            EXPECT_EQ(s->TypeMode(), VnType::Fixpoints) << c.name;
        }
    }
}

TEST(SubsetExtension, LogicalSubsetsCoverAtMostTheThreeCodes)
{
    struct Case
    {
        const char* name;
        QVector<VnLogical> members;
        bool atStart;
        int count;
        // Members of the answer; {-1} for the logical type itself, {} for null.
        QVector<int32_t> expected;
    };
    const Case cases[] = {
        {"before true", {1}, true, 1, {0, 1}},
        {"before true, error", {1, kError}, true, 1, {-1}},
        {"before true by 2", {1}, true, 2, {}},
        {"before error", {kError}, true, 1, {1, kError}},
        {"before error by 2", {kError}, true, 2, {-1}},
        {"before error by 3", {kError}, true, 3, {}},
        {"before false", {0}, true, 1, {}},
        {"after false", {0}, false, 1, {0, 1}},
        {"after false by 2", {0}, false, 2, {-1}},
        {"after false by 3", {0}, false, 3, {}},
        {"after false, true", {0, 1}, false, 1, {-1}},
        {"after true", {1}, false, 1, {1, kError}},
        {"after true by 2", {1}, false, 2, {}},
        {"after error", {kError}, false, 1, {}},
    };
    for (const Case& c : cases) {
        const auto subset = Subset<VnLogical>(VnLogicalType::Instance(), c.members);
        const VnPtr<VnType> result = c.atStart ? subset->ExtendAtStart(c.count) : subset->ExtendAtEnd(c.count);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(result.isNull()) << c.name;
        } else if (c.expected == QVector<int32_t>{-1}) {
            EXPECT_EQ(result.get(), VnLogicalType::Instance()) << c.name;
        } else {
            const auto* s = dynamic_cast<const VnSubsetType<VnLogical>*>(result.get());
            ASSERT_NE(s, nullptr) << c.name;
            EXPECT_EQ(SubsetCodes(*s), c.expected) << c.name;
        }
    }
}

TEST(SubsetExtension, OtherKindsNeverExtend)
{
    const VnPtr<VnType> subsets[] = {
        Subset<VnReal>(VnRealType::Instance(), {1.0, 2.0}),
        Subset<VnError>(VnErrorType::Instance(), {1, 2}),
        Subset<QString>(VnStringType::Instance(), {"a"}),
        Subset<VnValue>(VnMixedType::Instance(), {VnIntegerType::CreateValue(VnIntegerType::Instance(), 1)}),
    };
    for (const VnPtr<VnType>& subset : subsets) {
        for (const int count : {0, 1}) {
            EXPECT_TRUE(subset->ExtendAtStart(count).isNull()) << subset->Kind();
            EXPECT_TRUE(subset->ExtendAtEnd(count).isNull()) << subset->Kind();
        }
    }
}

// ---- Regular spacing

double Day(int year, int month, int day)
{
    return VnCalendarMath::TimeFromDate(QDate(year, month, day));
}

TEST(SubsetSpacing, EquidistantMembers)
{
    const VnConstPtr<VnUnit> seconds(new VnUnit(VnUnit::BaseTerms{{1, VnConstPtr<VnBaseUnit>(VnBaseUnit::Second())}},
                                                1.0, 0.0, VnUnit::Point));
    const VnPtr<VnType> dates =
        VnRealType::Create(seconds.get(), VnReal::MinusInfinity(), nullptr, VnInteger(kPlusInfinity), VnType::Fixpoints);
    struct Case
    {
        const char* name;
        VnPtr<VnType> subset;
        bool equidistant;
    };
    const Case cases[] = {
        {"integers by 2", Subset<VnInteger>(VnIntegerType::Instance(), {2, 4, 6, 8}), true},
        {"integers with a longer gap", Subset<VnInteger>(VnIntegerType::Instance(), {2, 4, 7}), false},
        {"first gap differs", Subset<VnInteger>(VnIntegerType::Instance(), {1, 4, 7, 10, 12}), false},
        {"two members", Subset<VnInteger>(VnIntegerType::Instance(), {2, 9}), true},
        {"integers up to infinity", Subset<VnInteger>(VnIntegerType::Instance(), {1, 2, kPlusInfinity}), false},
        {"closing boundary counts", Subset<VnInteger>(VnIntegerType::Instance(), {0, 2, 4, 7}, VnType::Intervals),
         false},
        {"list elements", Subset<VnEnumeration>(FiveElements(), {0, 2, 4}), true},
        {"list elements with a gap", Subset<VnEnumeration>(FiveElements(), {0, 1, 3}), false},
        {"tenths", Subset<VnReal>(VnRealType::Instance(), {0.1, 0.2, 0.3}), true},
        {"large steps", Subset<VnReal>(VnRealType::Instance(), {0.0, 1.0e6, 2.0e6 + 0.5}), true},
        {"reals", Subset<VnReal>(VnRealType::Instance(), {0.0, 1.0, 3.0}), false},
        {"days", Subset<VnReal>(dates.get(), {Day(2026, 1, 1), Day(2026, 1, 2), Day(2026, 1, 3)}), true},
        {"months of different lengths", Subset<VnReal>(dates.get(), {Day(2026, 1, 1), Day(2026, 2, 1), Day(2026, 3, 1)}),
         false},
        {"a month then four", Subset<VnReal>(dates.get(), {Day(2026, 1, 1), Day(2026, 2, 1), Day(2026, 6, 1)}), false},
        {"reals up to infinity", Subset<VnReal>(VnRealType::Instance(), {1.0, 2.0, HUGE_VAL}), false},
        {"three texts", Subset<QString>(VnStringType::Instance(), {"a", "b", "c"}), false},
        {"two texts", Subset<QString>(VnStringType::Instance(), {"a", "b"}), true},
        {"three logicals", Subset<VnLogical>(VnLogicalType::Instance(), {0, 1, kError}), false},
        {"three errors", Subset<VnError>(VnErrorType::Instance(), {1, 2, 3}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.subset->Equidistant(), c.equidistant) << c.name;
}

}  // namespace
