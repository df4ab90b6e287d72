#include "types/VnElementMatcher.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnToken.h"
#include "types/VnElementListType.h"
#include "types/VnGroupTree.h"
#include "types/VnIntegerType.h"
#include "types/VnLevelInListType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "types/VnObjectListBuilder.h"
#include "types/VnTypeClient.h"
#include "types/VnTypeMap.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"
#include "vnserializable.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <vector>

namespace {

struct Candidate {
    int newPosition;
    int oldPosition;
    int bits;
};

QString Join(const QVector<int32_t>& positions)
{
    QStringList texts;
    for (const int32_t position : positions)
        texts.append(QString::number(position));
    return texts.join(QLatin1Char(' '));
}

}  // namespace

TEST(ElementMatcher, MatchPairsPositionsByQuality)
{
    const struct {
        const char* name;
        int newCount;
        std::vector<Candidate> candidates;  // in the order added
        bool matching;
        const char* oldToNew;
        const char* newToOld;
    } cases[] = {
        {"every element kept", 3, {{0, 0, 3}, {1, 1, 3}, {2, 2, 3}}, true, "0 1 2", "0 1 2"},
        {"second element renamed", 3, {{0, 0, 3}, {2, 2, 3}}, true, "0 -1 2", "0 -1 2"},
        {"last moved to the front", 3, {{0, 2, 3}, {1, 0, 3}, {2, 1, 3}}, true, "1 2 0", "2 0 1"},
        {"one inserted, one gone", 3, {{0, 0, 3}, {2, 1, 3}}, true, "0 2", "0 -1 1"},
        {"two new positions name one element", 2, {{0, 0, 3}, {1, 0, 3}}, true, "0", "0 -1"},
        {"the first link of the old element decides", 2, {{1, 0, 3}, {0, 0, 3}}, true, "1", "-1 0"},
        {"a better link wins over an earlier one", 2, {{0, 0, 1}, {1, 0, 3}}, true, "1", "-1 0"},
        {"a committed new position is lost to other old positions", 2, {{0, 0, 2}, {0, 1, 3}, {1, 0, 1}}, true,
         "1 0", "1 0"},
        {"equal quality: the earlier old position wins", 1, {{0, 1, 3}, {0, 0, 3}}, true, "0 -1", "0"},
        {"quality 0 still pairs", 2, {{1, 0, 0}, {0, 1, 0}}, true, "1 0", "1 0"},
        {"flag bits beyond the two are ignored", 2, {{0, 0, 4 | 1}, {1, 0, 2}}, true, "1", "-1 0"},
        {"matching disabled: each position takes its first candidate", 2, {{0, 0, 1}, {1, 0, 3}, {1, 1, 3}},
         false, "0 1", "0 0"},
        {"no candidates", 2, {}, true, "", "-1 -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VnElementMatcher matcher(c.matching);
        for (int a = 0; a < c.newCount; ++a)
            matcher.AddNewPosition(a, VnTokenRef());
        for (const Candidate& candidate : c.candidates)
            matcher.AddCandidate(VnTokenRef(), candidate.newPosition, candidate.oldPosition, nullptr, candidate.bits);
        QVector<int32_t> oldToNew;
        QVector<int32_t> newToOld;
        matcher.Match(oldToNew, newToOld);
        EXPECT_EQ(Join(oldToNew), QLatin1String(c.oldToNew));
        EXPECT_EQ(Join(newToOld), QLatin1String(c.newToOld));
    }
}

TEST(ElementMatcher, VectorsCoverTheCallersLengthAndEveryEntry)
{
    VnElementMatcher matcher;
    matcher.AddCandidate(VnTokenRef(), 1, 0, nullptr, VnElementMatcher::BothBits);
    // Stale contents are overwritten; a longer vector keeps its length.
    QVector<int32_t> oldToNew{7, 7, 7, 7};
    QVector<int32_t> newToOld{7};
    matcher.Match(oldToNew, newToOld);
    EXPECT_EQ(Join(oldToNew), QStringLiteral("1 -1 -1 -1"));
    EXPECT_EQ(Join(newToOld), QStringLiteral("-1 0"));
}

TEST(ElementMatcher, MapSortedPositions)
{
    const struct {
        QVector<int32_t> a;
        QVector<int32_t> sorted;
        QVector<int32_t> out;
        QVector<int32_t> expected;
    } cases[] = {
        {{5, 1, 9}, {1, 3, 5, 7}, {-1, -1, -1}, {2, 0, -1}},
        {{4}, {1, 3, 5}, {8}, {8}},          // not found: left as it was
        {{3, 3}, {3}, {}, {0, 0}},           // a short out vector grows
        {{}, {1, 2}, {6, 6}, {6, 6}},
        {{2}, {}, {-1}, {-1}},
    };
    for (const auto& c : cases) {
        QVector<int32_t> out = c.out;
        VnElementMatcher::MapSortedPositions(c.a, c.sorted, out);
        EXPECT_EQ(out, c.expected) << Join(c.a).toStdString();
    }
}

namespace {

const VnLocaleInfo* EnglishLocale()
{
    return VnNamedObject::LocaleByName(QStringLiteral("en"));
}

// EnglishLocale names, the i-th in form i.
VnNameList NamesOf(std::initializer_list<const char*> texts)
{
    VnNameList names;
    for (const char* text : texts)
        names.append(VnNameEntry(EnglishLocale(), QString::fromLatin1(text), names.size()));
    return names;
}

// The list "letters" of the elements a, b and c under the named type.
class MatcherTest : public ::testing::Test
{
protected:
    MatcherTest() : manager(&model)
    {
        for (const char* name : {"a", "b", "c"}) {
            elements.push_back(std::make_unique<VnNamedElement>(&letters, VnNamedElement::NoOrdinal, 0, -1));
            elements.back()->SetName(QStringLiteral("en"), QString::fromLatin1(name));
        }
        list = new VnElementListType(3, &letters);
        for (int i = 0; i < 3; ++i)
            list->SetElementAt(i, elements[i].get());
    }

    VnNamedElement* Element(int i) { return elements[i].get(); }
    static VnTokenRef NameToken(VnNamedObject* object) { return VnTokenRef(0, new VnToken::RToken(object, false)); }
    static VnTokenRef NewNameToken(const VnNameList& names) { return VnTokenRef(0, new VnToken::RToken(names)); }

    VnModel model;
    VnUndoManager manager;
    RootObject root{&model};
    VnNamedType letters{&root, 0};
    std::vector<std::unique_ptr<VnNamedElement>> elements;
    VnPtr<VnElementListType> list;
};

}  // namespace

TEST_F(MatcherTest, NewEntriesTakeTheTokenOnlyWhenAppended)
{
    const VnTokenRef first(0, new VnToken::RToken(QStringLiteral("first"), VnToken::RToken::TextKind));
    const VnTokenRef second(0, new VnToken::RToken(QStringLiteral("second"), VnToken::RToken::TextKind));
    VnNamedObject* const element = Element(1);

    VnElementMatcher matcher;
    matcher.AddCandidate(first, 2, 3, element, 3);
    EXPECT_EQ(matcher.NewCount(), 3);
    EXPECT_EQ(matcher.OldCount(), 4);
    EXPECT_EQ(matcher.NewToken(0).Kind(), 0) << "entries grown on the way carry no token";
    EXPECT_EQ(matcher.NewToken(2).Record().Text(), QStringLiteral("first"));
    EXPECT_EQ(matcher.OldElement(3), element);
    EXPECT_EQ(matcher.OldElement(0), nullptr);

    // Entry 2 exists: a further candidate or position there keeps its token.
    matcher.AddCandidate(second, 2, 0, nullptr, 3);
    matcher.AddNewPosition(2, second);
    EXPECT_EQ(matcher.NewToken(2).Record().Text(), QStringLiteral("first"));
    matcher.AddNewPosition(3, second);
    EXPECT_EQ(matcher.NewCount(), 4);
    EXPECT_EQ(matcher.NewToken(3).Record().Text(), QStringLiteral("second"));
    // Nothing is recorded for negative positions.
    matcher.AddCandidate(first, -1, 0, nullptr, 3);
    matcher.AddNewPosition(-1, first);
    EXPECT_EQ(matcher.NewCount(), 4);
}

TEST_F(MatcherTest, NewNameTokensCarryTheirNamesPerLocale)
{
    const VnLocaleInfo* german = VnNamedObject::LocaleByName(QStringLiteral("de"));
    const VnNameList names{VnNameEntry(EnglishLocale(), QStringLiteral("x"), 0), VnNameEntry(EnglishLocale(), QStringLiteral("xs"), 3),
                           VnNameEntry(german, QStringLiteral("ix"), 1), VnNameEntry(nullptr, QStringLiteral("X_1"), 4)};
    const VnNameList read = NewNameToken(names).Record().NewNames(model.SymbolTable());
    ASSERT_EQ(read.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(read[i].Locale(), names[i].Locale()) << i;
        EXPECT_EQ(read[i].Text(), names[i].Text()) << i;
        EXPECT_EQ(read[i].Form(), names[i].Form()) << i;
    }
    // A name text without forms is one name in its configuration; other tokens carry none.
    const VnToken::RToken plain(QStringLiteral("y"), EnglishLocale(), false, false);
    const VnNameList plainNames = plain.NewNames(model.SymbolTable());
    ASSERT_EQ(plainNames.size(), 1);
    EXPECT_EQ(plainNames[0].Text(), QStringLiteral("y"));
    EXPECT_EQ(plainNames[0].Locale(), EnglishLocale());
    EXPECT_TRUE(NewNameToken(VnNameList()).Record().NewNames(model.SymbolTable()).isEmpty());
    EXPECT_TRUE(NameToken(Element(0)).Record().NewNames(model.SymbolTable()).isEmpty());
}

TEST_F(MatcherTest, KeepsPositionsWhenOnlyNamesChangeInPlace)
{
    // Each new position: an old position it may be (-1: none) and its token: 'n' a name token
    // of that element, a text a new-name token carrying that name.
    struct Position {
        int oldPosition;
        const char* token;
    };
    const struct {
        const char* name;
        std::vector<Position> positions;
        bool keeps;
    } cases[] = {
        {"same text", {{0, "n"}, {1, "n"}, {2, "n"}}, false},
        {"second element renamed", {{0, "n"}, {-1, "x"}, {2, "n"}}, true},
        {"first element renamed", {{-1, "x"}, {1, "n"}, {2, "n"}}, true},
        {"new names at a kept position", {{0, "n"}, {1, "x"}, {2, "n"}}, true},
        {"the same names written anew", {{0, "a"}, {1, "B"}, {2, "n"}}, false},
        {"element appended", {{0, "n"}, {1, "n"}, {2, "n"}, {-1, "d"}}, true},
        {"last element gone", {{0, "n"}, {1, "n"}}, false},
        {"elements moved", {{2, "n"}, {0, "n"}, {1, "n"}}, false},
        {"renamed and moved", {{-1, "x"}, {2, "n"}, {1, "n"}}, false},
        {"a position without token or link", {{0, "n"}, {-1, ""}, {2, "n"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VnElementMatcher matcher;
        for (int a = 0; a < int(c.positions.size()); ++a) {
            const Position& position = c.positions[a];
            const QString text = QString::fromLatin1(position.token);
            VnTokenRef token;
            if (text == QLatin1String("n"))
                token = NameToken(Element(position.oldPosition));
            else if (!text.isEmpty())
                token = NewNameToken(NamesOf({position.token}));
            if (position.oldPosition >= 0)
                matcher.AddCandidate(token, a, position.oldPosition, Element(position.oldPosition), 3);
            else
                matcher.AddNewPosition(a, token);
        }
        QVector<int32_t> oldToNew;
        QVector<int32_t> newToOld;
        matcher.Match(oldToNew, newToOld);
        EXPECT_EQ(matcher.KeepsPositions(), c.keeps);
    }
}

TEST_F(MatcherTest, KeepsPositionsTreatsAMissingOldElementAsChanged)
{
    VnElementMatcher matcher;
    matcher.AddCandidate(NewNameToken(NamesOf({"a"})), 0, 0, nullptr, 3);
    QVector<int32_t> oldToNew;
    QVector<int32_t> newToOld;
    matcher.Match(oldToNew, newToOld);
    EXPECT_TRUE(matcher.KeepsPositions());
}

// The list text "a, x, c" where it was "a, b, c": every element object stays, b becomes x.
TEST_F(MatcherTest, RenamingTheSecondElementKeepsEveryElementObject)
{
    VnElementMatcher matcher;
    matcher.AddCandidate(NameToken(Element(0)), 0, 0, Element(0), 3);
    matcher.AddNewPosition(1, NewNameToken(NamesOf({"x"})));
    matcher.AddCandidate(NameToken(Element(2)), 2, 2, Element(2), 3);
    QVector<int32_t> oldToNew;
    QVector<int32_t> newToOld;
    matcher.Match(oldToNew, newToOld);
    ASSERT_TRUE(matcher.KeepsPositions());

    QSet<VnNamedObject*> changed;
    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        matcher.ApplyNewNames(*list, changed);
    }
    EXPECT_EQ(changed, QSet<VnNamedObject*>{Element(1)});
    EXPECT_EQ(list->ElementObjectAt(1), Element(1));
    EXPECT_EQ(Element(0)->Name(QStringLiteral("en")), QStringLiteral("a"));
    EXPECT_EQ(Element(1)->Name(QStringLiteral("en")), QStringLiteral("x"));
    EXPECT_EQ(Element(2)->Name(QStringLiteral("en")), QStringLiteral("c"));

    // One undoable step puts the old name back.
    EXPECT_EQ(manager.UndoCount(), 1);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Element(1)->Name(QStringLiteral("en")), QStringLiteral("b"));
}

TEST_F(MatcherTest, ApplyNewNamesSkipsPositionsOutsideTheListAndOtherTokens)
{
    VnElementMatcher matcher;
    matcher.AddNewPosition(0, NameToken(Element(2)));
    matcher.AddNewPosition(1, NewNameToken(NamesOf({"b"})));
    matcher.AddNewPosition(2, NewNameToken(NamesOf({"z"})));
    matcher.AddNewPosition(3, NewNameToken(NamesOf({"beyond"})));
    QSet<VnNamedObject*> changed;
    VnDoTransaction::CurrentOrOwn transaction(&model);
    matcher.ApplyNewNames(*list, changed);
    // Position 0 is no new-name token; position 1 brings the name it has.
    EXPECT_EQ(changed, QSet<VnNamedObject*>{Element(2)});
    EXPECT_EQ(Element(0)->Name(QStringLiteral("en")), QStringLiteral("a"));
    EXPECT_EQ(Element(2)->Name(QStringLiteral("en")), QStringLiteral("z"));
}

TEST_F(MatcherTest, RenameIfChanged)
{
    const struct {
        const char* name;
        VnNameList names;
        bool changes;
    } cases[] = {
        {"same name", NamesOf({"a"}), false},
        {"same name in other case", NamesOf({"A"}), false},
        {"another name", NamesOf({"q"}), true},
        {"a short name more", NamesOf({"a", "al"}), true},
        {"no names", VnNameList(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSet<VnNamedObject*> changed;
        {
            VnDoTransaction::CurrentOrOwn transaction(&model);
            VnElementMatcher::RenameIfChanged(Element(0), c.names, changed);
        }
        EXPECT_EQ(changed.contains(Element(0)), c.changes);
        EXPECT_EQ(manager.UndoCount(), c.changes ? 1 : 0);
        if (c.changes) {
            EXPECT_EQ(Element(0)->Names().size(), c.names.size());
            ASSERT_TRUE(manager.Undo());
        }
        EXPECT_EQ(Element(0)->Names().size(), 1);
        EXPECT_EQ(Element(0)->Name(QStringLiteral("en")), QStringLiteral("a"));
    }
}

TEST_F(MatcherTest, ReparentIfChanged)
{
    VnNamedType group(&letters, 0);
    QSet<VnNamedObject*> changed;
    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        VnElementMatcher::ReparentIfChanged(Element(0), &letters, changed);
    }
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(manager.UndoCount(), 0);

    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        VnElementMatcher::ReparentIfChanged(Element(0), &group, changed);
    }
    EXPECT_EQ(changed, QSet<VnNamedObject*>{Element(0)});
    EXPECT_EQ(Element(0)->Parent(), &group);
    EXPECT_TRUE(group.Children().contains(Element(0)));
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Element(0)->Parent(), &letters);
}

namespace {

// Writes down what a type map tells it.
class MatchRecordingClient : public VnTypeClient
{
public:
    const VnType* Type(void*, const QVector<int>&, const QVector<int>&) override { return nullptr; }
    bool FollowsWholeLists() const override { return true; }
    void InsertElements(void*, int start, int count, bool, int, const QByteArray&) override
    {
        calls.append(QStringLiteral("Insert %1 %2").arg(start).arg(count));
    }
    void MoveElements(void*, int start, int source, int count) override
    {
        calls.append(QStringLiteral("Move %1 %2 %3").arg(start).arg(source).arg(count));
    }
    void DeleteElements(void*, int start, int count) override
    {
        calls.append(QStringLiteral("Delete %1 %2").arg(start).arg(count));
    }
    void ResetElements(void*, int start, int count) override
    {
        calls.append(QStringLiteral("Reset %1 %2").arg(start).arg(count));
    }
    void TypeChanged(void*) override { calls.append(QStringLiteral("Changed")); }
    void BeginTypeReplacement(void*, const VnType* oldType, const VnType* newType) override
    {
        calls.append(QStringLiteral("Begin"));
        replaced.append({oldType, VnConstPtr<VnType>(newType)});
    }
    void TypeReplaced(void*, const VnType* oldType, const VnType* newType, int offset, int count) override
    {
        calls.append(QStringLiteral("Replaced %1 %2").arg(offset).arg(count));
        if (replaced.isEmpty() || replaced.last().first != oldType)
            replaced.append({oldType, VnConstPtr<VnType>(newType)});
    }

    QStringList calls;
    QVector<QPair<const VnType*, VnConstPtr<VnType>>> replaced;
};

// A group of the list: a named type under the list's named type that records its refreshes.
class MatcherGroup : public VnNamedType
{
public:
    MatcherGroup(VnNamedObject* parent, QStringList* log, const QString& name) : VnNamedType(parent, 0), mSink(this, log, name) {}

private:
    class Sink : public VnNamedObjectSink
    {
    public:
        Sink(VnNamedObject* object, QStringList* log, const QString& name)
            : VnNamedObjectSink(object), mLog(log), mName(name)
        {
        }
        void ObjectDestroyed() override { Detach(); }
        void PropertiesChanged(bool refreshed) override
        {
            mLog->append(mName + (refreshed ? QStringLiteral(" refreshed") : QStringLiteral(" changed")));
        }

    private:
        QStringList* mLog;
        QString mName;
    };
    Sink mSink;
};

// An object of an object list standing for a group: no named type, no type of its own.
class ListObject : public VnNamedObject
{
public:
    explicit ListObject(VnModel* model) : VnNamedObject(model, 0, -1, 0) { WhenCreated(); }
    ~ListObject() override { WhenDestroyed(); }
    int Kind() const override { return SubmodelKind; }
};

const VnListSubrangeType* SubrangeOf(const VnNamedType& type)
{
    return type.CompiledType() ? type.CompiledType()->CastToListSubrange() : nullptr;
}

}  // namespace

TEST_F(MatcherTest, ClosingAGroupKeepsATypeThatCoversItsPositions)
{
    QStringList log;
    ListObject object(&model);
    const struct {
        const char* name;
        bool namedType;
        int typeStart, typeCount;  // the group's compiled type; count -1: none
        int first, last;
        bool rebuild;
    } cases[] = {
        {"covers the positions", true, 1, 2, 1, 2, false},
        {"starts elsewhere", true, 0, 2, 1, 2, true},
        {"other length", true, 1, 1, 1, 2, true},
        {"no compiled type", true, 0, -1, 1, 2, true},
        {"not a named type", false, 0, -1, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MatcherGroup group(&letters, &log, QStringLiteral("g"));
        if (c.typeCount >= 0)
            group.SetListType(VnPtr<VnType>(new VnListSubrangeType(list.get(), c.typeStart, c.typeCount, &group)).get());
        VnGroupTree tree;
        VnNamedObject* groupObject = c.namedType ? static_cast<VnNamedObject*>(&group) : &object;
        VnGroupTree::Node* node = tree.OpenGroup(tree.Root(), groupObject, c.first);
        EXPECT_FALSE(tree.RebuildNeeded());
        tree.CloseGroup(node, c.last);
        EXPECT_EQ(node->last, c.last);
        EXPECT_EQ(node->rebuild, c.rebuild);
        EXPECT_EQ(tree.RebuildNeeded(), c.rebuild);
    }
}

TEST_F(MatcherTest, GroupSubrangesAreBuiltParentsFirst)
{
    // a b c | d e: group g1 spans 0-2 with g2 (1-2) inside it, g3 spans 3-4.
    QStringList log;
    MatcherGroup g1(&letters, &log, QStringLiteral("g1"));
    MatcherGroup g2(&g1, &log, QStringLiteral("g2"));
    MatcherGroup g3(&letters, &log, QStringLiteral("g3"));
    const VnPtr<VnElementListType> wide(new VnElementListType(5, &letters));
    // g1 already has the subrange it will get again; g3 has none yet.
    g1.SetListType(VnPtr<VnType>(new VnListSubrangeType(wide.get(), 0, 3, &g1)).get());
    const VnType* g1Before = g1.CompiledType();

    VnGroupTree tree;
    VnGroupTree::Node* n1 = tree.OpenGroup(tree.Root(), &g1, 0);
    VnGroupTree::Node* n2 = tree.OpenGroup(n1, &g2, 1);
    tree.CloseGroup(n2, 2);
    tree.CloseGroup(n1, 2);
    VnGroupTree::Node* n3 = tree.OpenGroup(tree.Root(), &g3, 3);
    tree.CloseGroup(n3, 4);
    EXPECT_EQ(tree.Root()->firstChild, n1);
    EXPECT_EQ(n1->nextSibling, n3);
    EXPECT_EQ(n1->firstChild, n2);
    EXPECT_FALSE(n1->rebuild);
    EXPECT_TRUE(n2->rebuild);
    EXPECT_TRUE(tree.RebuildNeeded());

    tree.BuildSubranges(*wide);
    EXPECT_EQ(log, (QStringList{"g1 refreshed", "g2 refreshed", "g3 refreshed"}));
    const struct {
        const MatcherGroup* group;
        int start, count;
    } expected[] = {{&g1, 0, 3}, {&g2, 1, 2}, {&g3, 3, 2}};
    for (const auto& e : expected) {
        const VnListSubrangeType* subrange = SubrangeOf(*e.group);
        ASSERT_NE(subrange, nullptr);
        EXPECT_EQ(subrange->List(), wide.get());
        EXPECT_EQ(subrange->Start(), e.start);
        EXPECT_EQ(subrange->Count(), e.count);
        EXPECT_EQ(subrange->TypeOwner(), e.group);
    }
    // A group whose type is the same type keeps its type object.
    EXPECT_EQ(g1.CompiledType(), g1Before);
}

TEST_F(MatcherTest, SetSubrangeStartsDependantsAfreshOnlyWhileReading)
{
    QStringList log;
    MatchRecordingClient client;
    model.RegisterTypeClient(&client, nullptr);
    const struct {
        const char* name;
        bool reading;
        int currentStart, currentCount;  // -1: no current type
        int start, end;
        const char* calls;
    } cases[] = {
        {"not reading", false, 0, 2, 1, 3, ""},
        {"reading, other elements", true, 0, 2, 1, 3, "Begin|Replaced 0 -1"},
        {"reading, other length", true, 1, 1, 1, 3, "Begin|Insert 1 1|Replaced 0 -1"},
        {"reading, same elements", true, 1, 2, 1, 3, ""},
        {"reading, no current type", true, 0, -1, 0, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client.calls.clear();
        client.replaced.clear();
        MatcherGroup group(&letters, &log, QStringLiteral("g"));
        if (c.currentCount >= 0)
            group.SetListType(VnPtr<VnType>(new VnListSubrangeType(list.get(), c.currentStart, c.currentCount, &group)).get());
        const VnConstPtr<VnType> current(group.CompiledType());
        VnSerializable* const previous = VnSerializable::SetCurrentContext(c.reading ? &root : nullptr);
        VnGroupTree::SetSubrange(&group, *list, c.start, c.end);
        VnSerializable::SetCurrentContext(previous);

        EXPECT_EQ(client.calls.join(QLatin1Char('|')), QLatin1String(c.calls));
        const VnListSubrangeType* subrange = SubrangeOf(group);
        ASSERT_NE(subrange, nullptr);
        EXPECT_EQ(subrange->Start(), c.start);
        EXPECT_EQ(subrange->Count(), c.end - c.start);
        if (!client.replaced.isEmpty()) {
            EXPECT_EQ(client.replaced[0].first, current.get());
            EXPECT_EQ(client.replaced[0].second.get(), group.CompiledType());
            EXPECT_EQ(subrange->TypeOwner(), nullptr);
        }
    }
    model.UnregisterTypeClient(&client, nullptr);
}

namespace {

// An object list of two levels of groups: t over a (leaves a0 a1) and b (leaf b0).
struct TwoLevelList
{
    TwoLevelList(VnNamedType* owner) : t(owner, 0), a(&t, 0), b(&t, 0)
    {
        AddLeaf(&a);
        AddLeaf(&a);
        AddLeaf(&b);
        list = new VnElementListType(int(leaves.size()), owner);
        for (int i = 0; i < int(leaves.size()); ++i)
            list->SetElementAt(i, leaves[i].get());
        list->Build();
    }
    void AddLeaf(VnNamedObject* group)
    {
        leaves.push_back(std::make_unique<VnNamedElement>(group, VnNamedElement::NoOrdinal, 0, -1));
        leaves.back()->SetLevel(2);
    }

    VnNamedType t;
    VnNamedType a;
    VnNamedType b;
    std::vector<std::unique_ptr<VnNamedElement>> leaves;
    VnPtr<VnElementListType> list;
};

}  // namespace

// A list compiled with one level of groups where it had two: data over the second level is
// carried to the integer range 1 to 2.
TEST_F(MatcherTest, RemovedLevelsBecomeIntegerRanges)
{
    TwoLevelList objects(&letters);
    ASSERT_EQ(objects.list->Levels().size(), 2);
    const VnLevelInListType* removed = objects.list->Levels()[1].get();
    ASSERT_EQ(removed->Cardinality(), 2);

    MatchRecordingClient client;
    model.RegisterTypeClient(&client, nullptr);
    VnGroupTree::ReplaceRemovedLevels(&model, *objects.list, 1, true);
    EXPECT_EQ(client.calls, (QStringList{"Begin", "Changed", "Replaced 0 -1"}));
    ASSERT_EQ(client.replaced.size(), 1);
    EXPECT_EQ(client.replaced[0].first, removed);
    const auto* range = dynamic_cast<const VnIntegerType*>(client.replaced[0].second.get());
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->Lower().code, 1);
    EXPECT_EQ(range->Step().code, 1);
    EXPECT_EQ(range->Cardinality(), 2);

    // Without the has-mapping byte the map only announces the replacement.
    client.calls.clear();
    client.replaced.clear();
    VnGroupTree::ReplaceRemovedLevels(&model, *objects.list, 1, false);
    EXPECT_EQ(client.calls, QStringList{"Replaced 0 -1"});

    // Keeping every level (or more) replaces nothing.
    client.calls.clear();
    VnGroupTree::ReplaceRemovedLevels(&model, *objects.list, 2, true);
    EXPECT_TRUE(client.calls.isEmpty());

    // Removing both levels carries each to a range of its own size.
    client.replaced.clear();
    VnGroupTree::ReplaceRemovedLevels(&model, *objects.list, 0, true);
    ASSERT_EQ(client.replaced.size(), 2);
    EXPECT_EQ(client.replaced[0].second->Cardinality(), 1);
    EXPECT_EQ(client.replaced[1].second->Cardinality(), 2);
    model.UnregisterTypeClient(&client, nullptr);
}

// Groups g1 (elements p, q) with g2 (element r) inside it, and g3 (element s); the new text no
// longer names g1 and g2.
TEST_F(MatcherTest, GroupsNoLongerNamedAreDissolved)
{
    VnNamedType g1(&letters, 0);
    VnNamedType g2(&g1, 0);
    VnNamedType g3(&letters, 0);
    VnNamedElement p(&g1, VnNamedElement::NoOrdinal, 0, -1);
    VnNamedElement q(&g1, VnNamedElement::NoOrdinal, 0, -1);
    VnNamedElement r(&g2, VnNamedElement::NoOrdinal, 0, -1);
    VnNamedElement s(&g3, VnNamedElement::NoOrdinal, 0, -1);

    EXPECT_FALSE(VnGroupTree::DissolveGroups(&letters, {}));
    EXPECT_EQ(manager.UndoCount(), 0);

    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        EXPECT_TRUE(VnGroupTree::DissolveGroups(&letters, {&g1, &g2}));
    }
    for (VnNamedObject* element : {&p, &q, &r})
        EXPECT_EQ(element->Parent(), &letters);
    EXPECT_EQ(s.Parent(), &g3);
    EXPECT_TRUE(g1.IsMarkedForDeletion());
    EXPECT_TRUE(g2.IsMarkedForDeletion()) << "removed with its dissolved parent";
    EXPECT_FALSE(g3.IsMarkedForDeletion());
    EXPECT_FALSE(p.IsMarkedForDeletion());
    EXPECT_FALSE(r.IsMarkedForDeletion());

    // The moves are undoable.
    while (manager.UndoCount() > 0)
        ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(p.Parent(), &g1);
    EXPECT_EQ(r.Parent(), &g2);
}

TEST_F(MatcherTest, ObjectListEntriesPerObjectAndLevel)
{
    ListObject north(&model);
    ListObject south(&model);
    ListObject x(&model);
    ListObject y(&model);
    ListObject z(&model);
    x.SetParent(&north);
    y.SetParent(&north);
    z.SetParent(&south);

    VnObjectListBuilder builder(&model);
    VnObjectListBuilder::Entry* ex = builder.AddEntry(NameToken(&x), &x, 0, 0);
    VnObjectListBuilder::Entry* ey = builder.AddEntry(NameToken(&y), &y, 1, 1);
    EXPECT_FALSE(builder.MixesParents());
    VnObjectListBuilder::Entry* ez = builder.AddEntry(NameToken(&z), &z, 2, 1);
    EXPECT_TRUE(builder.MixesParents());
    VnObjectListBuilder::Entry* ex2 = builder.AddEntry(NameToken(&x), &x, 3, 0);

    EXPECT_EQ(ex->model, &model);
    EXPECT_EQ(ex->previous, nullptr);
    EXPECT_EQ(ez->previous, ey);
    EXPECT_EQ(ez->position, 2);
    EXPECT_EQ(ez->level, 1);
    EXPECT_EQ(ez->token.Record().Object(), &z);
    EXPECT_EQ(builder.EntriesOf(&x), (QVector<VnObjectListBuilder::Entry*>{ex, ex2}));
    EXPECT_TRUE(builder.EntriesOf(&north).isEmpty());
    EXPECT_EQ(builder.LevelCount(), 2);
    EXPECT_EQ(builder.LevelEntries(1), (QVector<VnObjectListBuilder::Entry*>{ey, ez}));
    EXPECT_TRUE(builder.LevelEntries(2).isEmpty());

    // A pass takes the entries in reading order and each level from its head; rewinding starts
    // the next pass from the beginning again.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        builder.Rewind();
        EXPECT_EQ(builder.NextOnLevel(1), ey);
        EXPECT_EQ(builder.Next(), ex);
        EXPECT_EQ(builder.Next(), ey);
        EXPECT_EQ(builder.NextOnLevel(1), ez);
        EXPECT_EQ(builder.NextOnLevel(1), nullptr);
        EXPECT_EQ(builder.NextOnLevel(0), ex);
        EXPECT_EQ(builder.Next(), ez);
        EXPECT_EQ(builder.Next(), ex2);
        EXPECT_EQ(builder.Next(), nullptr);
        EXPECT_EQ(builder.NextOnLevel(5), nullptr);
    }
}
