#pragma once

#include "base/VnPtr.h"
#include "undo/VnUndoUnit.h"

#include <QMutex>
#include <QVector>

class VnDoTransaction;
class VnModel;

// The undo and redo stacks of one model. Units recorded while a change is carried out go on
// the undo stack; undoing runs the top unit, whose inverses go on the redo stack, and redoing
// runs the top redo unit, whose inverses go back on the undo stack.
class VnUndoManager
{
public:
    enum ReplayState : int {
        NotReplaying = 0,
        Undoing = 1,
        Redoing = 2,
    };

    // Becomes the model's undo manager; the model must outlive it.
    explicit VnUndoManager(VnModel* model);
    VnUndoManager(const VnUndoManager&) = delete;
    VnUndoManager& operator=(const VnUndoManager&) = delete;
    ~VnUndoManager();

    // The transaction in which commands run now; null outside one.
    VnDoTransaction* CurrentTransaction() const { return mCurrentTransaction; }
    // Returns the previous one, for the caller to restore.
    VnDoTransaction* SetCurrentTransaction(VnDoTransaction* transaction);

    VnModel* Model() const { return mModel; }
    // Whether units handed to Add are kept.
    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    // A ReplayState; not zero while undo or redo runs recorded units.
    int ReplayState() const { return mReplayState; }
    bool IsReplaying() const { return mReplayState != NotReplaying; }

    // Keeps the unit when recording: on the redo stack while undoing, else on the undo stack.
    void Add(VnPtr<VnUndoUnit> unit);

    int UndoCount() const;
    int RedoCount() const;
    // Runs the top unit of the stack, with the model's end-of-change work done before the
    // replay ends. False when the stack is empty. An exception of the unit passes on; the
    // unit has then left its stack.
    bool Undo();
    bool Redo();

private:
    bool Replay(QVector<VnPtr<VnUndoUnit>>& stack, int state);

    VnDoTransaction* mCurrentTransaction = nullptr;
    VnModel* mModel;
    bool mEnabled = true;
    int mReplayState = NotReplaying;
    mutable QMutex mMutex;
    QVector<VnPtr<VnUndoUnit>> mUndoStack;
    QVector<VnPtr<VnUndoUnit>> mRedoStack;
};
