#include "../VnDocumentTestSupport.h"
#include "../../VnKernel/undo/VnUndoTestSupport.h"

#include "VnTestSerializable.h"
#include "document/VnModifyTransaction.h"
#include "document/VnSetDropSetCommand.h"
#include "selection/VnSelectable.h"
#include "selection/VnSetSelectionCommand.h"
#include "undo/VnDeleteCommand.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class SelectableNode : public TestNode, public VnSelectable
{
public:
    using TestNode::TestNode;
};

VnSelectableSet SetOf(std::initializer_list<VnSelectable*> members)
{
    VnSelectableSet set;
    for (VnSelectable* member : members)
        set.Add(member);
    return set;
}

// The selection and drop-set commands of a history entry, oldest first.
struct EntryRecord {
    QVector<const VnSetSelectionCommand*> selections;
    QVector<const VnSetDropSetCommand*> dropSets;
};

EntryRecord RecordOf(VnUndoUnit* entry)
{
    EntryRecord record;
    VnParentUndoUnit* parent = entry ? entry->AsParentUndoUnit() : nullptr;
    for (int i = parent ? parent->ChildCount() - 1 : -1; i >= 0; --i) {
        if (auto* selection = dynamic_cast<const VnSetSelectionCommand*>(parent->Child(i)))
            record.selections.append(selection);
        if (auto* dropSet = dynamic_cast<const VnSetDropSetCommand*>(parent->Child(i)))
            record.dropSets.append(dropSet);
    }
    return record;
}

// The set that replaying the entry selects: the one of its selecting command.
VnSelectableSet SelectedBy(VnUndoUnit* entry)
{
    const EntryRecord record = RecordOf(entry);
    EXPECT_EQ(record.selections.size(), 2);
    for (const VnSetSelectionCommand* command : record.selections)
        if (command->Selects())
            return command->Selection()->Set();
    ADD_FAILURE() << "no selecting command";
    return VnSelectableSet();
}

class ModifyTransactionTest : public ::testing::Test
{
protected:
    ModifyTransactionTest()
    {
        QObject::connect(fixture.document.get(), &VnDocument::TransactionClosed,
                         [this](bool tookEffect) { closed.append(tookEffect); });
    }

    VnUndoManager& Manager() { return *fixture.document->UndoManager(); }

    // Runs the action as one modify transaction starting with the selection; the transaction is
    // finished also when the action throws.
    void Modify(const VnSelectableSet& start, const std::function<void(VnModifyTransaction&)>& action)
    {
        auto* transaction = new VnModifyTransaction(Manager(), start, QStringLiteral("Modify object"), false);
        VnTransaction* current = transaction;
        VnUndoCloseGuard guard(&current);
        action(*transaction);
    }

    TestDocument fixture{nullptr, false};
    WarningLog warnings;
    QVector<bool> closed;
    TestNode root{nullptr, 1};
    SelectableNode* a = new SelectableNode(&root, 2);
    SelectableNode* b = new SelectableNode(&root, 3);
    int value = 0;
};

TEST_F(ModifyTransactionTest, UndoAndRedoSelectTheSelectionOfTheirEnd)
{
    Modify(SetOf({a}), [&](VnModifyTransaction& transaction) {
        SetValueCommand change(&value, 7);
        EXPECT_TRUE(transaction.Do(change));
        transaction.SetSelection(SetOf({b}));
    });
    EXPECT_EQ(closed, QVector<bool>{true});
    ASSERT_EQ(Manager().UndoCount(), 1);
    EXPECT_EQ(Manager().GetLastUndoDescription(), QStringLiteral("Modify object"));
    // The start selects the selection given to the constructor, the end the one set later.
    const EntryRecord record = RecordOf(Manager().UndoUnitAt(0));
    ASSERT_EQ(record.selections.size(), 2);
    EXPECT_TRUE(record.selections.first()->Selects());
    EXPECT_EQ(record.selections.first()->Selection()->Set(), SetOf({a}));
    EXPECT_FALSE(record.selections.last()->Selects());
    EXPECT_EQ(record.selections.last()->Selection()->Set(), SetOf({b}));

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Manager().Undo());
        EXPECT_EQ(value, 0);
        ASSERT_EQ(Manager().RedoCount(), 1);
        EXPECT_EQ(SelectedBy(Manager().RedoUnitAt(0)), SetOf({b}));
        ASSERT_TRUE(Manager().Redo());
        EXPECT_EQ(value, 7);
        ASSERT_EQ(Manager().UndoCount(), 1);
        EXPECT_EQ(SelectedBy(Manager().UndoUnitAt(0)), SetOf({a}));
    }
}

TEST_F(ModifyTransactionTest, TheDropSetIsRecordedAtBothEndsAndEmptiedByUndoAndRedo)
{
    fixture.document->SetDropSet(SetOf({a, b}));
    Modify(SetOf({}), [&](VnModifyTransaction& transaction) {
        SetValueCommand change(&value, 7);
        transaction.Do(change);
        fixture.document->SetDropSet(SetOf({b}));
    });
    ASSERT_EQ(Manager().UndoCount(), 1);
    const EntryRecord record = RecordOf(Manager().UndoUnitAt(0));
    ASSERT_EQ(record.dropSets.size(), 2);
    EXPECT_FALSE(record.dropSets.first()->Flag());
    EXPECT_EQ(record.dropSets.first()->Selection()->Set(), SetOf({a, b}));
    EXPECT_TRUE(record.dropSets.last()->Flag());
    EXPECT_EQ(record.dropSets.last()->Selection()->Set(), SetOf({b}));
    EXPECT_EQ(fixture.document->DropSet(), SetOf({b}));

    // Replayed backwards, the start's command comes last and empties the drop set.
    ASSERT_TRUE(Manager().Undo());
    EXPECT_TRUE(fixture.document->DropSet().IsEmpty());
    fixture.document->SetDropSet(SetOf({a}));
    ASSERT_TRUE(Manager().Redo());
    EXPECT_TRUE(fixture.document->DropSet().IsEmpty());
    EXPECT_EQ(value, 7);
}

TEST_F(ModifyTransactionTest, FailedOrEmptyActionsAreRevertedWithoutEntry)
{
    struct Case {
        const char* name;
        bool change;
        bool fail;
        bool rethrow;
        int warnings;
    };
    const Case cases[] = {
        {"selection only", false, false, false, 0},
        {"shown user error", true, true, false, 1},
        {"passed-on user error", true, true, true, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        warnings.messages.clear();
        closed.clear();
        bool passedOn = false;
        try {
            Modify(SetOf({a}), [&](VnModifyTransaction& transaction) {
                transaction.SetRethrowUserErrors(row.rethrow);
                transaction.SetSelection(SetOf({b}));
                if (row.change) {
                    SetValueCommand change(&value, 7);
                    EXPECT_TRUE(transaction.Do(change));
                }
                if (row.fail) {
                    FailingCommand<VnUserException> failing(&value, 9);
                    EXPECT_FALSE(transaction.Do(failing));
                }
            });
        } catch (const VnUserException&) {
            passedOn = true;
        }
        EXPECT_EQ(passedOn, row.rethrow);
        EXPECT_EQ(warnings.messages.size(), row.warnings);
        // The action took no effect; the revert then closes with its own notice.
        EXPECT_EQ(closed, (QVector<bool>{false, true}));
        EXPECT_EQ(value, 0);
        EXPECT_EQ(Manager().UndoCount(), 0);
        EXPECT_EQ(Manager().CurrentTransaction(), nullptr);
    }
}

TEST_F(ModifyTransactionTest, ADeletedObjectLeavesTheSelectionToRestoreOnRedo)
{
    TestNode* plain = new TestNode(&root, 4);
    struct Case {
        const char* name;
        VnSelectableSet start;
        VnSerializable* deleted;
        VnSelectableSet end;
    };
    // Deleted one after another: each case deletes a different object.
    const Case cases[] = {
        {"not selectable", SetOf({a, b}), plain, SetOf({a, b})},
        {"selected", SetOf({a, b}), a, SetOf({b})},
        {"only selected", SetOf({b}), b, SetOf({})},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Modify(row.start, [&](VnModifyTransaction& transaction) {
            VnDeleteCommand remove(row.deleted, true);
            EXPECT_TRUE(transaction.Do(remove));
            EXPECT_EQ(transaction.Selection(), row.end);
        });
        const EntryRecord record = RecordOf(Manager().UndoUnitAt(0));
        ASSERT_EQ(record.selections.size(), 2);
        EXPECT_EQ(record.selections.first()->Selection()->Set(), row.start);
        EXPECT_EQ(record.selections.last()->Selection()->Set(), row.end);
    }
    EXPECT_TRUE(root.children.isEmpty());
}

}  // namespace
