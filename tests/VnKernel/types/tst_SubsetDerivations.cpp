#include "types/VnSubsetType.h"

#include "base/VnException.h"
#include "types/VnElementListType.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnNamedElement.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"

#include "VnNamedObject.h"
#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QVector>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using TypePtr = VnPtr<VnType>;

// A list of n elements without element objects.
VnPtr<VnElementListType> List(int n)
{
    return VnPtr<VnElementListType>(new VnElementListType(n, nullptr));
}

TypePtr IntegerSubset(std::initializer_list<int> members, int partition = VnType::Fixpoints,
                 const VnType* superset = VnIntegerType::Instance())
{
    QVector<VnInteger> values;
    for (const int m : members)
        values.append(m);
    return new VnSubsetType<VnInteger>(superset, std::move(values), partition, nullptr);
}

TypePtr Elements(const VnType* list, std::initializer_list<int> members, int partition = VnType::Fixpoints)
{
    QVector<VnEnumeration> values;
    for (const int m : members)
        values.append(m);
    return new VnSubsetType<VnEnumeration>(list, std::move(values), partition, nullptr);
}

TypePtr RealSubset(std::initializer_list<double> members)
{
    QVector<VnReal> values;
    for (const double m : members)
        values.append(m);
    return new VnSubsetType<VnReal>(VnRealType::Instance(), std::move(values), VnType::Fixpoints, nullptr);
}

TypePtr TextSubset(std::initializer_list<const char*> members)
{
    QVector<QString> values;
    for (const char* m : members)
        values.append(QString::fromLatin1(m));
    return new VnSubsetType<QString>(VnStringType::Instance(), std::move(values), VnType::Fixpoints, nullptr);
}

template <class T>
const VnSubsetType<T>& AsSubset(const TypePtr& type)
{
    const auto* subset = dynamic_cast<const VnSubsetType<T>*>(type.get());
    if (!subset)
        throw std::logic_error("not a subset of the kind");
    return *subset;
}

template <class T>
QVector<int32_t> MemberCodes(const TypePtr& type)
{
    QVector<int32_t> codes;
    for (const T& m : AsSubset<T>(type).Members())
        codes.append(m.code);
    return codes;
}

// A list element with a fixed level; the list's build tells its groups theirs.
class LevelLeaf : public VnNamedElement
{
public:
    explicit LevelLeaf(int level) : mLevel(level) {}
    int Level() const override { return mLevel; }
    void SetLevel(int level) override { mLevel = level; }

private:
    int mLevel;
};

class LevelGroup : public VnNamedObject
{
public:
    int Kind() const override { return TypeKind; }
    int Level() const override { return mLevel; }
    void SetLevel(int level) override { mLevel = level; }
    int LevelOrdinal() const override { return mLevelOrdinal; }
    void SetLevelOrdinal(int ordinal) override { mLevelOrdinal = ordinal; }

private:
    int mLevel = -1;
    int mLevelOrdinal = -1;
};

// Three regions above two countries each: countries 0, 1 in region 0, 2, 3 in region 1, 4, 5
// in region 2.
struct Regions
{
    Regions()
    {
        for (int r = 0; r < 3; ++r) {
            regions.push_back(std::make_unique<LevelGroup>());
            regions.back()->SetParent(&owner);
            for (int c = 0; c < 2; ++c) {
                countries.push_back(std::make_unique<LevelLeaf>(1));
                countries.back()->SetParent(regions.back().get());
            }
        }
        list = VnPtr<VnElementListType>(new VnElementListType(int(countries.size()), &owner));
        for (size_t i = 0; i < countries.size(); ++i)
            list->SetElementAt(int(i), countries[i].get());
        list->Build();
    }

    const VnType* RegionLevel() const { return list->LevelAt(0).get(); }

    NamedType owner;
    std::vector<std::unique_ptr<LevelGroup>> regions;
    std::vector<std::unique_ptr<LevelLeaf>> countries;
    VnPtr<VnElementListType> list;
};

}  // namespace

TEST(SubsetDerivations, SubrangeByValues)
{
    const TypePtr subset = IntegerSubset({2, 5, 9, 12}, VnType::Intervals);
    struct Case
    {
        int first, last;
        QVector<int32_t> members;  // empty: the empty Fixpoints subset
    };
    const Case cases[] = {
        {5, 9, {5, 9}},
        {2, 9, {2, 5, 9}},
        {9, 5, {}},
        {5, 7, {}},
        {1, 9, {}},
        // The closing boundary of the intervals is no element of its own.
        {5, 12, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " to " << c.last);
        const TypePtr range = subset->CreateSubrange(Integer(c.first), Integer(c.last));
        EXPECT_EQ(MemberCodes<VnInteger>(range), c.members);
        EXPECT_EQ(range->Superset().get(), VnIntegerType::Instance());
        EXPECT_EQ(range->TypeMode(), c.members.isEmpty() ? VnType::Fixpoints : VnType::Intervals);
    }
    // In Fixpoints the last member is an element like the others.
    EXPECT_EQ(MemberCodes<VnInteger>(IntegerSubset({2, 5, 9, 12})->CreateSubrange(Integer(5), Integer(12))),
              (QVector<int32_t>{5, 9, 12}));

    // A gap-free run becomes the integer range.
    const TypePtr run = IntegerSubset({2, 3, 4, 9})->CreateSubrange(Integer(2), Integer(4));
    const auto* integers = dynamic_cast<const VnIntegerType*>(run.get());
    ASSERT_NE(integers, nullptr);
    EXPECT_EQ(integers->Lower().code, 2);
    EXPECT_EQ(integers->Upper().code, 4);

    // The mixed subset finds no ordinals, so no run.
    const TypePtr mixed(
        new VnSubsetType<VnValue>(VnMixedType::Instance(), QVector<VnValue>{Integer(1), Integer(2)}, 0, nullptr));
    EXPECT_EQ(AsSubset<VnValue>(mixed->CreateSubrange(Integer(1), Integer(2))).MemberCount(), 0);
}

TEST(SubsetDerivations, SubrangeByPosition)
{
    const VnPtr<VnElementListType> six = List(6);
    const TypePtr subset = Elements(six.get(), {0, 1, 2, 5});
    struct Case
    {
        int position, count;
        int start;                 // a list subrange from start, or -1
        QVector<int32_t> members;  // else the subset's members
    };
    const Case cases[] = {
        {0, 3, 0, {}},
        {1, 3, -1, {1, 2, 5}},
        {3, 1, -1, {5}},
        {2, 0, -1, {}},
        // Outside the members: the part of the run that exists.
        {2, 10, -1, {2, 5}},
        {-2, 3, 0, {}},
        {4, 2, -1, {}},
        {9, 1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << ", " << c.count);
        const TypePtr range = subset->CreateSubrange(c.position, c.count);
        if (c.start >= 0) {
            const VnListSubrangeType* subrange = range->CastToListSubrange();
            EXPECT_EQ(subrange->List(), six.get());
            EXPECT_EQ(subrange->Start(), c.start);
        } else {
            EXPECT_EQ(MemberCodes<VnEnumeration>(range), c.members);
            EXPECT_EQ(range->Superset().get(), six.get());
        }
    }
    // The partition is carried over.
    const TypePtr stages = IntegerSubset({1, 4, 6, 7}, VnType::Stages)->CreateSubrange(1, 2);
    EXPECT_EQ(MemberCodes<VnInteger>(stages), (QVector<int32_t>{4, 6}));
    EXPECT_EQ(stages->TypeMode(), VnType::Stages);
}

TEST(SubsetDerivations, FormsPassedToTheSuperset)
{
    const VnPtr<VnElementListType> six = List(6);
    const TypePtr empty = Elements(six.get(), {1, 4}, VnType::Intervals)->CreateSubset();
    EXPECT_EQ(AsSubset<VnEnumeration>(empty).MemberCount(), 0);
    EXPECT_EQ(empty->Superset().get(), six.get());
    EXPECT_EQ(empty->TypeMode(), VnType::Fixpoints);

    const VnPtr<VnIntegerType> tens(new VnIntegerType(0, 100, 10, VnType::Fixpoints));
    const TypePtr subset = IntegerSubset({10, 20, 50}, VnType::Fixpoints, tens.get());
    const TypePtr bounded = subset->CreateSubrange(Integer(20), Integer(60), Integer(20), VnType::Intervals);
    EXPECT_TRUE(bounded->IsSameType(*tens->CreateSubrange(Integer(20), Integer(60), Integer(20), VnType::Intervals)));
    EXPECT_FALSE(bounded->IsSubset());
}

TEST(SubsetDerivations, SubsetOfPositions)
{
    const TypePtr subset = IntegerSubset({2, 5, 9}, VnType::Intervals);
    const TypePtr picked = subset->CreateSubset(QVector<int>{0, 2});
    EXPECT_EQ(MemberCodes<VnInteger>(picked), (QVector<int32_t>{2, 9}));
    EXPECT_EQ(picked->Superset().get(), subset.get());
    EXPECT_EQ(picked->TypeMode(), VnType::Intervals);
    EXPECT_EQ(picked->TypeOwner(), nullptr);

    // Members stay indices of the root list, however deep the subsets.
    const VnPtr<VnElementListType> ten = List(10);
    const TypePtr outer = Elements(ten.get(), {1, 3, 4, 8});
    const TypePtr inner = outer->CreateSubset(QVector<int>{1, 3})->CreateSubset(QVector<int>{1});
    EXPECT_EQ(MemberCodes<VnEnumeration>(inner), (QVector<int32_t>{8}));
    EXPECT_EQ(inner->BaseType().get(), ten.get());

    EXPECT_EQ(AsSubset<VnInteger>(subset->CreateSubset(QVector<int>{})).MemberCount(), 0);
    for (const int outside : {-1, 3}) {
        SCOPED_TRACE(outside);
        EXPECT_THROW(subset->CreateSubset(QVector<int>{0, outside}), VnSystemException);
    }
}

TEST(SubsetDerivations, LevelProjections)
{
    Regions g;
    const VnType* regions = g.RegionLevel();
    ASSERT_NE(regions, nullptr);
    ASSERT_TRUE(regions->IsLevelInList());
    struct Case
    {
        std::initializer_list<int> countries;
        int start, count;          // a run of regions, or -1
        QVector<int32_t> members;  // else a subset of regions
    };
    const Case cases[] = {
        {{2, 4}, 1, 2, {}},
        {{2, 3, 5}, 1, 2, {}},
        {{0, 5}, -1, 0, {0, 2}},
        {{0, 1, 4}, -1, 0, {0, 2}},
        {{2, 3}, 1, 1, {}},
        {{3}, 1, 1, {}},
        {{}, -1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        const TypePtr projected = Elements(g.list.get(), c.countries)->CreateLevelType(0);
        ASSERT_TRUE(projected);
        if (c.start >= 0) {
            const VnListSubrangeType* run = projected->CastToListSubrange();
            EXPECT_EQ(run->List(), regions);
            EXPECT_EQ(run->Start(), c.start);
            EXPECT_EQ(run->Count(), c.count);
        } else {
            EXPECT_EQ(MemberCodes<VnEnumeration>(projected), c.members);
            EXPECT_EQ(projected->Superset().get(), regions);
            EXPECT_EQ(projected->TypeMode(), VnType::Fixpoints);
        }
    }
    // Only elements count: the closing boundary of intervals does not reach region 2.
    const TypePtr bounded = Elements(g.list.get(), {0, 2, 4}, VnType::Intervals)->CreateLevelType(0);
    EXPECT_EQ(bounded->CastToListSubrange()->Count(), 2);

    // A subset of a subset projects through the members' root indices.
    const TypePtr nested = Elements(g.list.get(), {0, 2, 4})->CreateSubset(QVector<int>{1, 2});
    const TypePtr fromNested = nested->CreateLevelType(0);
    EXPECT_EQ(fromNested->CastToListSubrange()->Start(), 1);
    EXPECT_EQ(fromNested->CastToListSubrange()->Count(), 2);

    // The countries' own level is the subset itself; a level beyond the list gives none.
    const TypePtr subset = Elements(g.list.get(), {1, 2});
    EXPECT_EQ(subset->CreateLevelType(1).get(), subset.get());
    EXPECT_FALSE(subset->CreateLevelType(2));
    EXPECT_FALSE(subset->CreateLevelType(-1));
    // A flat list has no level above its elements.
    const TypePtr flat = Elements(List(4).get(), {1, 3});
    EXPECT_EQ(flat->CreateLevelType(0).get(), flat.get());

    const TypePtr others[] = {
        IntegerSubset({1, 2}),
        RealSubset({1.5}),
        TextSubset({"a"}),
        new VnSubsetType<VnLogical>(VnLogicalType::Instance(), QVector<VnLogical>{VnLogical(1)}, 0, nullptr),
        new VnSubsetType<VnError>(VnErrorType::Instance(), QVector<VnError>{VnError(1)}, 0, nullptr),
        new VnSubsetType<VnValue>(VnMixedType::Instance(), QVector<VnValue>{Integer(1)}, 0, nullptr),
    };
    for (const TypePtr& other : others) {
        SCOPED_TRACE(other->Kind());
        EXPECT_FALSE(other->CreateLevelType(0));
    }
}

TEST(SubsetDerivations, AppendJoinsSubsets)
{
    const TypePtr a = IntegerSubset({1, 3}, VnType::Intervals);
    const TypePtr joined = a->Append(*IntegerSubset({5, 8}, VnType::Stages));
    EXPECT_EQ(MemberCodes<VnInteger>(joined), (QVector<int32_t>{1, 3, 5, 8}));
    EXPECT_EQ(joined->TypeMode(), VnType::Intervals);
    EXPECT_EQ(joined->Superset().get(), VnIntegerType::Instance());
    EXPECT_FALSE(a->Append(*IntegerSubset({3, 8})));
    EXPECT_FALSE(a->Append(*IntegerSubset({0, 8})));

    // An empty operand gives the other itself.
    const TypePtr empty = IntegerSubset({});
    EXPECT_EQ(a->Append(*empty).get(), a.get());
    EXPECT_EQ(empty->Append(*a).get(), a.get());

    // The factory simplifies a gap-free run.
    const TypePtr run = IntegerSubset({1, 2})->Append(*IntegerSubset({3, 4}));
    const auto* range = dynamic_cast<const VnIntegerType*>(run.get());
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->Upper().code, 4);

    // Two parts that cover the superset from its first element give the superset itself.
    const VnPtr<VnIntegerType> oneToFour(new VnIntegerType(1, 4, 1, VnType::Fixpoints));
    EXPECT_EQ(IntegerSubset({1, 2}, VnType::Fixpoints, oneToFour.get())
                  ->Append(*IntegerSubset({3, 4}, VnType::Fixpoints, oneToFour.get()))
                  .get(),
              oneToFour.get());
    const VnPtr<VnElementListType> five = List(5);
    EXPECT_EQ(Elements(five.get(), {0, 1})->Append(*Elements(five.get(), {2, 3, 4})).get(), five.get());
    // As many members as the superset has elements, but not from its first: no cover.
    const TypePtr shifted = IntegerSubset({2, 3}, VnType::Fixpoints, oneToFour.get())
                                ->Append(*IntegerSubset({4, 5}, VnType::Fixpoints, oneToFour.get()));
    ASSERT_NE(shifted.get(), oneToFour.get());
    EXPECT_EQ(dynamic_cast<const VnIntegerType&>(*shifted).Lower().code, 2);

    EXPECT_EQ(AsSubset<QString>(TextSubset({"a", "b"})->Append(*TextSubset({"c"}))).Members(),
              (QVector<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_FALSE(TextSubset({"b"})->Append(*TextSubset({"a"})));
}

TEST(SubsetDerivations, AppendJoinsRanges)
{
    const VnPtr<VnIntegerType> fourToSix(new VnIntegerType(4, 6, 1, VnType::Fixpoints));
    for (const int partition : {int(VnType::Fixpoints), int(VnType::Intervals)}) {
        SCOPED_TRACE(partition);
        const TypePtr joined = IntegerSubset({1, 3}, partition)->Append(*fourToSix);
        EXPECT_EQ(MemberCodes<VnInteger>(joined), (QVector<int32_t>{1, 3, 4, 5, 6}));
        EXPECT_EQ(joined->TypeMode(), VnType::Fixpoints);
        EXPECT_EQ(joined->Superset().get(), VnIntegerType::Instance());
    }
    EXPECT_FALSE(IntegerSubset({1, 4})->Append(*fourToSix));
    // An empty subset followed by a range is the range.
    EXPECT_EQ(IntegerSubset({})->Append(*fourToSix).get(), fourToSix.get());
    // A range that cannot be listed does not join.
    EXPECT_FALSE(IntegerSubset({1, 3})->Append(*VnIntegerType::Instance()));
    EXPECT_FALSE(IntegerSubset({})->Append(*VnIntegerType::Instance()));
    EXPECT_FALSE(RealSubset({0.5})->Append(*VnRealType::Instance()));

    const TypePtr twoToFour =
        VnSubsetType<VnReal>::Create(*VnRealType::Instance(), QVector<VnReal>{2.0, 3.0, 4.0}, VnType::Fixpoints);
    ASSERT_FALSE(twoToFour->IsSubset());
    const TypePtr reals = RealSubset({0.5, 1.0})->Append(*twoToFour);
    EXPECT_EQ(AsSubset<VnReal>(reals).Members(), (QVector<VnReal>{0.5, 1.0, 2.0, 3.0, 4.0}));
    EXPECT_FALSE(RealSubset({0.5, 2.0})->Append(*twoToFour));

    const VnPtr<VnElementListType> six = List(6);
    const TypePtr elements = Elements(six.get(), {0, 2})->Append(*six->CreateSubrange(3, 2));
    EXPECT_EQ(MemberCodes<VnEnumeration>(elements), (QVector<int32_t>{0, 2, 3, 4}));
    EXPECT_EQ(elements->Superset().get(), six.get());
    EXPECT_FALSE(Elements(six.get(), {0, 3})->Append(*six->CreateSubrange(3, 2)));
    EXPECT_FALSE(Elements(six.get(), {0})->Append(*six));
}

TEST(SubsetDerivations, AppendRefusals)
{
    EXPECT_FALSE(TextSubset({"a"})->Append(*VnStringType::Instance()));
    const TypePtr logical(
        new VnSubsetType<VnLogical>(VnLogicalType::Instance(), QVector<VnLogical>{VnLogical(0)}, 0, nullptr));
    EXPECT_FALSE(logical->Append(*VnLogicalType::Instance()));
    const TypePtr errors[] = {
        new VnSubsetType<VnError>(VnErrorType::Instance(), QVector<VnError>{VnError(1)}, 0, nullptr),
        new VnSubsetType<VnError>(VnErrorType::Instance(), QVector<VnError>{VnError(3)}, 0, nullptr),
    };
    EXPECT_FALSE(errors[0]->Append(*errors[1]));
    const TypePtr mixed[] = {
        new VnSubsetType<VnValue>(VnMixedType::Instance(), QVector<VnValue>{Integer(1)}, 0, nullptr),
        new VnSubsetType<VnValue>(VnMixedType::Instance(), QVector<VnValue>{Integer(2)}, 0, nullptr),
    };
    EXPECT_FALSE(mixed[0]->Append(*mixed[1]));
    // Types of another kind are the caller's error.
    EXPECT_THROW(IntegerSubset({1})->Append(*TextSubset({"a"})), VnSystemException);
}

TEST(SubsetDerivations, RemoveAndInsertListMembers)
{
    const VnPtr<VnElementListType> eight = List(8);
    NamedType bearer;
    const TypePtr subset(new VnSubsetType<VnEnumeration>(eight.get(), QVector<VnEnumeration>{0, 3, 4, 7},
                                                         VnType::Intervals, &bearer));
    QByteArray bytes("stale");
    const TypePtr removed = subset->RemoveMembers(1, 2, bytes);
    EXPECT_EQ(MemberCodes<VnEnumeration>(removed), (QVector<int32_t>{0, 7}));
    EXPECT_EQ(bytes, QByteArray::fromHex("0300000004000000"));
    EXPECT_EQ(removed->Superset().get(), eight.get());
    EXPECT_EQ(removed->TypeMode(), VnType::Intervals);
    EXPECT_EQ(removed->TypeOwner(), nullptr);
    EXPECT_EQ(MemberCodes<VnEnumeration>(subset), (QVector<int32_t>{0, 3, 4, 7})) << "the subset is not changed";

    const TypePtr restored = removed->InsertMembers(1, 2, bytes);
    EXPECT_EQ(MemberCodes<VnEnumeration>(restored), (QVector<int32_t>{0, 3, 4, 7}));
    EXPECT_EQ(restored->TypeMode(), VnType::Intervals);

    // Without bytes the new members are empty; with too few, the rest stay empty.
    EXPECT_EQ(MemberCodes<VnEnumeration>(removed->InsertMembers(2, 2, QByteArray())), (QVector<int32_t>{0, 7, kEmpty, kEmpty}));
    EXPECT_EQ(MemberCodes<VnEnumeration>(removed->InsertMembers(0, 2, QByteArray::fromHex("05000000"))),
              (QVector<int32_t>{5, kEmpty, 0, 7}));
    EXPECT_EQ(MemberCodes<VnEnumeration>(removed->InsertMembers(1, 1, bytes)), (QVector<int32_t>{0, 3, 7}));

    // Removing nothing: a new type with the same members and no bearer; the bytes empty.
    const TypePtr same = subset->RemoveMembers(2, 0, bytes);
    EXPECT_NE(same.get(), subset.get());
    EXPECT_EQ(MemberCodes<VnEnumeration>(same), (QVector<int32_t>{0, 3, 4, 7}));
    EXPECT_EQ(same->TypeOwner(), nullptr);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(SubsetDerivations, MemberEditsAreClampedToTheMembers)
{
    const VnPtr<VnElementListType> eight = List(8);
    const TypePtr subset = Elements(eight.get(), {0, 3, 4, 7});
    struct Case
    {
        int position, count;
        QVector<int32_t> kept, removed;
    };
    const Case cases[] = {
        {3, 5, {0, 3, 4}, {7}},
        {-2, 1, {3, 4, 7}, {0}},
        {6, 1, {0, 3, 4, 7}, {}},
        {1, -3, {0, 3, 4, 7}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << ", " << c.count);
        QByteArray bytes;
        EXPECT_EQ(MemberCodes<VnEnumeration>(subset->RemoveMembers(c.position, c.count, bytes)), c.kept);
        EXPECT_EQ(bytes.size(), 4 * c.removed.size());
        // Put back where they were taken, they restore the subset.
        const int at = std::max(c.position, 0);
        EXPECT_EQ(MemberCodes<VnEnumeration>(subset->RemoveMembers(c.position, c.count, bytes)
                                           ->InsertMembers(at, uint32_t(c.removed.size()), bytes)),
                  (QVector<int32_t>{0, 3, 4, 7}));
    }
    EXPECT_EQ(MemberCodes<VnEnumeration>(subset->InsertMembers(9, 1, QByteArray())), (QVector<int32_t>{0, 3, 4, 7, kEmpty}));
    EXPECT_EQ(MemberCodes<VnEnumeration>(subset->InsertMembers(-1, 1, QByteArray())), (QVector<int32_t>{kEmpty, 0, 3, 4, 7}));
}

TEST(SubsetDerivations, MemberEditsOfOtherKinds)
{
    // Only list elements use the bytes: the others neither write nor read them.
    const QByteArray untouched = QByteArray::fromHex("0300000004000000");
    QByteArray bytes = untouched;

    const TypePtr integers = IntegerSubset({1, 5}, VnType::Stages)->InsertMembers(1, 2, bytes);
    EXPECT_EQ(MemberCodes<VnInteger>(integers), (QVector<int32_t>{1, kEmpty, kEmpty, 5}));
    EXPECT_EQ(integers->TypeMode(), VnType::Stages);
    EXPECT_EQ(MemberCodes<VnInteger>(IntegerSubset({1, 5, 7})->RemoveMembers(0, 2, bytes)), (QVector<int32_t>{7}));
    EXPECT_EQ(bytes, untouched);

    const TypePtr texts = TextSubset({"a", "b", "c"});
    EXPECT_EQ(AsSubset<QString>(texts->RemoveMembers(1, 1, bytes)).Members(),
              (QVector<QString>{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(bytes, untouched);
    const QVector<QString> withNull = AsSubset<QString>(texts->InsertMembers(3, 1, bytes)).Members();
    ASSERT_EQ(withNull.size(), 4);
    EXPECT_TRUE(withNull[3].isNull());

    const QVector<VnReal> reals = AsSubset<VnReal>(RealSubset({1.5, 2.5})->InsertMembers(1, 1, bytes)).Members();
    ASSERT_EQ(reals.size(), 3);
    EXPECT_TRUE(VnReal::IsEmpty(reals[1].value));

    const TypePtr mixed(
        new VnSubsetType<VnValue>(VnMixedType::Instance(), QVector<VnValue>{Integer(1)}, 0, nullptr));
    const QVector<VnValue> values = AsSubset<VnValue>(mixed->InsertMembers(0, 1, bytes)).Members();
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0].get(), VnMixedType::EmptyValue().get());

    const TypePtr errors(new VnSubsetType<VnError>(VnErrorType::Instance(), QVector<VnError>{VnError(2)}, 0, nullptr));
    EXPECT_EQ(MemberCodes<VnError>(errors->InsertMembers(0, 1, bytes)), (QVector<int32_t>{kEmpty, 2}));

    // Types that are no subsets have no members to edit.
    EXPECT_FALSE(VnIntegerType::Instance()->RemoveMembers(0, 1, bytes));
    EXPECT_FALSE(List(3)->InsertMembers(0, 1, bytes));
}
