#pragma once

#include "base/VnPtr.h"
#include "undo/VnParentUndoUnit.h"
#include "undo/VnUndoUnit.h"

#include <QList>
#include <QRecursiveMutex>
#include <QVector>

#include <atomic>

class VnModel;
class VnTransaction;
class VnUndoManagerOwner;

// The history of one document (or chart window, table window, source model): an undo and a
// redo stack of units and the chain of open parent units that collects what the current user
// action records. Units recorded while idle or redoing go on the undo stack, while undoing on
// the redo stack, while reverting nowhere.
class VnUndoManager
{
public:
    enum Mode : int {
        Idle = 0,
        Undoing = 1,
        Redoing = 2,
        Reverting = 3,
    };

    // The first owner may be null (a manager nobody is told about). A manager whose owner has
    // a model becomes that model's undo manager.
    explicit VnUndoManager(VnUndoManagerOwner* owner);
    // A manager for a model that has no document; the model must outlive it.
    explicit VnUndoManager(VnModel* model);
    VnUndoManager(const VnUndoManager&) = delete;
    VnUndoManager& operator=(const VnUndoManager&) = delete;
    // Releases both stacks and the open parent without telling the owners.
    ~VnUndoManager();

    // The model given to the constructor, else the first owner's model that is not null.
    VnModel* Model() const;
    QList<VnUndoManagerOwner*> Owners() const { return mOwners; }
    VnUndoManagerOwner* FirstOwner() const { return mOwners.value(0); }
    // Later owners (the windows' undo listeners) hear of this manager's transactions too.
    void AddOwner(VnUndoManagerOwner* owner);
    void RemoveOwner(VnUndoManagerOwner* owner);
    // "main undomanager" when the first owner exists and is not a dummy, else "dummy undomanager".
    bool IsMain() const;
    QString KindText() const;

    // The transaction in which commands run now; null outside one.
    VnTransaction* CurrentTransaction() const { return mCurrentTransaction; }
    // Makes the transaction current, finishing an unfinished current one as failed first.
    void SetCurrentTransaction(VnTransaction* transaction);

    bool IsEnabled() const { return mEnabled; }
    // Empties both stacks, also when the flag does not change. Raises VnSystemException while
    // a parent is open or undo, redo or revert runs.
    void Enable(bool enabled);
    int Mode() const { return mMode; }
    // Whether undo, redo or a revert runs recorded units.
    bool IsReplaying() const { return mMode != Idle; }
    bool IsUndoing() const { return mMode == Undoing; }
    bool IsRedoing() const { return mMode == Redoing; }

    // Files a finished unit: into the innermost open parent, else on the stack of the mode.
    void Add(VnPtr<VnUndoUnit> unit);
    // Later units go into parent until it is closed. Opening a nested parent takes the mutex
    // until the matching Close.
    void Open(VnParentUndoUnit* parent);
    // Closes the innermost open parent, which must be parent; keep false drops it.
    bool Close(VnParentUndoUnit* parent, bool keep);
    bool CloseInnermost(bool keep);
    bool HasOpenParent() const { return bool(mOpenParent); }
    // 1 when disabled, 2 when no parent is open, else the innermost open parent's state.
    int RecordingState() const;

    // Forgets the unit and everything older on its stack; null forgets everything.
    void DiscardFrom(VnUndoUnit* unit);
    // Undoes or redoes up to and including the unit (null: the top unit only). The mode is
    // set for the call and reset on every way out.
    void UndoTo(VnUndoUnit* unit);
    void RedoTo(VnUndoUnit* unit);
    void UndoToCore(VnUndoUnit* unit);
    void RedoToCore(VnUndoUnit* unit);
    // Executes the top of a stack backwards with recording off (a failed or empty action).
    void Revert(VnUndoUnit* unit);
    // Executes one unit with recording off.
    void RunUnrecorded(VnUndoUnit& unit);

    QString GetLastUndoDescription() const;
    QString GetLastRedoDescription() const;
    int UndoCount() const;
    int RedoCount() const;
    // Entries from the top (index 0) down.
    VnUndoUnit* UndoUnitAt(int index) const;
    VnUndoUnit* RedoUnitAt(int index) const;

    // Undo and Redo of the whole top entry in a transaction of their own, with the model's
    // end-of-change work: what the document does for its menu entries. False when the stack is
    // empty.
    bool Undo();
    bool Redo();

    // Held while a unit is filed and while a nested parent is open.
    QRecursiveMutex& Mutex() { return mMutex; }

    // Live enable guards that found their manager enabled.
    static int EnableGuardCount() { return sEnableGuards.load(std::memory_order_relaxed); }

private:
    friend class VnTransaction;
    friend class VnUndoEnableGuard;

    using Stack = QVector<VnPtr<VnUndoUnit>>;  // oldest first; the top is at the back

    void Push(VnPtr<VnUndoUnit> unit);
    void RunTo(Stack& stack, VnUndoUnit* unit, const char* method, int line);
    bool Replay(bool undo);
    void ClearCurrentTransaction() { mCurrentTransaction = nullptr; }

    VnTransaction* mCurrentTransaction = nullptr;
    bool mEnabled = true;
    int mMode = Idle;
    VnPtr<VnParentUndoUnit> mOpenParent;
    Stack mUndoStack;
    Stack mRedoStack;
    QList<VnUndoManagerOwner*> mOwners;
    VnModel* mModel = nullptr;
    mutable QRecursiveMutex mMutex;

    static inline std::atomic<int> sEnableGuards{0};
};

// Keeps work out of the history: construct it, then Enable(false) for the duration. On
// destruction the manager's enabled flag is given back (which empties both stacks).
class VnUndoEnableGuard
{
public:
    explicit VnUndoEnableGuard(VnUndoManager& manager);
    VnUndoEnableGuard(const VnUndoEnableGuard&) = delete;
    VnUndoEnableGuard& operator=(const VnUndoEnableGuard&) = delete;
    ~VnUndoEnableGuard();

private:
    VnUndoManager& mManager;
    bool mWasEnabled;
};
