#pragma once

#include "base/VnPtr.h"
#include "undo/VnTransaction.h"

#include <QString>

class VnModel;
class VnParentCommand;
class VnUndoManager;
class VnUndoUnit;

// A transaction that executes commands: a failure of a command is shown to the user and fails
// the transaction, which is then reverted when it finishes.
class VnDoTransaction : public VnTransaction
{
public:
    VnDoTransaction(VnUndoManager& manager, VnParentCommand* parent, bool flag);

    // Executes the command inside the transaction and answers the succeeded flag. Parser,
    // compiler and user exceptions are shown and fail the transaction unless the matching
    // rethrow flag is set; any other exception fails it and passes on.
    bool Do(VnUndoUnit& command);
    bool Do(const VnPtr<VnUndoUnit>& command) { return Do(*command); }
    // Do with both rethrow flags set for this command.
    void DoOrThrow(VnUndoUnit& command);

    // The model's current transaction, if it is one that executes commands; null otherwise.
    static VnDoTransaction* Current(const VnModel* model);
    // DoOrThrow in the model's current transaction, or in one of its own when none is open.
    static void DoOrThrowInCurrentOrOwn(VnModel* model, VnUndoUnit& command);

    class CurrentOrOwn;

protected:
    ~VnDoTransaction() override;
    // Records the drop set at the end, then ends the base.
    void End() override;

private:
    // For the main manager of an owner with a model, while idle: the owner's drop set.
    void RecordDropSet(bool flag);
};

// The model's current transaction, or, when none is open, a transaction of its own (one
// undo entry with the given description) that finishes when this goes: as failed when an
// exception leaves the scope. A model without undo manager runs commands unrecorded.
class VnDoTransaction::CurrentOrOwn
{
public:
    explicit CurrentOrOwn(VnModel* model, const QString& description = QString());
    CurrentOrOwn(const CurrentOrOwn&) = delete;
    CurrentOrOwn& operator=(const CurrentOrOwn&) = delete;
    ~CurrentOrOwn() noexcept(false);

    bool Do(VnUndoUnit& command);
    void DoOrThrow(VnUndoUnit& command);
    // Null for a model without undo manager.
    VnDoTransaction* Transaction() const { return mTransaction; }

private:
    VnModel* mModel;
    VnDoTransaction* mTransaction = nullptr;
    VnTransaction* mOwn = nullptr;
};
