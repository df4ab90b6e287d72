#include "VnUndoTestSupport.h"

#include "base/VnException.h"
#include "undo/VnParentCommand.h"
#include "undo/VnUndoManager.h"

#include <gtest/gtest.h>

namespace {

// Counts live instances, to see when the manager lets a unit go.
class CountedUnit : public VnCommand
{
public:
    explicit CountedUnit(int* live) : mLive(live) { ++*mLive; }
    ~CountedUnit() override { --*mLive; }
    void Do(VnUndoManager&) override {}

private:
    int* mLive;
};

QString ErrorText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const VnSystemException& exception) {
        return exception.Message();
    }
    return QString();
}

class UndoManagerTest : public ::testing::Test
{
protected:
    UndoManagerTest() : manager(&owner) {}

    // One change with its inverse on the undo stack, outside any transaction.
    VnUndoUnit* Change(int value)
    {
        SetValueCommand command(&value_, value, &log);
        command.Do(manager);
        return manager.UndoUnitAt(0);
    }

    LoggingOwner owner;
    VnUndoManager manager;
    int value_ = 0;
    QStringList log;
};

TEST_F(UndoManagerTest, UnitsGoToTheStackOfTheMode)
{
    int live = 0;
    manager.Enable(false);
    manager.Add(VnPtr<VnUndoUnit>(new CountedUnit(&live)));
    EXPECT_EQ(live, 0);  // released at once
    manager.Enable(true);

    // Undo files the inverse on the redo stack, redo on the undo stack, revert nowhere.
    Change(1);
    manager.UndoTo(nullptr);
    EXPECT_EQ(value_, 0);
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_EQ(manager.RedoCount(), 1);
    manager.RedoTo(nullptr);
    EXPECT_EQ(value_, 1);
    EXPECT_EQ(manager.UndoCount(), 1);
    EXPECT_EQ(manager.RedoCount(), 0);
    manager.Revert(nullptr);
    EXPECT_EQ(value_, 0);
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_EQ(manager.RedoCount(), 0);
    EXPECT_TRUE(manager.IsEnabled());
    EXPECT_EQ(manager.Mode(), VnUndoManager::Idle);
}

TEST_F(UndoManagerTest, ParentReplaysChildrenNewestFirstAndItsOppositeInFirstOrder)
{
    VnPtr<VnParentUndoUnit> parent(new TestParent);
    manager.Open(parent.get());
    int a = 0;
    int b = 0;
    SetValueCommand(&a, 1, &log, "a").Do(manager);
    SetValueCommand(&b, 2, &log, "b").Do(manager);
    ASSERT_TRUE(manager.Close(parent.get(), true));
    ASSERT_EQ(manager.UndoCount(), 1);
    EXPECT_EQ(parent->ChildCount(), 2);

    log.clear();
    manager.UndoTo(nullptr);
    EXPECT_EQ(log, QStringList({"b=0", "a=0"}));
    ASSERT_EQ(manager.RedoCount(), 1);
    ASSERT_NE(manager.RedoUnitAt(0)->AsParentUndoUnit(), nullptr);
    log.clear();
    manager.RedoTo(nullptr);
    EXPECT_EQ(log, QStringList({"a=1", "b=2"}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(UndoManagerTest, RefusalsNameTheirOperation)
{
    manager.UndoTo(nullptr);  // empty: nothing happens
    VnUndoUnit* onRedo = Change(1);
    manager.UndoTo(nullptr);
    EXPECT_EQ(ErrorText([&] { manager.UndoTo(onRedo); }),
              QStringLiteral("System error VnUndoManager::UndoToCore: Invalid Unit occured on line 752 in file "
                             "\"VnDiagram/VnUndo\""));

    VnPtr<VnParentUndoUnit> outer(new TestParent);
    VnPtr<VnParentUndoUnit> inner(new TestParent);
    VnPtr<VnParentUndoUnit> stranger(new TestParent);
    manager.Open(outer.get());
    EXPECT_TRUE(ErrorText([&] { manager.Close(stranger.get(), true); }).contains("VnUndoManager::Close: Invalid argument"));
    EXPECT_TRUE(ErrorText([&] { manager.Enable(true); }).contains("VnUndoManager::Enable: Open parent"));
    manager.Open(inner.get());
    EXPECT_TRUE(ErrorText([&] { manager.Close(outer.get(), true); }).contains("VnParentUndoUnit::Close - Invalid argument"));
    EXPECT_TRUE(manager.Close(inner.get(), true));
    EXPECT_EQ(outer->ChildCount(), 1);
    // Dropped: both stacks as they were.
    EXPECT_TRUE(manager.Close(outer.get(), false));
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_EQ(manager.RedoCount(), 1);

    manager.Enable(false);
    EXPECT_TRUE(ErrorText([&] { manager.UndoTo(nullptr); }).contains("VnUndoManager::UndoTo: Undo manager disabled"));
    EXPECT_TRUE(ErrorText([&] { manager.DiscardFrom(nullptr); }).contains("DiscardFrom: Undo manager disabled"));
    EXPECT_TRUE(ErrorText([&] { manager.GetLastRedoDescription(); }).contains("GetLastRedoDescription"));
}

TEST_F(UndoManagerTest, DiscardAndUndoToFindUnitsInsideEntries)
{
    Change(1);
    Change(2);
    VnUndoUnit* third = Change(3);
    Change(4);
    Change(5);
    manager.DiscardFrom(third);
    EXPECT_EQ(manager.UndoCount(), 2);
    EXPECT_EQ(owner.log.last(), QStringLiteral("state"));

    // A unit that is a child of the second entry: the top two entries are undone.
    VnPtr<VnParentUndoUnit> parent(new TestParent);
    manager.Open(parent.get());
    SetValueCommand(&value_, 6, &log).Do(manager);
    manager.Close(parent.get(), true);
    VnUndoUnit* child = parent->Child(0);
    Change(7);
    manager.UndoTo(child);
    EXPECT_EQ(value_, 5);
    EXPECT_EQ(manager.UndoCount(), 2);
    EXPECT_EQ(manager.RedoCount(), 2);

    manager.Enable(true);  // already enabled: still empties both stacks
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_EQ(manager.RedoCount(), 0);
}

// Throws whenever it runs.
class ThrowingUnit : public VnCommand
{
public:
    void Do(VnUndoManager&) override { throw VnUserException(QStringLiteral("broken")); }
};

TEST_F(UndoManagerTest, FailingUnitLeavesTheModeIdleAndItsEntry)
{
    manager.Add(VnPtr<VnUndoUnit>(new ThrowingUnit));
    EXPECT_THROW(manager.UndoTo(nullptr), VnUserException);
    EXPECT_EQ(manager.Mode(), VnUndoManager::Idle);
    EXPECT_EQ(manager.UndoCount(), 1);
    EXPECT_THROW(manager.Undo(), VnUserException);
    EXPECT_EQ(manager.Mode(), VnUndoManager::Idle);
    EXPECT_EQ(manager.CurrentTransaction(), nullptr);
    EXPECT_THROW(manager.Revert(nullptr), VnUserException);
    EXPECT_EQ(manager.Mode(), VnUndoManager::Idle);
    EXPECT_TRUE(manager.IsEnabled());
    EXPECT_THROW(manager.RunUnrecorded(*manager.UndoUnitAt(0)), VnUserException);
    EXPECT_EQ(manager.Mode(), VnUndoManager::Idle);
    EXPECT_TRUE(manager.IsEnabled());
}

TEST_F(UndoManagerTest, ParentCommandOfBookkeepingOnlyIsEmpty)
{
    VnPtr<VnParentCommand> command(new VnParentCommand(QStringLiteral("Select"), &owner));
    manager.Open(command.get());
    EmptyCommand().Do(manager);
    EmptyCommand().Do(manager);
    manager.Close(command.get(), true);
    EXPECT_TRUE(command->IsEmpty());
    EXPECT_EQ(manager.GetLastUndoDescription(), QStringLiteral("Select"));

    VnPtr<VnParentUndoUnit> plain(new TestParent);
    EXPECT_FALSE(plain->IsEmpty());  // only parents that may be empty are
    manager.Open(plain.get());
    int value = 0;
    SetValueCommand(&value, 1).Do(manager);
    EmptyCommand().Do(manager);
    manager.Close(plain.get(), true);
    QStringList lines;
    manager.UndoUnitAt(0)->Dump(lines, 0);
    EXPECT_EQ(lines, QStringList({"TestParent", "\tEmptyCommand",
                                  "\tSetValueCommand"}));
}

}  // namespace
