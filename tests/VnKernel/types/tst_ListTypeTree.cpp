#include "types/VnListTypeTree.h"

#include "base/VnException.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnTokenlist.h"
#include "types/VnElementListType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QString>

#include <cctype>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tree = VnListTypeTree;
using Selection = VnListTypeTree::Selection;

// One item of a list written as in a definition: a name ("&&&&" before it marks a generated
// name) and, for a group, its items.
struct Item
{
    QString name;
    bool group = false;
    std::vector<Item> items;
};

// Reads "[a, g = [b, c]]".
class ListReader
{
public:
    explicit ListReader(const char* text) : mText(QString::fromUtf8(text)) {}

    std::vector<Item> List()
    {
        std::vector<Item> items;
        Expect('[');
        if (Peek() == ']') {
            ++mAt;
            return items;
        }
        for (;;) {
            Item item;
            item.name = Name();
            if (Peek() == '=') {
                ++mAt;
                item.group = true;
                item.items = List();
            }
            items.push_back(std::move(item));
            if (Peek() == ']') {
                ++mAt;
                return items;
            }
            Expect(',');
        }
    }

private:
    QChar Peek()
    {
        while (mAt < mText.size() && mText[mAt] == QLatin1Char(' '))
            ++mAt;
        return mAt < mText.size() ? mText[mAt] : QChar();
    }
    void Expect(char c)
    {
        if (Peek() != QLatin1Char(c))
            throw std::runtime_error("bad list text");
        ++mAt;
    }
    QString Name()
    {
        const int start = mAt;
        while (mAt < mText.size() && !QStringLiteral("[],=").contains(mText[mAt]))
            ++mAt;
        return mText.mid(start, mAt - start).trimmed();
    }

    QString mText;
    int mAt = 0;
};

int LeafCount(const std::vector<Item>& items)
{
    int count = 0;
    for (const Item& item : items)
        count += item.group ? LeafCount(item.items) : 1;
    return count;
}

// A model with an undo manager and the list "L" made from its definition text: element objects
// under their groups, each group a named type holding its subrange of the list.
class TreeListModel
{
public:
    explicit TreeListModel(const char* definition)
    {
        const std::vector<Item> items = ListReader(definition).List();
        mList.SetName(VnNameEntry(Locale(), QStringLiteral("L")));
        mListType = VnPtr<VnListType>(new VnElementListType(LeafCount(items), &mList));
        mList.SetCompiledType(VnPtr<VnType>(mListType.get()));
        int ordinal = 0;
        Make(items, &mList, ordinal);
    }

    ~TreeListModel()
    {
        while (!mElements.empty())
            mElements.pop_back();
        while (!mGroups.empty())
            mGroups.pop_back();
    }

    const VnLocaleInfo* Locale() const { return mModel.SymbolTable()->Locales()->CurrentLocale(); }
    VnNamedType& List() { return mList; }
    VnUndoManager& Undo() { return mUndo; }
    VnNamedObject* operator[](const char* name) const
    {
        VnNamedObject* object = mObjects.value(QString::fromUtf8(name));
        if (!object)
            throw std::runtime_error("no such object");
        return object;
    }

    // The definition text of the list as it stands.
    QString Text()
    {
        VnTokenlist tokens(&mList, Locale());
        mList.Definition()->WriteText(tokens);
        return tokens.Text();
    }

    // Runs an edit in a transaction of its own, as the editor does.
    template <class Edit>
    auto Change(Edit edit)
    {
        VnDoTransaction::CurrentOrOwn transaction(&mModel);
        return edit(*this);
    }

private:
    void Name(VnNamedObject& object, const QString& name)
    {
        const bool generated = name.startsWith(QLatin1String("&&&&"));
        const QString text = generated ? name.mid(4) : name;
        object.SetName(VnNameEntry(Locale(), text, generated ? 4 : 0));
        mObjects.insert(text, &object);
    }

    void Make(const std::vector<Item>& items, VnNamedObject* parent, int& ordinal)
    {
        for (const Item& item : items) {
            if (!item.group) {
                mElements.push_back(std::make_unique<VnNamedElement>(parent, VnNamedElement::NoOrdinal, 8, -1));
                Name(*mElements.back(), item.name);
                mElements.back()->AttachAt(ordinal++);
                continue;
            }
            mGroups.push_back(std::make_unique<VnNamedType>(parent, 0));
            VnNamedType* group = mGroups.back().get();
            Name(*group, item.name);
            const int start = ordinal;
            Make(item.items, group, ordinal);
            group->SetCompiledType(
                VnPtr<VnType>(new VnListSubrangeType(mListType.get(), start, ordinal - start, group)));
        }
    }

    VnModel mModel;
    VnUndoManager mUndo{&mModel};
    RootObject mRoot{&mModel};
    VnNamedType mList{&mRoot, 0};
    VnPtr<VnListType> mListType;
    std::vector<std::unique_ptr<VnNamedType>> mGroups;
    std::vector<std::unique_ptr<VnNamedElement>> mElements;
    QHash<QString, VnNamedObject*> mObjects;
};

// ---- Building and writing the tree

TEST(ListTypeTree, FlatListHasOneLeafPerElement)
{
    TreeListModel model("[a, b, c]");
    const VnPtr<Tree::TypeNode> root = Tree::Build(model.List());
    ASSERT_EQ(root->ChildCount(), 3);
    EXPECT_EQ(root->ElementCount(), 3);
    const char* const names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        const Tree::TreeNode* child = static_cast<const Tree::TypeNode&>(*root).Child(i);
        EXPECT_TRUE(child->IsLeaf());
        EXPECT_EQ(child->Parent(), root.get());
        EXPECT_EQ(child->Object(), model[names[i]]);
    }
    EXPECT_EQ(Tree::Text(*root, model.List()), QStringLiteral("[a, b, c]"));
}

TEST(ListTypeTree, GroupsBecomeTypeNodesWithPositions)
{
    TreeListModel model("[a, g = [b, c]]");
    const VnPtr<Tree::TypeNode> root = Tree::Build(model.List());
    ASSERT_EQ(root->ChildCount(), 2);
    const Tree::TreeNode* g = root->Find(model["g"]);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->IsLeaf());
    EXPECT_EQ(g->Parent(), root.get());
    EXPECT_EQ(root->IndexOf(g), 1);
    ASSERT_EQ(g->ChildCount(), 2);
    EXPECT_EQ(g->ElementCount(), 2);

    struct Expected
    {
        const char* name;
        int depth;
        int flatIndex;
    };
    for (const Expected& e : {Expected{"a", 0, 0}, Expected{"g", 0, 1}, Expected{"b", 1, 1}, Expected{"c", 1, 2}}) {
        const Tree::TreeNode* node = root->Find(model[e.name]);
        ASSERT_NE(node, nullptr) << e.name;
        int depth = -1;
        int flatIndex = -1;
        node->Position(depth, flatIndex);
        EXPECT_EQ(depth, e.depth) << e.name;
        EXPECT_EQ(flatIndex, e.flatIndex) << e.name;
    }
}

// The tree writes each list as the list's own definition writer does, so the compiler reads
// the same elements and groups back.
TEST(ListTypeTree, WrittenTreeMatchesTheListDefinition)
{
    for (const char* text : {"[a, b, c]", "[a, g = [b, c]]", "[g = [h = [a, b], c], d, k = [m = [n]]]",
                             "[a, g = [b, h = [c, d], e], f, k = [m]]", "[]"}) {
        TreeListModel model(text);
        const VnPtr<Tree::TypeNode> root = Tree::Build(model.List());
        EXPECT_EQ(Tree::Text(*root, model.List()), QString::fromUtf8(text));
        EXPECT_EQ(model.Text(), QString::fromUtf8(text));
        EXPECT_EQ(root->ElementCount(), model.List().CompiledType()->Cardinality()) << text;
    }
}

TEST(ListTypeTree, FindByIndexReachesEachLeafAtItsDepth)
{
    TreeListModel model("[a, g = [b, h = [c, d], e], f]");
    const VnPtr<Tree::TypeNode> root = Tree::Build(model.List());
    struct Expected
    {
        const char* name;
        int depth;
    };
    const Expected leaves[] = {{"a", 0}, {"b", 1}, {"c", 2}, {"d", 2}, {"e", 1}, {"f", 0}};
    for (int index = 0; index < 6; ++index) {
        int counter = 0;
        int depth = -1;
        const Tree::TreeNode* found = nullptr;
        ASSERT_TRUE(root->FindByIndex(index, counter, depth, found)) << index;
        EXPECT_EQ(found->Object(), model[leaves[index].name]);
        EXPECT_EQ(depth, leaves[index].depth) << index;
    }
    int counter = 0;
    int depth = -1;
    const Tree::TreeNode* found = nullptr;
    EXPECT_FALSE(root->FindByIndex(6, counter, depth, found));
    EXPECT_EQ(depth, -1);
}

TEST(ListTypeTree, CloneCarriesTheNamesAsNewNames)
{
    TreeListModel model("[a, g = [b, c]]");
    const VnPtr<Tree::TypeNode> root = Tree::Build(model.List());
    Tree::TreeNode* g = root->Find(model["g"]);
    const VnPtr<Tree::TreeNode> clone = g->Clone(root.get(), nullptr);
    EXPECT_EQ(clone->Parent(), root.get());
    EXPECT_EQ(clone->Object(), nullptr);
    EXPECT_EQ(clone->Token().Kind(), int(VnToken::RToken::NameTextKind));
    ASSERT_EQ(clone->ChildCount(), 2);
    EXPECT_EQ(clone->Names(nullptr), model["g"]->Names());
    EXPECT_EQ(clone->Child(1)->Names(nullptr), model["c"]->Names());
    EXPECT_EQ(clone->Child(1)->Parent(), clone.get());
}

// ---- Edits: the written text and the node to select

struct EditCase
{
    const char* label;
    const char* list;
    Selection (*edit)(TreeListModel&);
    const char* text;
    Selection selection;
};

// Names made by an edit are written with their forms: a generated name (form 4) after "&&&&".
const EditCase kEdits[] = {
    {"insert before", "[a, g = [b, c]]", [](TreeListModel& m) { return Tree::InsertElement(m["b"], true); },
     "[a, g = [&&&&element 1, b, c]]", {1, 1, 1}},
    {"insert after", "[a, g = [b, c]]", [](TreeListModel& m) { return Tree::InsertElement(m["b"], false); },
     "[a, g = [b, &&&&element 1, c]]", {1, 2, 1}},
    {"insert next to generated names", "[a, g = [&&&&element 1, &&&&element 2]]",
     [](TreeListModel& m) { return Tree::InsertElement(m["element 2"], false); },
     "[a, g = [element 1, element 2, &&&&element 3]]", {1, 3, 1}},
    {"insert next to a group", "[a, g = [b]]", [](TreeListModel& m) { return Tree::InsertElement(m["g"], false); },
     "[a, g = [b], &&&&element 1]", {0, 2, 1}},
    {"insert first", "[]", [](TreeListModel& m) { return Tree::InsertFirstElement(m.List()); }, "[&&&&element 1]",
     {0, 0, 1}},
    {"group inside a group", "[a, g = [b, c]]", [](TreeListModel& m) { return Tree::GroupElements(m["b"], m["c"]); },
     "[a, g = [&&&&group 1 = [b, c]]]", {1, 1, 2}},
    {"group beside group 1", "[a, g = [Group 1 = [x], b, c]]",
     [](TreeListModel& m) { return Tree::GroupElements(m["c"], m["b"]); },
     "[a, g = [Group 1 = [x], &&&&group 2 = [b, c]]]", {1, 2, 2}},
    {"group a group and elements", "[a, g = [b], c]", [](TreeListModel& m) { return Tree::GroupElements(m["g"], m["c"]); },
     "[a, &&&&group 1 = [g = [b], c]]", {0, 1, 2}},
    {"ungroup", "[a, g = [b, h = [c], d], e]", [](TreeListModel& m) { return Tree::Ungroup(m["g"]); },
     "[a, b, h = [c], d, e]", {0, 1, 3}},
    {"ungroup nested", "[a, g = [b, h = [c, d]]]", [](TreeListModel& m) { return Tree::Ungroup(m["h"]); },
     "[a, g = [b, c, d]]", {1, 2, 2}},
    {"duplicate Apple", "[Apple, Item7]", [](TreeListModel& m) { return Tree::Duplicate(m["Apple"]); },
     "[Apple, Apple 2, Item7]", {0, 1, 1}},
    {"duplicate Item7", "[Apple, Item7]", [](TreeListModel& m) { return Tree::Duplicate(m["Item7"]); },
     "[Apple, Item7, Item2]", {0, 2, 1}},
    {"duplicate Item7 beside Item2", "[Item2, Item7]", [](TreeListModel& m) { return Tree::Duplicate(m["Item7"]); },
     "[Item2, Item7, Item3]", {0, 2, 1}},
    {"duplicate a template name", "[x %1]", [](TreeListModel& m) { return Tree::Duplicate(m["x %1"]); },
     "[x %1, x 1]", {0, 1, 1}},
    {"duplicate a group", "[a, g = [b, c]]", [](TreeListModel& m) { return Tree::Duplicate(m["g"]); },
     "[a, g = [b, c], g 2 = [b, c]]", {0, 3, 2}},
    {"delete the only element of a group", "[a, g = [b], c]",
     [](TreeListModel& m) { return Tree::DeleteElements(m["b"], m["b"]); }, "[a, c]", {1, 1, 1}},
    {"delete empties two groups", "[a, g = [h = [b]], c]",
     [](TreeListModel& m) { return Tree::DeleteElements(m["b"], m["b"]); }, "[a, c]", {2, 1, 1}},
    {"delete the last elements", "[a, b, c]", [](TreeListModel& m) { return Tree::DeleteElements(m["c"], m["b"]); },
     "[a]", {0, 2, 0}},
    {"delete before a group", "[a, g = [b, c]]", [](TreeListModel& m) { return Tree::DeleteElements(m["a"], m["a"]); },
     "[g = [b, c]]", {0, 0, 2}},
    {"delete a group", "[a, g = [b, c], d]", [](TreeListModel& m) { return Tree::DeleteElements(m["g"], m["g"]); },
     "[a, d]", {0, 1, 1}},
    {"move after", "[a, b, c, d, e]", [](TreeListModel& m) { return Tree::Move(m["a"], m["b"], m["d"], false); },
     "[c, d, a, b, e]", {0, 2, 2}},
    {"move before", "[a, b, c, d, e]", [](TreeListModel& m) { return Tree::Move(m["e"], m["d"], m["a"], true); },
     "[d, e, a, b, c]", {0, 0, 2}},
    {"move at the top level without effect", "[a, b, c]",
     [](TreeListModel& m) { return Tree::Move(m["b"], m["b"], m["a"], false); }, "[a, b, c]", {0, 1, 1}},
    {"move into a group with a clash", "[p, g = [P]]",
     [](TreeListModel& m) { return Tree::Move(m["p"], m["p"], m["P"], true); }, "[g = [p 2, P]]", {1, 0, 1}},
    {"move empties a group", "[a, g = [b], c]", [](TreeListModel& m) { return Tree::Move(m["b"], m["b"], m["c"], false); },
     "[a, c, b]", {0, 2, 1}},
    {"move a group", "[a, g = [b, c], d]", [](TreeListModel& m) { return Tree::Move(m["g"], m["g"], m["a"], true); },
     "[g = [b, c], a, d]", {0, 0, 2}},
    {"copy before the range", "[a, b, c]", [](TreeListModel& m) { return Tree::Copy(m["b"], m["c"], m["b"], true); },
     "[a, b 2, c 2, b, c]", {0, 1, 2}},
    {"copy into a group", "[a, g = [b]]", [](TreeListModel& m) { return Tree::Copy(m["a"], m["a"], m["b"], false); },
     "[a, g = [b, a]]", {1, 2, 1}},
    {"copy a group", "[a, g = [b]]", [](TreeListModel& m) { return Tree::Copy(m["g"], m["g"], m["a"], true); },
     "[g 2 = [b], a, g = [b]]", {0, 0, 1}},
};

class ListTypeTreeEdit : public ::testing::TestWithParam<EditCase>
{
};

TEST_P(ListTypeTreeEdit, WritesTheDefinitionAndReportsTheSelection)
{
    const EditCase& c = GetParam();
    TreeListModel model(c.list);
    const Selection selection = model.Change(c.edit);
    EXPECT_EQ(model.Text(), QString::fromUtf8(c.text));
    EXPECT_EQ(selection.depth, c.selection.depth);
    EXPECT_EQ(selection.flatIndex, c.selection.flatIndex);
    EXPECT_EQ(selection.count, c.selection.count);
    // One text command, recorded for undo.
    EXPECT_EQ(model.Undo().UndoCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Edits, ListTypeTreeEdit, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                             std::string name;
                             for (const char* c = info.param.label; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(ListTypeTree, UndoRestoresTheOldDefinition)
{
    TreeListModel model("[a, g = [b, c]]");
    const QString before = model.Text();
    model.Change([](TreeListModel& m) { return Tree::Move(m["b"], m["b"], m["a"], true); });
    EXPECT_EQ(model.Text(), QStringLiteral("[b, a, g = [c]]"));
    ASSERT_TRUE(model.Undo().Undo());
    EXPECT_EQ(model.Text(), before);
    ASSERT_TRUE(model.Undo().Redo());
    EXPECT_EQ(model.Text(), QStringLiteral("[b, a, g = [c]]"));
}

TEST(ListTypeTree, EditOfAnObjectOutsideAListRaises)
{
    TreeListModel model("[a]");
    VnNamedElement stranger;
    EXPECT_THROW(Tree::Duplicate(&stranger), VnSystemException);
    EXPECT_THROW(Tree::Ungroup(model["a"]), VnSystemException);
    EXPECT_EQ(model.Undo().UndoCount(), 0);
}

// ---- Checks before copy and move

struct CheckCase
{
    const char* label;
    const char* list;
    const char* first;
    const char* last;
    const char* target;
    bool before;
    bool move;
    const char* message;  // null: allowed
};

const CheckCase kChecks[] = {
    {"move into own group", "[a, g = [b, c], d]", "a", "g", "b", true, true, "Cannot move into self"},
    {"move into a nested group", "[a, g = [h = [b]], d]", "g", "g", "b", false, true, "Cannot move into self"},
    {"move onto a range member", "[a, b, c]", "a", "b", "b", false, true, "Cannot move into self"},
    {"move from two groups", "[g = [a], h = [b]]", "a", "b", "g", true, true, "Moved objects must be siblings"},
    {"move after the one before", "[g = [a, b, c]]", "b", "b", "a", false, true, "Move has no effect"},
    {"move before the one after", "[g = [a, b, c]]", "a", "b", "c", true, true, "Move has no effect"},
    {"move within a group", "[g = [a, b, c]]", "a", "a", "c", false, true, nullptr},
    {"move at the top level", "[a, b, c]", "b", "b", "a", false, true, nullptr},
    {"copy into own group", "[a, g = [b]]", "g", "g", "b", true, false, "Cannot copy into self"},
    {"copy into a nested group", "[g = [h = [b]], c]", "g", "c", "b", true, false, "Cannot copy into self"},
    {"copy from two groups", "[g = [a], h = [b]]", "b", "a", "g", true, false, "Copied objects must be siblings"},
    {"copy onto the range", "[a, b, c]", "b", "c", "b", true, false, nullptr},
};

class ListTypeTreeCheck : public ::testing::TestWithParam<CheckCase>
{
};

TEST_P(ListTypeTreeCheck, RefusesWithTheReason)
{
    const CheckCase& c = GetParam();
    TreeListModel model(c.list);
    QString message = QStringLiteral("unchanged");
    const bool allowed = c.move ? Tree::CanMove(model[c.first], model[c.last], model[c.target], c.before, message)
                                : Tree::CanCopy(model[c.first], model[c.last], model[c.target], c.before, message);
    EXPECT_EQ(allowed, c.message == nullptr);
    EXPECT_EQ(message, c.message ? QString::fromUtf8(c.message) : QStringLiteral("unchanged"));
    EXPECT_EQ(model.Text(), QString::fromUtf8(c.list));
    EXPECT_EQ(model.Undo().UndoCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Checks, ListTypeTreeCheck, ::testing::ValuesIn(kChecks),
                         [](const ::testing::TestParamInfo<CheckCase>& info) {
                             std::string name;
                             for (const char* c = info.param.label; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(ListTypeTree, SiblingsShareTheirParentObject)
{
    TreeListModel model("[a, g = [b, c]]");
    EXPECT_TRUE(Tree::AreSiblings(model["b"], model["c"]));
    EXPECT_TRUE(Tree::AreSiblings(model["a"], model["g"]));
    EXPECT_FALSE(Tree::AreSiblings(model["a"], model["b"]));
    EXPECT_FALSE(Tree::AreSiblings(model["a"], nullptr));
}

}  // namespace
