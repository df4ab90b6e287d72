#include "undo/VnDoTransaction.h"

#include "base/VnApplicationHooks.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "tokens/VnParser.h"
#include "undo/VnParentCommand.h"
#include "undo/VnUndoManager.h"
#include "undo/VnUndoManagerOwner.h"
#include "undo/VnUndoUnit.h"

#include <QMutexLocker>

#include <optional>

namespace {

// Ends the model's change after a command; during undo, redo and revert the replay does.
void EndModelChange(VnUndoManager& manager)
{
    VnModel* model = manager.Model();
    if (model && manager.Mode() == VnUndoManager::Idle)
        model->EndChange();
}

void ShowFailure(const VnException& exception)
{
    Vn::Kernel::Warning(VnUserException::Caption(exception), exception.Message(), Vn::Kernel::WarningOkButton,
                        Vn::Kernel::WarningOkButton);
}

// Runs a command for a model without undo manager: nothing is recorded.
void DoUnrecorded(VnModel* model, VnUndoUnit& command)
{
    VnUndoManager scratch(static_cast<VnModel*>(nullptr));
    scratch.Enable(false);
    command.Do(scratch);
    if (model)
        model->EndChange();
}

}  // namespace

VnDoTransaction::VnDoTransaction(VnUndoManager& manager, VnParentCommand* parent, bool flag)
    : VnTransaction(manager, parent, flag)
{
    RecordDropSet(false);
}

VnDoTransaction::~VnDoTransaction() = default;

void VnDoTransaction::End()
{
    try {
        RecordDropSet(true);
    } catch (...) {
        SetSucceeded(false);
        VnTransaction::End();
        throw;
    }
    VnTransaction::End();
}

void VnDoTransaction::RecordDropSet(bool flag)
{
    VnUndoManager& manager = Manager();
    VnUndoManagerOwner* owner = manager.FirstOwner();
    if (manager.Mode() != VnUndoManager::Idle || !owner || owner->IsDummy() || !owner->Model())
        return;
    manager.Add(owner->DropSetCommand(flag));
}

bool VnDoTransaction::Do(VnUndoUnit& command)
{
    VnUndoManager& manager = Manager();
    try {
        {
            std::optional<QMutexLocker> lock;
            if (SerializesCommands())
                lock.emplace(&manager.Mutex());
            command.Do(manager);
        }
        EndModelChange(manager);
    } catch (const VnParser::Exception& exception) {
        if (RethrowsCompileErrors())
            throw;
        ShowFailure(exception);
        SetSucceeded(false);
    } catch (const VnUserException& exception) {
        if (RethrowsUserErrors())
            throw;
        ShowFailure(exception);
        SetSucceeded(false);
    } catch (...) {
        SetSucceeded(false);
        throw;
    }
    return Succeeded();
}

void VnDoTransaction::DoOrThrow(VnUndoUnit& command)
{
    const bool compile = RethrowsCompileErrors();
    const bool user = RethrowsUserErrors();
    SetRethrowCompileErrors(true);
    SetRethrowUserErrors(true);
    struct Restore {
        VnDoTransaction& transaction;
        bool compile;
        bool user;
        ~Restore()
        {
            transaction.SetRethrowCompileErrors(compile);
            transaction.SetRethrowUserErrors(user);
        }
    } restore{*this, compile, user};
    Do(command);
}

VnDoTransaction* VnDoTransaction::Current(const VnModel* model)
{
    VnUndoManager* manager = model ? model->UndoManager() : nullptr;
    return manager ? dynamic_cast<VnDoTransaction*>(manager->CurrentTransaction()) : nullptr;
}

void VnDoTransaction::DoOrThrowInCurrentOrOwn(VnModel* model, VnUndoUnit& command)
{
    CurrentOrOwn transaction(model);
    transaction.DoOrThrow(command);
}

VnDoTransaction::CurrentOrOwn::CurrentOrOwn(VnModel* model, const QString& description) : mModel(model)
{
    VnUndoManager* manager = model ? model->UndoManager() : nullptr;
    if (!manager)
        return;
    // Inside undo or redo the replay's transaction, which has no parent, is current: commands
    // then record straight into what the replay collects.
    if (manager->CurrentTransaction()) {
        mTransaction = Current(model);
        return;
    }
    mTransaction = new VnDoTransaction(*manager, new VnParentCommand(description, manager->FirstOwner()), false);
    mOwn = mTransaction;
}

VnDoTransaction::CurrentOrOwn::~CurrentOrOwn() noexcept(false)
{
    // The own transaction may have been finished already by a newer one.
    VnUndoManager* manager = mModel ? mModel->UndoManager() : nullptr;
    if (mOwn && (!manager || manager->CurrentTransaction() != mOwn))
        mOwn = nullptr;
    VnUndoCloseGuard guard(&mOwn);
}

bool VnDoTransaction::CurrentOrOwn::Do(VnUndoUnit& command)
{
    if (mTransaction)
        return mTransaction->Do(command);
    try {
        if (VnUndoManager* manager = mModel ? mModel->UndoManager() : nullptr) {
            command.Do(*manager);
            EndModelChange(*manager);
        } else {
            DoUnrecorded(mModel, command);
        }
        return true;
    } catch (const VnUserException& exception) {
        ShowFailure(exception);
        return false;
    }
}

void VnDoTransaction::CurrentOrOwn::DoOrThrow(VnUndoUnit& command)
{
    if (mTransaction) {
        mTransaction->DoOrThrow(command);
        return;
    }
    if (VnUndoManager* manager = mModel ? mModel->UndoManager() : nullptr) {
        command.Do(*manager);
        EndModelChange(*manager);
    } else {
        DoUnrecorded(mModel, command);
    }
}
