#include "types/VnListType.h"

#include "formats/VnLocaleInfo.h"
#include "vnserializable.h"
#include "types/VnElementListType.h"
#include "types/VnIntegerType.h"
#include "types/VnLevelInListType.h"
#include "types/VnMixedType.h"
#include "types/VnNamedElement.h"
#include "types/VnObjectListType.h"
#include "types/VnRealType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimension.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"
#include "values/VnValueElementVector.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>
#include <QStringList>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

namespace {

// What the list asks of its objects, recorded so that the tests can see it.
struct Calls
{
    QStringList log;
};

// A leaf: knows its level and, while it is in a list, its slot there.
class Leaf : public VnNamedElement
{
public:
    Leaf(const QString& name, Calls* calls = nullptr) : mCalls(calls) { SetName(QStringLiteral("en"), name); }

    int Level() const override { return mLevel; }
    void SetLevel(int level) override { mLevel = level; }
    void DeleteIfUnused() override { Record(QStringLiteral("unused ")); }
    void LeaveList() override
    {
        Record(QStringLiteral("leave "));
        if (mList)
            mList->SetElementAt(mOrdinal, nullptr);
        mList = nullptr;
    }

    void Enter(VnListType& list, int ordinal)
    {
        mList = &list;
        mOrdinal = ordinal;
        list.SetElementAt(ordinal, this);
    }

private:
    void Record(const QString& what)
    {
        if (mCalls)
            mCalls->log.append(what + DebugName());
    }

    Calls* mCalls;
    int mLevel = 0;
    VnListType* mList = nullptr;
    int mOrdinal = -1;
};

// A group of a hierarchical list (a nested named type): its level, its position on the level
// and the run of leaves it spans.
class Group : public VnNamedObject
{
public:
    Group(const QString& name, Calls* calls = nullptr) : mCalls(calls) { SetName(QStringLiteral("en"), name); }

    int Kind() const override { return TypeKind; }
    int Level() const override { return mLevel; }
    void SetLevel(int level) override { mLevel = level; }
    int LevelOrdinal() const override { return mLevelOrdinal; }
    void SetLevelOrdinal(int ordinal) override { mLevelOrdinal = ordinal; }
    void LeaveList() override
    {
        if (mCalls)
            mCalls->log.append(QStringLiteral("leave ") + DebugName());
    }
    void SetGroupRange(const VnElementListType& list, int first, int count) override
    {
        mList = &list;
        mFirst = first;
        mCount = count;
    }

    int mLevel = -1;
    int mLevelOrdinal = -1;
    const VnElementListType* mList = nullptr;
    int mFirst = -1;
    int mCount = -1;

private:
    Calls* mCalls;
};

class ListNamedType : public VnNamedObject
{
public:
    explicit ListNamedType(const QString& name, int objectId = 7) : VnNamedObject(objectId)
    {
        SetName(QStringLiteral("en"), name);
    }
    int Kind() const override { return TypeKind; }
};

// A flat list of leaves named by the texts.
struct FlatList
{
    explicit FlatList(const QStringList& names, Calls* calls = nullptr) : owner(QStringLiteral("Regions"))
    {
        list = new VnElementListType(names.size(), &owner);
        for (int i = 0; i < names.size(); ++i) {
            leaves.push_back(std::make_unique<Leaf>(names[i], calls));
            leaves.back()->SetParent(&owner);
            leaves.back()->Enter(*list, i);
        }
    }

    ListNamedType owner;
    std::vector<std::unique_ptr<Leaf>> leaves;
    VnPtr<VnElementListType> list;
};

VnValueElement ElementFromXml(const VnType& type, const QString& text)
{
    QDomDocument document;
    QDomElement node = document.createElement(QStringLiteral("element"));
    node.appendChild(document.createTextNode(text));
    return type.CreateElement(node);
}

}  // namespace

TEST(VnListType, ClassesAnswerTheirClassification)
{
    ListNamedType owner(QStringLiteral("Owner"));
    const VnPtr<VnElementListType> elements(new VnElementListType(2, &owner));
    const VnPtr<VnObjectListType> objects(new VnObjectListType(2, &owner));
    const VnPtr<VnLevelInListType> level(new VnLevelInListType(elements.get(), 0, &owner, {nullptr}));
    const struct
    {
        const char* name;
        const VnListType* type;
        bool elementList, derived, levelInList, objectList, named;
        const VnNamedObject* typeOwner;
    } cases[] = {
        {"element list", elements.get(), true, true, false, false, true, &owner},
        {"object list", objects.get(), false, true, false, true, true, &owner},
        {"level", level.get(), false, false, true, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type->Kind(), VnType::ListKind);
        EXPECT_TRUE(c.type->IsList());
        EXPECT_FALSE(c.type->IsRange());
        EXPECT_TRUE(c.type->Countable());
        EXPECT_TRUE(c.type->HasRegularSteps());
        EXPECT_EQ(c.type->IsElementList(), c.elementList);
        EXPECT_EQ(c.type->IsElementDerivedList(), c.derived);
        EXPECT_EQ(c.type->IsLevelInList(), c.levelInList);
        EXPECT_EQ(c.type->IsObjectList(), c.objectList);
        EXPECT_EQ(c.type->HasNamedElements(), c.named);
        EXPECT_EQ(c.type->TypeOwner(), c.typeOwner);
        EXPECT_EQ(c.type->ListOwner(), &owner);
        EXPECT_EQ(c.type->BaseType().get(), c.type);
        EXPECT_EQ(c.type->DifferenceType().get(), VnIntegerType::Instance());
        EXPECT_EQ(c.type->CastToList(), c.type);
    }
    // Create: a new empty list of the same family and owner; a level makes none.
    const VnPtr<VnListType> newElements = elements->Create();
    const VnPtr<VnListType> newObjects = objects->Create();
    EXPECT_TRUE(newElements->IsElementList());
    EXPECT_TRUE(newObjects->IsObjectList());
    EXPECT_EQ(newElements->Cardinality(), 0);
    EXPECT_EQ(newObjects->ListOwner(), &owner);
    EXPECT_TRUE(level->Create().isNull());
}

TEST(VnListType, CountsBoundsAndFirstAndLastValues)
{
    for (const int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        ListNamedType owner(QStringLiteral("Owner"));
        const VnPtr<VnElementListType> list(new VnElementListType(count, &owner));
        EXPECT_EQ(list->Cardinality(), count);
        EXPECT_EQ(list->HasLowerBound(), count > 0);
        EXPECT_EQ(list->HasMaxValue(), count > 0);
        EXPECT_EQ(EnumerationCodeOf(list->FirstValue()), 0);
        // An empty list's last value is -1.
        EXPECT_EQ(EnumerationCodeOf(list->LastValue()), count - 1);
        EXPECT_EQ(EnumerationCodeOf(list->EndBound()), count - 1);
        EXPECT_EQ(EnumerationCodeOf(list->EndValue()), count - 1);
        EXPECT_EQ(list->LastValue()->Type(), list.get());
        EXPECT_EQ(list->LevelCount(), count == 0 ? 0 : 1);
        if (count == 0) {
            EXPECT_EQ(list->MinLevelCount(), 0);
        }
    }
}

TEST(VnListType, OrdinalsAndMembershipOfCodes)
{
    FlatList flat({QStringLiteral("north"), QStringLiteral("south"), QStringLiteral("west")});
    const VnListType& list = *flat.list;
    const struct
    {
        int32_t code;
        int ordinal;
    } cases[] = {
        {0, 0},        {2, 2},        {3, -1},
        {-1, -1},      {kEmpty, -1},  {kError, -1},
        {VnCode32::PlusInfinity, -1}, {VnCode32::MinusInfinity, -1}, {VnCode32::Invalid, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(list.Ordinal(VnEnumeration(c.code)), c.ordinal);
        EXPECT_EQ(list.Contains(VnEnumeration(c.code)), c.ordinal >= 0);
        const VnValue value = list[c.code];
        EXPECT_EQ(EnumerationCodeOf(value), c.code) << "operator[] does not check";
        EXPECT_EQ(list.Ordinal(value), c.ordinal);
        EXPECT_EQ(list.Contains(value), c.ordinal >= 0);
        EXPECT_EQ(list.Contains(*list.CreateElement(c.code)), c.ordinal >= 0);
        EXPECT_EQ(list.EnumerationAt(c.code).code, c.code);
    }
    EXPECT_FALSE(list.Contains(VnValue()));
    EXPECT_EQ(list.Ordinal(VnValue()), -1);

    // Arrays of ordinals: empty entries count as contained.
    const int32_t inside[] = {0, kEmpty, 2, 1};
    const int32_t mixed[] = {0, 3, kEmpty, -1, kError, 2};
    EXPECT_TRUE(list.Contains(inside, 4));
    EXPECT_FALSE(list.Contains(mixed, 6));
    EXPECT_EQ(list.NotContained(inside, 4), QVector<int>());
    EXPECT_EQ(list.NotContained(mixed, 6), (QVector<int>{1, 3, 4}));
}

TEST(VnListType, ElementObjectsAndNames)
{
    FlatList flat({QStringLiteral("north"), QStringLiteral("south")});
    flat.leaves[1]->SetName(QStringLiteral("de"), QStringLiteral("Süden"));
    const VnListType& list = *flat.list;
    EXPECT_EQ(list.ElementPtrAt(0), flat.leaves[0].get());
    EXPECT_EQ(list.ElementPtrAt(1), flat.leaves[1].get());
    EXPECT_EQ(list.ElementPtrAt(2), nullptr);
    EXPECT_EQ(list.ElementPtrAt(-1), nullptr);

    const VnLocaleInfo german(QLocale(QLocale::German, QLocale::Germany));
    const VnLocaleInfo english(QLocale(QLocale::English, QLocale::UnitedKingdom));
    VnType::DisplayContext inGerman;
    inGerman.locale = &german;
    VnType::DisplayContext inEnglish;
    inEnglish.locale = &english;
    EXPECT_EQ(list.ElementName(1, inGerman), QStringLiteral("Süden"));
    EXPECT_EQ(list.ElementName(1, inEnglish), QStringLiteral("south"));
    // No German name: the name first given.
    EXPECT_EQ(list.ElementLabel(0, inGerman), QStringLiteral("north"));
    EXPECT_EQ(list.ElementName(5, inEnglish), QString());
}

TEST(VnListType, ConvertsValuesIntoTheList)
{
    FlatList flat({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    FlatList other({QStringLiteral("x")});
    const VnListType& list = *flat.list;
    const VnValue own = list[1];
    const VnValue mixedOwn(new VnScalarValue<VnValue>(VnMixedType::Instance(), list[2]));
    const VnValue mixedForeign(new VnScalarValue<VnValue>(VnMixedType::Instance(), (*other.list)[0]));

    EXPECT_EQ(list.CreateValue(own).get(), own.get()) << "a value of the list is returned as it is";
    const VnValue fromMixed = list.CreateValue(mixedOwn);
    ASSERT_TRUE(fromMixed);
    EXPECT_EQ(fromMixed->Type(), &list);
    EXPECT_EQ(EnumerationCodeOf(fromMixed), 2);
    EXPECT_FALSE(list.CreateValue(mixedForeign));
    EXPECT_FALSE(list.CreateValue((*other.list)[0]));
    EXPECT_FALSE(list.CreateValue(VnIntegerType::CreateValue(VnIntegerType::Instance(), 1)));

    for (const VnValue& empty : {VnValue(), list.CreateEmptyValue(), list.CreateValue()}) {
        const VnValue converted = list.CreateValue(empty);
        EXPECT_EQ(converted->Type(), &list);
        EXPECT_EQ(EnumerationCodeOf(converted), kEmpty);
    }
    for (const VnValue& error :
         {list.CreateErrorValue(), list.CreatePlusInfinityValue(), list.CreateMinusInfinityValue()})
        EXPECT_EQ(EnumerationCodeOf(error), kError);

    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double real;
        int32_t code;
    } reals[] = {{2.9, 2},
                 {-1.5, -1},
                 {inf, VnCode32::PlusInfinity},
                 {-inf, VnCode32::MinusInfinity},
                 {3e9, VnCode32::PlusInfinity},
                 {VnReal::Empty(), kEmpty},
                 {-std::nan(""), kError}};
    for (const auto& c : reals) {
        SCOPED_TRACE(c.real);
        const VnValue value = list.CreateValueFromReal(c.real);
        EXPECT_EQ(value->Type(), &list);
        EXPECT_EQ(EnumerationCodeOf(value), c.code);
    }
}

TEST(VnListType, ValuesOverDimensionsAndValueElements)
{
    FlatList flat({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    const VnListType& list = *flat.list;
    EXPECT_EQ(EnumerationCodeOf(list.CreateValue(VnDimensions())), kEmpty);

    VnDimensions dimensions;
    dimensions.Append(VnDimension(flat.list.get(), nullptr, false));
    const VnValue array = list.CreateValue(dimensions);
    ASSERT_TRUE(dynamic_cast<const VnArrayValue<VnEnumeration>*>(array.get()));
    EXPECT_EQ(array->Type(), &list);
    EXPECT_EQ(array->ElementCount(), 3u);
    VnValue filled(new VnArrayValue<VnEnumeration>(&list, dimensions));
    const int32_t codes[] = {2, kEmpty, 0};
    for (uint32_t i = 0; i < 3; ++i)
        filled->SetElement(i, &codes[i]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.CreateValueElement(filled, i)->ToEnumeration().code, codes[i]) << i;
    EXPECT_EQ(list.CreateValueElement(list[2])->ToEnumeration().code, 2);
    EXPECT_EQ(list.CreateValueElement(VnValue())->ToEnumeration().code, kEmpty);
    EXPECT_EQ(list.CreateEmptyElement()->ToEnumeration().code, kEmpty);
    EXPECT_EQ(EnumerationCodeOf(list.CreateValue(*list.CreateElement(1))), 1);

    const VnValueElementVector vector = list.CreateValueElements(4);
    EXPECT_EQ(vector.Count(), 4u);
    EXPECT_EQ(vector.Kind(), VnType::ListKind);
}

TEST(VnListType, XmlElementsRoundTrip)
{
    FlatList flat({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    const VnListType& list = *flat.list;
    const struct
    {
        const char* text;
        int32_t code;
    } reads[] = {{"", kEmpty}, {"?", kError}, {"-1", kError}, {"3", kError},
                 {"ab", kError}, {" 2 ", 2}, {"0", 0}, {"2x", kError}};
    for (const auto& c : reads) {
        SCOPED_TRACE(c.text);
        const VnValueElement element = ElementFromXml(list, QString::fromLatin1(c.text));
        EXPECT_EQ(element->Kind(), VnType::ListKind);
        EXPECT_EQ(element->ToEnumeration().code, c.code);
    }

    QDomDocument document;
    const struct
    {
        int32_t code;
        const char* text;
    } writes[] = {{0, "0"}, {2, "2"}, {kEmpty, ""}, {kError, "?"}};
    for (const auto& c : writes) {
        SCOPED_TRACE(c.code);
        const QDomElement node = list.AsDomElement(document, *list.CreateElement(c.code));
        EXPECT_EQ(node.tagName(), QStringLiteral("element"));
        EXPECT_EQ(node.text(), QString::fromLatin1(c.text));
        EXPECT_EQ(list.CreateElement(node)->ToEnumeration().code, c.code);
    }
}

TEST(VnListType, MatchesOrdinalsInArrays)
{
    FlatList flat({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    const VnListType& list = *flat.list;
    const int32_t ascending[] = {0, 1, 1, 3};
    const int32_t descending[] = {3, 2, 0};
    const int32_t withEmpty[] = {1, kEmpty, 2};
    EXPECT_EQ(list.MatchExact(list[1], ascending, 4), 1);
    EXPECT_EQ(list.MatchExact(list[2], ascending, 4), -1);
    EXPECT_EQ(list.MatchExact(VnValue(), withEmpty, 3), 1) << "a null value matches the empty entry";
    EXPECT_EQ(list.MatchLower(list[2], ascending, 4), 2);
    EXPECT_EQ(list.MatchLower(list[1], ascending, 4), 2);
    EXPECT_EQ(list.MatchLower(list[-1], ascending, 4), -1);
    EXPECT_EQ(list.MatchUpper(list[1], descending, 3), 1);
    EXPECT_EQ(list.MatchUpper(list[3], descending, 3), 0);
}

TEST(VnListType, RelationsAndOrdinalMaps)
{
    FlatList a({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    FlatList b({QStringLiteral("x"), QStringLiteral("y")});
    const VnListType& list = *a.list;
    const VnListType& other = *b.list;
    EXPECT_TRUE(list.IsEqual(list, false, false));
    EXPECT_FALSE(list.IsEqual(other, false, false));
    EXPECT_NE(list.IsLess(other), other.IsLess(list));
    EXPECT_TRUE(list.FitsIn(list));
    EXPECT_FALSE(list.FitsIn(other));
    EXPECT_FALSE(list.FitsCoarserIn(*VnIntegerType::Instance()));
    EXPECT_EQ((list | other).get(), &list);
    EXPECT_EQ(list.UnionWith(other).get(), &list);
    EXPECT_EQ((list & other).get(), &other);
    EXPECT_EQ(list.IntersectionWith(other).get(), &list);

    QVector<int> map;
    list.ElementOrdinalMap(other, map);
    EXPECT_EQ(map, (QVector<int>{0, 1, -1}));
    other.ElementOrdinalMap(list, map);
    EXPECT_EQ(map, (QVector<int>{0, 1}));
}

namespace {

// leaves a0 a1 | b0, under groups A and B, and for the nested case a group T above both.
struct Hierarchy
{
    Hierarchy() : owner(QStringLiteral("Places"))
    {
        list = new VnElementListType(0, &owner);
    }

    Leaf* AddLeaf(const QString& name, VnNamedObject* parent, int level)
    {
        leaves.push_back(std::make_unique<Leaf>(name, &calls));
        leaves.back()->SetParent(parent);
        leaves.back()->SetLevel(level);
        return leaves.back().get();
    }

    Group* AddGroup(const QString& name, VnNamedObject* parent)
    {
        groups.push_back(std::make_unique<Group>(name, &calls));
        groups.back()->SetParent(parent);
        return groups.back().get();
    }

    // A list of the leaves made so far, each in its slot.
    void Fill()
    {
        list = new VnElementListType(static_cast<int>(leaves.size()), &owner);
        for (size_t i = 0; i < leaves.size(); ++i)
            leaves[i]->Enter(*list, static_cast<int>(i));
    }

    Calls calls;
    ListNamedType owner;
    std::vector<std::unique_ptr<Group>> groups;
    std::vector<std::unique_ptr<Leaf>> leaves;
    VnPtr<VnElementListType> list;
};

}  // namespace

TEST(VnListType, FlatListBuildsNoLevels)
{
    FlatList flat({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    flat.list->Build();
    EXPECT_TRUE(flat.list->Levels().isEmpty());
    EXPECT_FALSE(flat.list->HasSubLevels());
    EXPECT_EQ(flat.list->LevelCount(), 1);
    EXPECT_EQ(flat.list->MinLevelCount(), 1);
    EXPECT_EQ(flat.list->LevelAt(0).get(), flat.list.get());
    EXPECT_TRUE(flat.list->LevelAt(1).isNull());
}

TEST(VnListType, GroupsFormLevelsAndSpanTheirLeaves)
{
    const struct
    {
        const char* name;
        bool lastLeafInGroup;  // leaf 2 in group H, else directly under the list
        int levelSize, gFirst, gCount;
        int minLevelCount;
    } cases[] = {
        {"two groups", true, 2, 0, 2, 2},
        {"trailing leaf at level 0", false, 1, 0, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hierarchy h;
        Group* g = h.AddGroup(QStringLiteral("G"), &h.owner);
        Group* hGroup = h.AddGroup(QStringLiteral("H"), &h.owner);
        h.AddLeaf(QStringLiteral("g0"), g, 1);
        h.AddLeaf(QStringLiteral("g1"), g, 1);
        if (c.lastLeafInGroup)
            h.AddLeaf(QStringLiteral("h0"), hGroup, 1);
        else
            h.AddLeaf(QStringLiteral("x"), &h.owner, 0);
        h.Fill();
        h.list->Build();

        ASSERT_EQ(h.list->Levels().size(), 1);
        const VnPtr<VnLevelInListType> level = h.list->Levels()[0];
        EXPECT_EQ(level->Cardinality(), c.levelSize);
        EXPECT_EQ(level->ElementObjectAt(0), g);
        EXPECT_EQ(level->List(), h.list.get());
        EXPECT_EQ(level->LevelIndex(), 0);
        EXPECT_EQ(level->ListOwner(), &h.owner);
        EXPECT_EQ(level->TypeOwner(), nullptr);
        EXPECT_FALSE(level->HasSubLevels());
        EXPECT_EQ(g->mLevel, 0);
        EXPECT_EQ(g->mLevelOrdinal, 0);
        EXPECT_EQ(g->mList, h.list.get());
        EXPECT_EQ(g->mFirst, c.gFirst);
        EXPECT_EQ(g->mCount, c.gCount);
        if (c.lastLeafInGroup) {
            EXPECT_EQ(level->ElementObjectAt(1), hGroup);
            EXPECT_EQ(hGroup->mLevelOrdinal, 1);
            EXPECT_EQ(hGroup->mFirst, 2);
            EXPECT_EQ(hGroup->mCount, 1);
        } else {
            EXPECT_EQ(hGroup->mCount, -1) << "a group without leaves is not on a level";
        }

        EXPECT_TRUE(h.list->HasSubLevels());
        EXPECT_EQ(h.list->LevelCount(), 2);
        EXPECT_EQ(h.list->MinLevelCount(), c.minLevelCount);
        EXPECT_EQ(h.list->LevelAt(0).get(), level.get());
        EXPECT_EQ(h.list->CreateLevelType(1).get(), h.list.get());
        EXPECT_TRUE(h.list->LevelAt(2).isNull());
        EXPECT_EQ(level->LevelAt(1).get(), h.list.get()) << "a level forwards to its list";
        EXPECT_EQ(level->PrincipalType().get(), h.list.get());
        EXPECT_EQ(level->LevelCount(), 1);

        // Level values are values of the level, not of the list.
        EXPECT_EQ(EnumerationCodeOf((*level)[1]), 1);
        EXPECT_EQ((*level)[1]->Type(), level.get());
        EXPECT_EQ(level->Contains(VnEnumeration(c.levelSize)), false);
    }
}

TEST(VnListType, NestedGroupsFormOneLevelPerDepth)
{
    Hierarchy h;
    Group* top = h.AddGroup(QStringLiteral("T"), &h.owner);
    Group* a = h.AddGroup(QStringLiteral("A"), top);
    Group* b = h.AddGroup(QStringLiteral("B"), top);
    Group* c = h.AddGroup(QStringLiteral("C"), &h.owner);
    h.AddLeaf(QStringLiteral("a0"), a, 2);
    h.AddLeaf(QStringLiteral("b0"), b, 2);
    h.AddLeaf(QStringLiteral("b1"), b, 2);
    h.AddLeaf(QStringLiteral("c0"), c, 1);
    h.Fill();
    h.list->Build();

    ASSERT_EQ(h.list->Levels().size(), 2);
    const VnLevelInListType& top0 = *h.list->Levels()[0];
    const VnLevelInListType& mid1 = *h.list->Levels()[1];
    EXPECT_EQ(top0.ElementObjects(), (QVector<VnNamedObject*>{top, c}));
    EXPECT_EQ(mid1.ElementObjects(), (QVector<VnNamedObject*>{a, b}));
    EXPECT_TRUE(mid1.HasSubLevels());
    EXPECT_EQ(mid1.MinLevelCount(), 2);
    EXPECT_EQ(h.list->LevelCount(), 3);
    EXPECT_EQ(h.list->MinLevelCount(), 2);
    const struct
    {
        const Group* group;
        int level, ordinal, first, count;
    } expected[] = {{top, 0, 0, 0, 3}, {c, 0, 1, 3, 1}, {a, 1, 0, 0, 1}, {b, 1, 1, 1, 3}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.group->DebugName().toStdString());
        EXPECT_EQ(e.group->mLevel, e.level);
        EXPECT_EQ(e.group->mLevelOrdinal, e.ordinal);
        EXPECT_EQ(e.group->mFirst, e.first);
        // A group runs to the first leaf of the next group on its level, or to the end.
        EXPECT_EQ(e.group->mCount, e.count);
    }
}

TEST(VnListType, RebuildKeepsUnchangedLevelsOnlyInAContext)
{
    class Context : public VnSerializable
    {
    };
    for (const bool inContext : {false, true}) {
        SCOPED_TRACE(inContext);
        Hierarchy h;
        Group* g = h.AddGroup(QStringLiteral("G"), &h.owner);
        h.AddLeaf(QStringLiteral("g0"), g, 1);
        h.AddLeaf(QStringLiteral("g1"), g, 1);
        h.Fill();
        h.list->Build();
        const VnPtr<VnLevelInListType> before = h.list->Levels()[0];

        Context context;
        VnSerializable* previous = inContext ? VnSerializable::SetCurrentContext(&context) : nullptr;
        h.list->Build();
        const bool kept = h.list->Levels()[0].get() == before.get();
        if (inContext)
            VnSerializable::SetCurrentContext(previous);
        EXPECT_EQ(kept, inContext);

        // A changed level is replaced even in a context.
        h.leaves[1]->SetParent(h.AddGroup(QStringLiteral("K"), &h.owner));
        VnSerializable::SetCurrentContext(inContext ? &context : nullptr);
        h.list->Build();
        VnSerializable::SetCurrentContext(previous);
        EXPECT_NE(h.list->Levels()[0].get(), before.get());
        EXPECT_EQ(h.list->Levels()[0]->Cardinality(), 2);
    }
    EXPECT_EQ(VnSerializable::CurrentContext(), nullptr);
}

TEST(VnListType, MinLevelCountReportsANullLeaf)
{
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { messages.append(text); });
    ListNamedType owner(QStringLiteral("Regions"), 42);
    const VnPtr<VnElementListType> list(new VnElementListType(3, &owner));
    Leaf deep(QStringLiteral("deep"));
    deep.SetLevel(2);
    list->SetElementAt(0, &deep);
    list->SetElementAt(2, &deep);
    const int count = list->MinLevelCount();
    qInstallMessageHandler(previous);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Leaf with zero-based ordinal number 1 is NULL in list \"Regions\" with object id 42"));
}

TEST(VnListType, EnlargedAndDeletedCopies)
{
    Hierarchy h;
    Group* g = h.AddGroup(QStringLiteral("G"), &h.owner);
    Group* k = h.AddGroup(QStringLiteral("K"), &h.owner);
    Leaf* l0 = h.AddLeaf(QStringLiteral("l0"), g, 1);
    Leaf* l1 = h.AddLeaf(QStringLiteral("l1"), k, 1);
    h.Fill();
    h.list->Build();
    const VnObjectListType objects(2, &h.owner);

    const VnPtr<VnType> enlarged = h.list->CreateEnlarged(1, 2);
    const auto* grown = dynamic_cast<const VnElementListType*>(enlarged.get());
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->ElementObjects(), (QVector<VnNamedObject*>{l0, nullptr, nullptr, l1}));
    EXPECT_TRUE(grown->Levels().isEmpty());
    EXPECT_EQ(grown->ListOwner(), &h.owner);
    EXPECT_EQ(h.list->Cardinality(), 2) << "the list itself is unchanged";

    const VnPtr<VnType> deleted = h.list->CreateDeleted(0, 1);
    EXPECT_EQ(static_cast<const VnListType&>(*deleted).ElementObjects(), (QVector<VnNamedObject*>{l1}));

    const VnPtr<VnType> fromObjects = objects.CreateEnlarged(0, 1);
    EXPECT_TRUE(fromObjects->IsElementList()) << "an object list's copy is an element list";
    EXPECT_EQ(fromObjects->Cardinality(), 3);

    const VnPtr<VnType> level = h.list->Levels()[0]->CreateDeleted(1, 1);
    const auto* shrunk = dynamic_cast<const VnLevelInListType*>(level.get());
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(shrunk->ElementObjects(), (QVector<VnNamedObject*>{g}));
    EXPECT_EQ(shrunk->List(), h.list.get());
    EXPECT_EQ(shrunk->LevelIndex(), 0);
    EXPECT_EQ(shrunk->ListOwner(), &h.owner);
}

// The levels refer to their list without holding it: a level kept by a value, or an edited
// copy of one, must not reach a list that is gone.
TEST(VnListType, LevelOutlivesItsList)
{
    Hierarchy h;
    Group* g = h.AddGroup(QStringLiteral("G"), &h.owner);
    h.AddLeaf(QStringLiteral("g0"), g, 1);
    h.AddLeaf(QStringLiteral("g1"), g, 1);
    h.Fill();
    h.list->Build();
    const VnValue levelValue = (*h.list->Levels()[0])[0];
    const VnPtr<VnLevelInListType> level(const_cast<VnLevelInListType*>(
        static_cast<const VnLevelInListType*>(levelValue->Type())));
    const VnPtr<VnType> copy = level->CreateEnlarged(1, 1);

    // An edit makes a new list; the old one goes with its last handle.
    const VnPtr<VnType> edited = h.list->CreateEnlarged(2, 1);
    h.list = nullptr;

    const VnLevelInListType* survivors[] = {level.get(), static_cast<const VnLevelInListType*>(copy.get())};
    for (const VnLevelInListType* l : survivors) {
        EXPECT_EQ(l->List(), nullptr);
        EXPECT_TRUE(l->LevelAt(0).isNull());
        EXPECT_TRUE(l->CreateLevelType(1).isNull());
        EXPECT_EQ(l->PrincipalType().get(), l);
        EXPECT_EQ(l->LevelCount(), 1);
        EXPECT_EQ(l->ListOwner(), &h.owner);
        EXPECT_EQ(l->ElementObjectAt(0), g);
    }
    EXPECT_EQ(EnumerationCodeOf(levelValue), 0);
    EXPECT_EQ(edited->Cardinality(), 3);
}

TEST(VnListType, LevelGoesBeforeItsList)
{
    Hierarchy h;
    Group* g = h.AddGroup(QStringLiteral("G"), &h.owner);
    h.AddLeaf(QStringLiteral("g0"), g, 1);
    h.Fill();
    h.list->Build();
    {
        const VnPtr<VnType> copy = h.list->Levels()[0]->CreateEnlarged(0, 1);
        EXPECT_EQ(static_cast<const VnLevelInListType&>(*copy).List(), h.list.get());
    }
    h.list->ClearLevels();
    EXPECT_TRUE(h.list->Levels().isEmpty());
    EXPECT_FALSE(h.list->HasSubLevels());
    h.list = nullptr;  // must not touch the levels that went first
}

TEST(VnListType, DeleteElementsAsksLeavesAndGroups)
{
    {
        Calls calls;
        FlatList flat({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, &calls);
        flat.list->SetElementAt(1, nullptr);
        flat.list->DeleteElements();
        EXPECT_EQ(calls.log, (QStringList{QStringLiteral("unused a"), QStringLiteral("leave a"),
                                          QStringLiteral("unused c"), QStringLiteral("leave c")}));
        EXPECT_EQ(flat.list->ElementObjects(), (QVector<VnNamedObject*>{nullptr, nullptr, nullptr}));
    }
    {
        Hierarchy h;
        Group* top = h.AddGroup(QStringLiteral("T"), &h.owner);
        Group* a = h.AddGroup(QStringLiteral("A"), top);
        Group* b = h.AddGroup(QStringLiteral("B"), top);
        h.AddLeaf(QStringLiteral("a0"), a, 2);
        h.AddLeaf(QStringLiteral("b0"), b, 2);
        const VnPtr<VnObjectListType> objects(new VnObjectListType(2, &h.owner));
        for (int i = 0; i < 2; ++i)
            h.leaves[i]->Enter(*objects, i);
        objects->Build();
        objects->DeleteElements();
        EXPECT_EQ(h.calls.log, (QStringList{QStringLiteral("leave b0"), QStringLiteral("leave a0"),
                                            QStringLiteral("leave B"), QStringLiteral("leave A"),
                                            QStringLiteral("leave T")}));
        EXPECT_EQ(objects->ElementObjects(), (QVector<VnNamedObject*>{nullptr, nullptr}));
    }
}
