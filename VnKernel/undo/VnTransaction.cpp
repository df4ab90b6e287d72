#include "undo/VnTransaction.h"

#include "base/VnApplicationHooks.h"
#include "model/VnModel.h"
#include "undo/VnUndoManager.h"
#include "undo/VnUndoManagerOwner.h"

#include <QDateTime>

#include <exception>

VnTransaction::VnTransaction(VnUndoManager& manager, VnParentUndoUnit* parent, bool flag)
    : mParent(parent), mManager(manager), mFlag(flag), mPasteFlagAtStart(sPasteFlag)
{
    // The time stamp of the objects the action creates or changes.
    if (VnModel* model = manager.Model())
        model->BeginTransaction();
    manager.SetCurrentTransaction(this);
    if (mParent)
        manager.Open(mParent.get());
}

VnTransaction::~VnTransaction() = default;

QString VnTransaction::Description() const
{
    return mParent ? mParent->Description() : QString();
}

void VnTransaction::WhenObjectDeleted(VnSerializable*) {}

bool VnTransaction::SetPasteFlag(bool pasting)
{
    return std::exchange(sPasteFlag, pasting);
}

void VnTransaction::Finish()
{
    if (mFinished)
        return;
    mFinished = true;
    const bool tookEffect = mSucceeded && (!mManager.IsEnabled() || !mParent || !mParent->IsEmpty());
    for (VnUndoManagerOwner* owner : mManager.Owners())
        if (owner)
            owner->WhenTransactionClosed(tookEffect);
    try {
        End();
    } catch (...) {
        delete this;
        throw;
    }
    delete this;
}

void VnTransaction::End()
{
    struct Cleanup {
        VnTransaction& transaction;
        ~Cleanup()
        {
            VnUndoManager& manager = transaction.mManager;
            if (manager.CurrentTransaction() == &transaction)
                manager.ClearCurrentTransaction();
            // The manager may still hold the parent open when closing it failed.
            if (transaction.mParent && manager.HasOpenParent() && manager.mOpenParent == transaction.mParent)
                manager.mOpenParent = nullptr;
        }
    } cleanup{*this};

    if (mParent) {
        const bool idle = mManager.Mode() == VnUndoManager::Idle;
        if ((mParent->IsEmpty() || !mSucceeded) && idle) {
            // The action's units run backwards unrecorded and the entry goes.
            const bool recorded = mManager.IsEnabled();
            mManager.Close(mParent.get(), true);
            if (recorded)
                mManager.Revert(nullptr);
            if (VnModel* model = mManager.Model())
                model->EndChange();
        } else {
            mManager.Close(mParent.get(), mSucceeded);
            if (mSucceeded && idle) {
                {
                    QMutexLocker lock(&mManager.Mutex());
                    mManager.mRedoStack.clear();
                }
                VnUndoManagerOwner* owner = mManager.FirstOwner();
                VnModel* model = mManager.Model();
                if (owner && !owner->IsDummy() && model && owner->StampsModification()) {
                    owner->SetModificationTime(QDateTime::currentDateTime());
                    const QStringList& authors = model->AuthorNames();
                    owner->SetModifier(authors.value(model->CurrentAuthor()));
                }
            }
        }
    }
    for (VnUndoManagerOwner* owner : mManager.Owners())
        if (owner)
            owner->WhenUndoStateChanged();
    mManager.ClearCurrentTransaction();
    if (sPasteFlag && !mPasteFlagAtStart)
        Vn::Kernel::Warning(QString(),
                            QStringLiteral("Warning: c_CopyOperation was not cleared before closing transaction."),
                            Vn::Kernel::WarningOkButton, Vn::Kernel::WarningOkButton);
}

VnUndoCloseGuard::~VnUndoCloseGuard() noexcept(false)
{
    if (mDismissed || !*mTransaction)
        return;
    VnTransaction* transaction = std::exchange(*mTransaction, nullptr);
    if (std::uncaught_exceptions() == 0) {
        transaction->Finish();
        return;
    }
    // Unwinding: the action failed; its end must not throw again.
    transaction->SetSucceeded(false);
    try {
        transaction->Finish();
    } catch (...) {
    }
}
