#include "undo/VnUndoManager.h"

#include "model/VnModel.h"

#include <QMutexLocker>

VnUndoManager::VnUndoManager(VnModel* model) : mModel(model)
{
    if (mModel)
        mModel->SetUndoManager(this);
}

VnUndoManager::~VnUndoManager()
{
    if (mModel && mModel->UndoManager() == this)
        mModel->SetUndoManager(nullptr);
}

VnDoTransaction* VnUndoManager::SetCurrentTransaction(VnDoTransaction* transaction)
{
    VnDoTransaction* previous = mCurrentTransaction;
    mCurrentTransaction = transaction;
    return previous;
}

void VnUndoManager::Add(VnPtr<VnUndoUnit> unit)
{
    if (!mEnabled || !unit)
        return;
    QMutexLocker lock(&mMutex);
    if (mReplayState == Undoing)
        mRedoStack.append(std::move(unit));
    else
        mUndoStack.append(std::move(unit));
}

int VnUndoManager::UndoCount() const
{
    QMutexLocker lock(&mMutex);
    return mUndoStack.size();
}

int VnUndoManager::RedoCount() const
{
    QMutexLocker lock(&mMutex);
    return mRedoStack.size();
}

bool VnUndoManager::Undo()
{
    return Replay(mUndoStack, Undoing);
}

bool VnUndoManager::Redo()
{
    return Replay(mRedoStack, Redoing);
}

bool VnUndoManager::Replay(QVector<VnPtr<VnUndoUnit>>& stack, int state)
{
    VnPtr<VnUndoUnit> unit;
    {
        QMutexLocker lock(&mMutex);
        if (stack.isEmpty())
            return false;
        unit = stack.takeLast();
    }
    // The model reads the replay state too (objects made during replay are not stamped).
    struct StateGuard {
        VnUndoManager& manager;
        int previous;
        bool modelReplaying;
        ~StateGuard()
        {
            manager.mReplayState = previous;
            if (manager.mModel)
                manager.mModel->SetReplaying(modelReplaying);
        }
    } guard{*this, mReplayState, mModel && mModel->IsReplaying()};
    mReplayState = state;
    if (mModel) {
        mModel->SetReplaying(true);
        mModel->BeginTransaction();
    }
    unit->Do(*this);
    // Work queued for the end of the change still records into the stack of this replay.
    if (mModel)
        mModel->EndChange();
    return true;
}
