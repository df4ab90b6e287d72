#pragma once

#include <optional>

class VnModel;
class VnUndoManager;
class VnUndoUnit;

// One change of a model: takes the time stamp that new objects use, is the model's current
// transaction while it lives and runs commands with the model's undo manager.
class VnDoTransaction
{
public:
    explicit VnDoTransaction(VnModel* model);
    VnDoTransaction(const VnDoTransaction&) = delete;
    VnDoTransaction& operator=(const VnDoTransaction&) = delete;
    ~VnDoTransaction();

    VnModel* Model() const { return mModel; }

    // Runs the command's Do, then the model's end-of-change work. An exception of the kernel
    // is reported to the user and answers false; others pass on.
    bool Do(VnUndoUnit& command);
    // As Do, but an exception passes on to the caller unreported.
    void DoOrThrow(VnUndoUnit& command);

    // The model's current transaction; null when none.
    static VnDoTransaction* Current(const VnModel* model);
    // DoOrThrow in the model's current transaction, or in one of its own when none is open.
    static void DoOrThrowInCurrentOrOwn(VnModel* model, VnUndoUnit& command);

    class CurrentOrOwn;

private:
    VnModel* mModel;
    VnUndoManager* mManager;
    VnDoTransaction* mPrevious;
};

// The model's current transaction, or one of its own for as long as this lives when none is open.
class VnDoTransaction::CurrentOrOwn
{
public:
    explicit CurrentOrOwn(VnModel* model);
    VnDoTransaction* operator->() const { return mTransaction; }

private:
    std::optional<VnDoTransaction> mOwn;
    VnDoTransaction* mTransaction;
};
