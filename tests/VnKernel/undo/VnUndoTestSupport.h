#pragma once

#include "base/VnException.h"
#include "undo/VnCommand.h"
#include "undo/VnParentUndoUnit.h"
#include "undo/VnUndoManager.h"
#include "undo/VnUndoManagerOwner.h"

#include <QStringList>

// Sets an integer and records the command that sets it back; logs each run as "name=value".
class SetValueCommand : public VnCommand
{
public:
    SetValueCommand(int* target, int value, QStringList* log = nullptr, const char* name = "v")
        : mTarget(target), mValue(value), mLog(log), mName(name)
    {
    }
    void Do(VnUndoManager& manager) override
    {
        manager.Add(VnPtr<VnUndoUnit>(new SetValueCommand(mTarget, *mTarget, mLog, mName)));
        *mTarget = mValue;
        if (mLog)
            mLog->append(QStringLiteral("%1=%2").arg(QLatin1String(mName)).arg(mValue));
    }

private:
    int* mTarget;
    int mValue;
    QStringList* mLog;
    const char* mName;
};

// A change that records its inverse, then fails with the given exception.
template <class Exception>
class FailingCommand : public SetValueCommand
{
public:
    using SetValueCommand::SetValueCommand;
    void Do(VnUndoManager& manager) override
    {
        SetValueCommand::Do(manager);
        throw Exception(QStringLiteral("failed"));
    }
};

// Bookkeeping only: records itself and changes nothing.
class EmptyCommand : public VnCommand
{
public:
    void Do(VnUndoManager& manager) override { manager.Add(VnPtr<VnUndoUnit>(new EmptyCommand)); }
    bool IsEmpty() const override { return true; }
};

// A parent of the test's own kind.
class TestParent : public VnParentUndoUnit
{
public:
    VnParentUndoUnit* CreateOpposite() override { return new TestParent; }
};

// Logs what the manager tells its owners.
class LoggingOwner : public VnUndoManagerOwner
{
public:
    explicit LoggingOwner(bool dummy = false) : mDummy(dummy) {}
    void WhenTransactionClosed(bool tookEffect) override
    {
        log.append(tookEffect ? QStringLiteral("closed(1)") : QStringLiteral("closed(0)"));
    }
    void WhenTransactionOpening() override { log.append(QStringLiteral("opening")); }
    void WhenTransactionOpened() override { log.append(QStringLiteral("opened")); }
    void WhenRevertStarting() override { log.append(QStringLiteral("revert")); }
    void WhenRevertFinished() override { log.append(QStringLiteral("reverted")); }
    void WhenUndoStateChanged() override { log.append(QStringLiteral("state")); }
    bool IsDummy() const override { return mDummy; }
    bool StampsModification() const override { return stamps; }
    QString Modifier() const override { return modifier; }
    void SetModifier(const QString& text) override { modifier = text; }
    QDateTime ModificationTime() const override { return time; }
    void SetModificationTime(const QDateTime& value) override { time = value; }

    QStringList log;
    bool stamps = false;
    QString modifier;
    QDateTime time;

private:
    bool mDummy;
};
