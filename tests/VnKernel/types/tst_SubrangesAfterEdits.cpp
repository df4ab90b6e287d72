#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "tokens/VnReservedWords.h"
#include "tokens/VnToken.h"
#include "tokens/VnTokenlist.h"
#include "types/SubtypeTree.h"
#include "types/VnElementListType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "types/VnTypeDefinition.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <vector>

namespace {

// A list type "L" whose elements are named by the letters of names, with named subranges.
struct EditedListModel
{
    explicit EditedListModel(const char* names)
    {
        const QString letters = QString::fromLatin1(names);
        list.SetName(QStringLiteral("en"), QStringLiteral("L"));
        list.SetCompiledType(VnPtr<VnType>(new VnElementListType(letters.size(), &list)));
        for (int i = 0; i < letters.size(); ++i) {
            elements.push_back(std::make_unique<VnNamedElement>(&list, VnNamedElement::NoOrdinal, 8, -1));
            elements.back()->SetName(QStringLiteral("en"), letters.mid(i, 1));
            elements.back()->AttachAt(i);
        }
    }

    const VnListType& List() const { return *list.CompiledType()->CastToList(); }
    VnNamedObject* At(int position) const { return List().ElementObjectAt(position); }

    // A subrange from first to last under parent, defined as "first to last", its state word cleared.
    VnNamedType* Subrange(VnNamedObject* parent, int first, int last, const char* name)
    {
        subranges.push_back(std::make_unique<VnNamedType>(parent, 0));
        VnNamedType* type = subranges.back().get();
        type->SetName(QStringLiteral("en"), QString::fromLatin1(name));
        type->SetCompiledType(VnPtr<VnType>(new VnListSubrangeType(&List(), first, last - first + 1, type)));
        type->SetSubrangeDefinition(At(first), At(last));
        type->Definition()->SetState(0);
        return type;
    }

    VnModel model;
    RootObject root{&model};
    VnNamedType list{&root, 0};
    std::vector<std::unique_ptr<VnNamedElement>> elements;
    std::vector<std::unique_ptr<VnNamedType>> subranges;
};

// The definition as "first to last" (end tokens left out), or "removed" for a removed type.
QString DefinitionWords(const VnNamedType& type)
{
    if (type.IsMarkedForDeletion())
        return QStringLiteral("removed");
    QStringList words;
    for (const VnTokenRef& item : type.Definition()->Tokens().Items()) {
        if (item.Kind() != VnToken::RToken::NameKind)
            continue;
        words.append(item.IsKeyword(VnReservedWords::To) ? QStringLiteral("to") : item.Record().Object()->DebugName());
    }
    return words.join(QLatin1Char(' '));
}

bool Rewritten(const VnNamedType& type)
{
    return (type.Definition()->State() & VnTypeDefinition::TokensSetBit) != 0;
}

TEST(SubrangesAfterEdits, ADefinitionIsFirstElementToLastElementWithItsLayoutWords)
{
    EditedListModel model("abcde");
    VnNamedType* run = model.Subrange(&model.list, 1, 3, "S");
    const QVector<VnTokenRef>& items = run->Definition()->Tokens().Items();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].Record().Object(), model.At(1));
    EXPECT_TRUE(items[1].IsKeyword(VnReservedWords::To));
    EXPECT_EQ(items[2].Record().Object(), model.At(3));
    EXPECT_EQ(items[3].Kind(), VnToken::RToken::EndKind);
    EXPECT_EQ(items[0].Layout(), 0u);
    EXPECT_EQ(items[1].Layout(), 1u);
    EXPECT_EQ(items[2].Layout(), 1u);
    EXPECT_EQ(items[3].Layout(), 1u);
}

TEST(SubrangesAfterEdits, RemovalRewritesOrRemovesTheSubrangesItBreaks)
{
    struct Case {
        int first;
        int count;
        int from;
        int to;
        const char* expected;  // null: untouched
    };
    const Case cases[] = {
        {2, 1, 1, 3, nullptr},          // inside b to d: the ends stay
        {1, 2, 1, 3, "d to d"},         // begins inside
        {2, 3, 1, 3, "b to b"},         // ends inside
        {1, 3, 1, 3, "removed"},        // wholly inside
        {0, 2, 2, 4, nullptr},          // begins after
        {3, 2, 0, 2, nullptr},          // ends before
        {1, 2, 0, 4, nullptr},          // contains
        {0, 5, 0, 4, "removed"},        // every element goes
        {3, 100, 1, 3, "b to c"},       // the run is clamped to the list
        {-5, 7, 1, 3, "c to d"},        // from before the list
        {7, 2, 1, 3, nullptr},          // after the list
        {1, 0, 1, 3, nullptr},          // nothing to remove
        {1, -2, 1, 3, nullptr},
        {0x7FFFFFFE, 0x7FFFFFFE, 1, 3, nullptr},  // special codes
    };
    for (const Case& c : cases) {
        EditedListModel model("abcde");
        VnNamedType* run = model.Subrange(&model.list, c.from, c.to, "S");
        const QString before = DefinitionWords(*run);
        model.list.AdjustSubrangesForRemoval(c.first, c.count);
        const QString where = QStringLiteral("remove %1+%2 from %3..%4").arg(c.first).arg(c.count).arg(c.from).arg(c.to);
        if (c.expected) {
            EXPECT_EQ(DefinitionWords(*run), QString::fromLatin1(c.expected)) << qPrintable(where);
        } else {
            EXPECT_EQ(DefinitionWords(*run), before) << qPrintable(where);
            EXPECT_FALSE(Rewritten(*run)) << qPrintable(where);
        }
    }
}

TEST(SubrangesAfterEdits, RemovalReachesNestedSubranges)
{
    EditedListModel model("abcde");
    VnNamedType* outer = model.Subrange(&model.list, 1, 4, "Outer");
    VnNamedType* gone = model.Subrange(outer, 3, 4, "Gone");
    VnNamedType* cut = model.Subrange(outer, 2, 3, "Cut");
    VnNamedType* before = model.Subrange(&model.list, 0, 0, "Before");

    model.list.AdjustSubrangesForRemoval(3, 2);

    EXPECT_EQ(DefinitionWords(*outer), QStringLiteral("b to c"));
    EXPECT_EQ(DefinitionWords(*gone), QStringLiteral("removed"));
    EXPECT_EQ(DefinitionWords(*cut), QStringLiteral("c to c"));
    EXPECT_EQ(DefinitionWords(*before), QStringLiteral("a to a"));
    EXPECT_FALSE(Rewritten(*before));
}

TEST(SubrangesAfterEdits, ASubrangeWhoseElementsAllGoIsRemovedWithItsNestedSubranges)
{
    EditedListModel model("abcde");
    VnNamedType* outer = model.Subrange(&model.list, 1, 2, "Outer");
    VnNamedType* inner = model.Subrange(outer, 2, 2, "Inner");
    VnNamedType* rest = model.Subrange(&model.list, 3, 4, "Rest");

    model.list.AdjustSubrangesForRemoval(1, 2);

    EXPECT_TRUE(outer->IsMarkedForDeletion());
    EXPECT_TRUE(inner->IsMarkedForDeletion());
    EXPECT_EQ(inner->PendingChangeList(), VnNamedObject::LaterDestruction);
    EXPECT_EQ(DefinitionWords(*rest), QStringLiteral("d to e"));
    EXPECT_FALSE(Rewritten(*rest));
}

TEST(SubrangesAfterEdits, InsertedElementsJoinTheSubrangesThatEndOrBeginAtThem)
{
    struct Case {
        const char* list;   // the list with the new elements
        int first;
        int count;
        bool after;
        int from;           // the subrange as it was defined, by positions of the new list
        int to;
        const char* expected;
    };
    const Case cases[] = {
        {"abcxde", 3, 1, true, 1, 2, "b to x"},    // ends before the new element
        {"abxcde", 2, 1, false, 3, 4, "x to d"},   // begins after it
        {"abcxyde", 3, 2, true, 1, 2, "b to y"},   // a run of two
        {"abxycde", 2, 2, false, 4, 5, "x to d"},
        {"abcxde", 3, 1, true, 2, 4, "c to d"},    // begins at the element before: keeps its ends
        {"abxcde", 2, 1, false, 1, 3, "b to c"},   // ends at the element after
        {"abcxde", 3, 1, true, 0, 1, "a to b"},    // elsewhere
        {"xabcde", 0, 1, true, 1, 2, "a to b"},    // no element before
        {"abcdex", 5, 1, false, 4, 4, "e to e"},   // no element after
        {"abcxde", 3, 9, true, 1, 2, "b to c"},    // a run beyond the list
        {"abcxde", 3, 0, true, 1, 2, "b to c"},
    };
    for (const Case& c : cases) {
        EditedListModel model(c.list);
        VnNamedType* run = model.Subrange(&model.list, c.from, c.to, "S");
        model.list.AdjustSubrangesForInsertion(c.first, c.count, c.after);
        EXPECT_EQ(DefinitionWords(*run), QString::fromLatin1(c.expected))
            << c.list << " insert " << c.first << "+" << c.count << (c.after ? " after" : " before");
    }
}

TEST(SubrangesAfterEdits, InsertionRewritesNestedSubrangesToo)
{
    EditedListModel model("abcxde");
    VnNamedType* outer = model.Subrange(&model.list, 1, 2, "Outer");
    VnNamedType* inner = model.Subrange(outer, 2, 2, "Inner");
    VnNamedType* deeper = model.Subrange(inner, 2, 2, "Deeper");

    model.list.AdjustSubrangesForInsertion(3, 1, true);

    EXPECT_EQ(DefinitionWords(*outer), QStringLiteral("b to x"));
    EXPECT_EQ(DefinitionWords(*inner), QStringLiteral("c to x"));
    EXPECT_EQ(DefinitionWords(*deeper), QStringLiteral("c to x"));
}

TEST(SubrangesAfterEdits, ReplacingAnElementRewritesEveryReferenceBelowTheType)
{
    EditedListModel model("abcde");
    VnNamedType* outer = model.Subrange(&model.list, 2, 3, "Outer");
    VnNamedType* inner = model.Subrange(outer, 2, 2, "Inner");
    VnNamedType* other = model.Subrange(&model.list, 0, 1, "Other");

    model.list.ReplaceElementInSubranges(0, 0, model.At(2), model.At(4));

    EXPECT_EQ(DefinitionWords(*outer), QStringLiteral("e to d"));
    EXPECT_EQ(DefinitionWords(*inner), QStringLiteral("e to e"));
    EXPECT_EQ(DefinitionWords(*other), QStringLiteral("a to b"));
    EXPECT_FALSE(Rewritten(*other));
    // The new tokens keep the layout words of the old ones.
    EXPECT_EQ(inner->Definition()->Tokens().Items()[2].Layout(), 1u);
}

TEST(SubrangesAfterEdits, FixingSubtypesRewritesTheMarkedOnesFromTheirPositions)
{
    EditedListModel model("abcde");
    VnNamedType* outer = model.Subrange(&model.list, 1, 2, "Outer");
    VnNamedType* inner = model.Subrange(outer, 2, 2, "Inner");
    VnNamedType* first = model.Subrange(&model.list, 4, 4, "First");
    VnNamedType* outside = model.Subrange(&model.list, 4, 4, "Outside");
    outer->SetFlag(VnNamedObject::DefinitionPending, true);

    SubtypeTree tree;
    tree.root.subtype = &model.list;
    tree.root.first = 0;
    tree.root.last = 4;
    tree.root.firstChild.reset(new SubtypeNode{outer, 1, 3, true, nullptr, nullptr});
    tree.root.firstChild->firstChild.reset(new SubtypeNode{inner, 2, 3, false, nullptr, nullptr});
    tree.root.firstChild->nextSibling.reset(new SubtypeNode{first, 0, 0, true, nullptr, nullptr});
    tree.root.firstChild->nextSibling->nextSibling.reset(new SubtypeNode{outside, 3, 9, true, nullptr, nullptr});

    tree.FixSubtypes(model.List());

    EXPECT_EQ(DefinitionWords(*outer), QStringLiteral("b to d"));
    EXPECT_FALSE(outer->HasFlag(VnNamedObject::DefinitionPending));
    EXPECT_EQ(DefinitionWords(*inner), QStringLiteral("c to c"));
    EXPECT_FALSE(Rewritten(*inner));
    EXPECT_EQ(DefinitionWords(*first), QStringLiteral("a to a"));
    // A position outside the list leaves the definition alone.
    EXPECT_EQ(DefinitionWords(*outside), QStringLiteral("e to e"));
    EXPECT_FALSE(Rewritten(*outside));

    const auto ranges = tree.Ranges();
    EXPECT_EQ(ranges.size(), 5u);
    EXPECT_EQ(ranges.at(&model.list), std::make_pair(0, 4));
    EXPECT_EQ(ranges.at(outer), std::make_pair(1, 3));
    EXPECT_EQ(ranges.at(inner), std::make_pair(2, 3));
}

TEST(SubrangesAfterEdits, RangesKeepTheLastNodeOfASubtype)
{
    EditedListModel model("abcde");
    VnNamedType* run = model.Subrange(&model.list, 1, 2, "Run");
    SubtypeTree tree;
    tree.root.firstChild.reset(new SubtypeNode{run, 1, 2, false, nullptr, nullptr});
    tree.root.firstChild->firstChild.reset(new SubtypeNode{nullptr, 0, 0, false, nullptr, nullptr});
    tree.root.firstChild->nextSibling.reset(new SubtypeNode{run, 3, 4, false, nullptr, nullptr});
    const auto ranges = tree.Ranges();
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges.at(run), std::make_pair(3, 4));
}

TEST(SubrangesAfterEdits, ASubrangeCompiledTypeGivesItsSubtypesNewRunsOfItsList)
{
    EditedListModel model("abcde");
    VnNamedType* run = model.Subrange(&model.list, 1, 2, "Run");
    VnNamedType* wide = model.Subrange(&model.list, 3, 4, "Wide");
    const QString definition = DefinitionWords(*run);
    const VnPtr<VnType> compiled(new VnListSubrangeType(&model.List(), 1, 4, nullptr));

    SubtypeTree tree;
    tree.compiledTypeIsSubrange = true;
    tree.root.firstChild.reset(new SubtypeNode{run, 2, 3, true, nullptr, nullptr});
    tree.root.firstChild->nextSibling.reset(new SubtypeNode{wide, 3, 9, true, nullptr, nullptr});
    tree.FixSubtypes(*compiled);

    const VnListSubrangeType* newRun = run->CompiledType()->CastToListSubrange();
    ASSERT_NE(newRun, nullptr);
    EXPECT_EQ(newRun->List(), &model.List());
    EXPECT_EQ(newRun->Start(), 2);
    EXPECT_EQ(newRun->Count(), 2);
    EXPECT_EQ(DefinitionWords(*run), definition);
    // Positions beyond the list are clamped to it.
    const VnListSubrangeType* newWide = wide->CompiledType()->CastToListSubrange();
    ASSERT_NE(newWide, nullptr);
    EXPECT_EQ(newWide->Start(), 3);
    EXPECT_EQ(newWide->Count(), 2);
}

TEST(SubrangesAfterEdits, FixingSubtypesLeavesNoExtraReferenceToTheList)
{
    struct Case {
        const char* name;
        int first;
        int last;
    };
    const Case cases[] = {
        {"unchanged run", 1, 2},  // the subtype keeps its compiled type
        {"moved run", 2, 3},      // the subtype takes a new subrange
    };
    for (const Case& c : cases) {
        EditedListModel model("abcde");
        VnNamedType* run = model.Subrange(&model.list, 1, 2, "Run");
        const VnType* before = run->CompiledType();
        const VnPtr<VnType> compiled(new VnListSubrangeType(&model.List(), 0, 5, nullptr));
        const uint32_t references = model.List().ReferenceCount();

        SubtypeTree tree;
        tree.compiledTypeIsSubrange = true;
        tree.root.firstChild.reset(new SubtypeNode{run, c.first, c.last, false, nullptr, nullptr});
        tree.FixSubtypes(*compiled);

        EXPECT_EQ(run->CompiledType() == before, c.first == 1) << c.name;
        // A subrange that nobody took would hold the list for ever.
        EXPECT_EQ(model.List().ReferenceCount(), references) << c.name;
    }
}

}  // namespace
