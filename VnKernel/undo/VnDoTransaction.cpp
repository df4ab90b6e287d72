#include "undo/VnDoTransaction.h"

#include "base/VnApplicationHooks.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "undo/VnUndoManager.h"
#include "undo/VnUndoUnit.h"

VnDoTransaction::VnDoTransaction(VnModel* model)
    : mModel(model), mManager(model ? model->UndoManager() : nullptr), mPrevious(nullptr)
{
    if (mModel)
        mModel->BeginTransaction();
    if (mManager)
        mPrevious = mManager->SetCurrentTransaction(this);
}

VnDoTransaction::~VnDoTransaction()
{
    if (mManager)
        mManager->SetCurrentTransaction(mPrevious);
}

VnDoTransaction* VnDoTransaction::Current(const VnModel* model)
{
    VnUndoManager* manager = model ? model->UndoManager() : nullptr;
    return manager ? manager->CurrentTransaction() : nullptr;
}

void VnDoTransaction::DoOrThrow(VnUndoUnit& command)
{
    if (!mManager) {
        // A model without undo still changes; nothing is recorded.
        VnUndoManager scratch(nullptr);
        scratch.SetEnabled(false);
        command.Do(scratch);
    } else {
        command.Do(*mManager);
    }
    // During undo or redo the manager ends the change itself.
    if (mModel && !(mManager && mManager->IsReplaying()))
        mModel->EndChange();
}

bool VnDoTransaction::Do(VnUndoUnit& command)
{
    try {
        DoOrThrow(command);
        return true;
    } catch (const VnException& exception) {
        Vn::Kernel::Warning(VnUserException::Caption(exception), exception.Message(), Vn::Kernel::WarningOkButton,
                            Vn::Kernel::WarningOkButton);
        return false;
    }
}

VnDoTransaction::CurrentOrOwn::CurrentOrOwn(VnModel* model) : mTransaction(VnDoTransaction::Current(model))
{
    if (!mTransaction)
        mTransaction = &mOwn.emplace(model);
}

void VnDoTransaction::DoOrThrowInCurrentOrOwn(VnModel* model, VnUndoUnit& command)
{
    CurrentOrOwn transaction(model);
    transaction->DoOrThrow(command);
}
