#pragma once

#include "base/VnPtr.h"
#include "undo/VnParentUndoUnit.h"

#include <QString>

class VnSerializable;
class VnUndoManager;

// One user action on an undo manager: current from construction to Finish, with a parent unit
// (when given) that collects every unit the action records. A failed or empty action is
// reverted when it finishes and leaves no history entry; a successful one becomes the newest
// entry and clears the redo stack. Transactions live on the heap and end only through Finish.
class VnTransaction
{
public:
    VnTransaction(VnUndoManager& manager, VnParentUndoUnit* parent, bool flag);
    VnTransaction(const VnTransaction&) = delete;
    VnTransaction& operator=(const VnTransaction&) = delete;

    // The constructor's flag: true for chart-input actions.
    virtual bool Flag() const { return mFlag; }
    // The parent unit's description; empty without one.
    QString Description() const;
    VnUndoManager& Manager() const { return mManager; }
    VnParentUndoUnit* Parent() const { return mParent.get(); }

    bool Succeeded() const { return mSucceeded; }
    void SetSucceeded(bool succeeded) { mSucceeded = succeeded; }
    bool IsFinished() const { return mFinished; }
    // Whether Do passes parser and compiler exceptions, or user exceptions, on unshown.
    bool RethrowsCompileErrors() const { return mRethrowCompileErrors; }
    void SetRethrowCompileErrors(bool rethrow) { mRethrowCompileErrors = rethrow; }
    bool RethrowsUserErrors() const { return mRethrowUserErrors; }
    void SetRethrowUserErrors(bool rethrow) { mRethrowUserErrors = rethrow; }
    // Set while commands of the transaction run on pool threads: each runs under the
    // manager's mutex.
    bool SerializesCommands() const { return mSerializeCommands; }
    void SetSerializeCommands(bool serialize) { mSerializeCommands = serialize; }

    // Tells the owners whether the action took effect, ends it and deletes it. Runs once.
    void Finish();

    // Told by a delete command that runs in the transaction before the object ends.
    virtual void WhenObjectDeleted(VnSerializable* object);

    // The process-wide paste flag: set while the clipboard is pasted or copied. Returns the
    // previous setting, for the caller to restore.
    static bool PasteFlag() { return sPasteFlag; }
    static bool SetPasteFlag(bool pasting);

protected:
    // Only Finish deletes a transaction.
    virtual ~VnTransaction();
    // The end of the action, most derived class first; runs in Finish before the deletion.
    virtual void End();

private:
    VnPtr<VnParentUndoUnit> mParent;
    VnUndoManager& mManager;
    bool mSucceeded = true;
    bool mFinished = false;
    bool mRethrowCompileErrors = false;
    bool mRethrowUserErrors = false;
    bool mSerializeCommands = false;
    bool mFlag;
    bool mPasteFlagAtStart;

    static inline bool sPasteFlag = false;
};

// The transaction the document runs undo and redo in: no parent unit, so the inverses of the
// undone entry go straight to the opposite stack.
class VnUndoTransaction : public VnTransaction
{
public:
    explicit VnUndoTransaction(VnUndoManager& manager) : VnTransaction(manager, nullptr, false) {}

protected:
    ~VnUndoTransaction() override = default;
};

// Finishes the transaction that the pointer designates when it goes, unless dismissed.
class VnUndoCloseGuard
{
public:
    explicit VnUndoCloseGuard(VnTransaction** transaction) : mTransaction(transaction) {}
    VnUndoCloseGuard(const VnUndoCloseGuard&) = delete;
    VnUndoCloseGuard& operator=(const VnUndoCloseGuard&) = delete;
    ~VnUndoCloseGuard() noexcept(false);

    void Dismiss() { mDismissed = true; }

private:
    VnTransaction** mTransaction;
    bool mDismissed = false;
};
