#include "VnTestSupport.h"
#include "VnUndoTestSupport.h"

#include "base/VnException.h"
#include "model/VnModel.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnParentCommand.h"
#include "undo/VnUndoManager.h"

#include <gtest/gtest.h>

namespace {

class TransactionTest : public ::testing::Test
{
protected:
    TransactionTest() : manager(&owner) {}

    VnDoTransaction* Begin(const char* description = "Edit")
    {
        return new VnDoTransaction(manager, new VnParentCommand(QLatin1String(description), &owner), false);
    }

    LoggingOwner owner;
    VnUndoManager manager;
    int a = 0;
    int b = 0;
    QStringList log;
    WarningLog warnings;
};

TEST_F(TransactionTest, OneActionIsOneEntryUndoneAndRedoneAsOneStep)
{
    VnDoTransaction* transaction = Begin("Change both");
    EXPECT_EQ(manager.CurrentTransaction(), transaction);
    SetValueCommand first(&a, 1, &log, "a");
    SetValueCommand second(&b, 2, &log, "b");
    EXPECT_TRUE(transaction->Do(first));
    EXPECT_TRUE(transaction->Do(second));
    transaction->Finish();
    EXPECT_EQ(manager.CurrentTransaction(), nullptr);
    EXPECT_EQ(owner.log, QStringList({"opening", "opened", "closed(1)", "state"}));
    ASSERT_EQ(manager.UndoCount(), 1);
    EXPECT_EQ(manager.GetLastUndoDescription(), QStringLiteral("Change both"));

    log.clear();
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(log, QStringList({"b=0", "a=0"}));
    EXPECT_EQ(manager.UndoCount(), 0);
    ASSERT_EQ(manager.RedoCount(), 1);
    EXPECT_EQ(manager.GetLastRedoDescription(), QStringLiteral("Change both"));
    log.clear();
    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(log, QStringList({"a=1", "b=2"}));
    ASSERT_TRUE(manager.Undo());

    // A new action clears the redo stack; an undo (no parent unit) did not.
    EXPECT_EQ(manager.RedoCount(), 1);
    transaction = Begin();
    SetValueCommand third(&a, 3);
    transaction->Do(third);
    transaction->Finish();
    EXPECT_EQ(manager.UndoCount(), 1);
    EXPECT_EQ(manager.RedoCount(), 0);
    EXPECT_TRUE(warnings.messages.isEmpty());
}

// Actions that fail (a shown user error, or an internal error passing on) or change nothing
// are reverted and leave no entry; the entries before them stay.
TEST_F(TransactionTest, FailedAndEmptyActionsAreRevertedWithoutEntry)
{
    VnDoTransaction* transaction = Begin();
    SetValueCommand kept(&b, 9);
    transaction->Do(kept);
    transaction->Finish();

    struct Case {
        const char* name;
        std::function<void(VnDoTransaction*)> run;
        int warnings;
    };
    const Case cases[] = {
        {"user error shown",
         [&](VnDoTransaction* t) {
             SetValueCommand change(&a, 1);
             FailingCommand<VnUserException> failing(&a, 2);
             EXPECT_TRUE(t->Do(change));
             EXPECT_FALSE(t->Do(failing));
             SetValueCommand after(&a, 3);
             EXPECT_FALSE(t->Do(after));  // the transaction stays failed
         },
         1},
        {"internal error passes on",
         [&](VnDoTransaction* t) {
             SetValueCommand change(&a, 1);
             FailingCommand<VnSystemException> failing(&a, 2);
             t->Do(change);
             EXPECT_THROW(t->Do(failing), VnSystemException);
             EXPECT_FALSE(t->Succeeded());
         },
         0},
        {"only bookkeeping",
         [&](VnDoTransaction* t) {
             EmptyCommand empty;
             EXPECT_TRUE(t->Do(empty));
         },
         0},
        {"nested parent, then failure",
         [&](VnDoTransaction* t) {
             VnPtr<VnParentUndoUnit> nested(new TestParent);
             manager.Open(nested.get());
             SetValueCommand inside(&a, 5);
             t->Do(inside);
             manager.Close(nested.get(), true);
             t->SetSucceeded(false);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.messages.clear();
        owner.log.clear();
        VnDoTransaction* t = Begin();
        c.run(t);
        t->Finish();
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 9);
        EXPECT_EQ(manager.UndoCount(), 1);
        EXPECT_EQ(manager.RedoCount(), 0);
        EXPECT_EQ(manager.Mode(), VnUndoManager::Idle);
        EXPECT_TRUE(manager.IsEnabled());
        EXPECT_EQ(manager.CurrentTransaction(), nullptr);
        EXPECT_EQ(warnings.messages.size(), c.warnings);
        EXPECT_EQ(owner.log, QStringList({"opening", "opened", "closed(0)", "revert", "opening", "closed(1)",
                                          "reverted", "state"}));
    }
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(b, 0);
}

TEST_F(TransactionTest, NestedParentsUndoAsPartOfTheirAction)
{
    VnDoTransaction* transaction = Begin();
    SetValueCommand outer(&a, 1, &log, "a");
    transaction->Do(outer);
    VnPtr<VnParentUndoUnit> nested(new TestParent);
    manager.Open(nested.get());
    SetValueCommand inner(&b, 2, &log, "b");
    transaction->Do(inner);
    EXPECT_TRUE(manager.Close(nested.get(), true));
    transaction->Finish();
    ASSERT_EQ(manager.UndoCount(), 1);

    log.clear();
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(log, QStringList({"b=0", "a=0"}));
    log.clear();
    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(log, QStringList({"a=1", "b=2"}));
}

TEST_F(TransactionTest, NewActionFinishesTheCurrentOneAsFailed)
{
    VnDoTransaction* first = Begin("First");
    SetValueCommand change(&a, 1);
    first->Do(change);
    VnDoTransaction* second = Begin("Second");
    EXPECT_EQ(manager.CurrentTransaction(), second);
    EXPECT_EQ(a, 0);  // the first was reverted
    SetValueCommand other(&b, 2);
    second->Do(other);
    second->Finish();
    EXPECT_EQ(manager.UndoCount(), 1);
    EXPECT_EQ(manager.GetLastUndoDescription(), QStringLiteral("Second"));
}

TEST_F(TransactionTest, RethrowFlagPassesUserErrorsOnUnshown)
{
    VnDoTransaction* transaction = Begin();
    transaction->SetRethrowUserErrors(true);
    FailingCommand<VnUserException> failing(&a, 1);
    EXPECT_THROW(transaction->Do(failing), VnUserException);
    EXPECT_TRUE(warnings.messages.isEmpty());
    transaction->SetSucceeded(false);
    transaction->Finish();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(manager.UndoCount(), 0);
}

TEST_F(TransactionTest, MainManagersOwnerIsStampedWhenItAsks)
{
    VnModel model;
    model.SetAuthorNames({QStringLiteral("Ann"), QStringLiteral("Bo")});
    model.SetCurrentAuthor(1);
    for (bool dummy : {false, true}) {
        struct ModelOwner : LoggingOwner {
            using LoggingOwner::LoggingOwner;
            VnModel* Model() const override { return model; }
            VnModel* model = nullptr;
        } modelOwner(dummy);
        modelOwner.model = &model;
        modelOwner.stamps = true;
        VnUndoManager modelManager(&modelOwner);
        EXPECT_EQ(modelManager.KindText(), dummy ? QStringLiteral("dummy undomanager") : QStringLiteral("main undomanager"));
        VnDoTransaction* transaction =
            new VnDoTransaction(modelManager, new VnParentCommand(QStringLiteral("Edit"), &modelOwner), false);
        SetValueCommand change(&a, 1);
        transaction->Do(change);
        transaction->Finish();
        EXPECT_EQ(modelOwner.modifier, dummy ? QString() : QStringLiteral("Bo"));
        EXPECT_EQ(modelOwner.time.isValid(), !dummy);
        // Undo gives back what the owner had before the action.
        ASSERT_TRUE(modelManager.Undo());
        EXPECT_TRUE(modelOwner.modifier.isEmpty());
    }
}

TEST_F(TransactionTest, PasteFlagLeftSetIsWarnedAbout)
{
    VnDoTransaction* transaction = Begin();
    const bool previous = VnTransaction::SetPasteFlag(true);
    transaction->Finish();
    VnTransaction::SetPasteFlag(previous);
    EXPECT_EQ(warnings.messages,
              QStringList({"Warning: c_CopyOperation was not cleared before closing transaction."}));
}

TEST_F(TransactionTest, OwnTransactionEndsAsFailedWhenAnExceptionLeavesItsScope)
{
    VnModel model;
    VnUndoManager modelManager(&model);
    FailingCommand<VnSystemException> failing(&a, 1);
    EXPECT_THROW(VnDoTransaction::DoOrThrowInCurrentOrOwn(&model, failing), VnSystemException);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(modelManager.UndoCount(), 0);
    EXPECT_EQ(modelManager.CurrentTransaction(), nullptr);

    SetValueCommand change(&a, 2);
    {
        VnDoTransaction::CurrentOrOwn own(&model, QStringLiteral("Own"));
        own.DoOrThrow(change);
        // Inside, the own transaction is the current one.
        VnDoTransaction::DoOrThrowInCurrentOrOwn(&model, change);
    }
    EXPECT_EQ(modelManager.UndoCount(), 1);
    EXPECT_EQ(modelManager.GetLastUndoDescription(), QStringLiteral("Own"));
}

}  // namespace
