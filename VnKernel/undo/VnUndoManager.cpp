#include "undo/VnUndoManager.h"

#include "base/VnException.h"
#include "model/VnModel.h"
#include "undo/VnTransaction.h"
#include "undo/VnUndoManagerOwner.h"

#include <QMutexLocker>

namespace {

const char* const kUndoManagerSourceFile = "VnDiagram/VnUndo";

[[noreturn]] void RaiseUndoError(int line, const char* text)
{
    throw VnSystemException(line, kUndoManagerSourceFile, QString::fromLatin1(text));
}

// The index of the entry that is the unit or holds it at any depth, from the top; -1 if none.
int FindEntry(const QVector<VnPtr<VnUndoUnit>>& stack, const VnUndoUnit* unit)
{
    for (int i = stack.size() - 1; i >= 0; --i) {
        VnUndoUnit* entry = stack.at(i).get();
        if (entry == unit)
            return i;
        if (VnParentUndoUnit* parent = entry->AsParentUndoUnit(); parent && parent->Contains(unit))
            return i;
    }
    return -1;
}

}  // namespace

VnUndoManager::VnUndoManager(VnUndoManagerOwner* owner)
{
    mOwners.append(owner);
    mModel = owner ? owner->Model() : nullptr;
    if (mModel)
        mModel->SetUndoManager(this);
}

VnUndoManager::VnUndoManager(VnModel* model) : mModel(model)
{
    mOwners.append(nullptr);
    if (mModel)
        mModel->SetUndoManager(this);
}

VnUndoManager::~VnUndoManager()
{
    if (mModel && mModel->UndoManager() == this)
        mModel->SetUndoManager(nullptr);
}

VnModel* VnUndoManager::Model() const
{
    if (mModel)
        return mModel;
    for (VnUndoManagerOwner* owner : mOwners)
        if (VnModel* model = owner ? owner->Model() : nullptr)
            return model;
    return nullptr;
}

void VnUndoManager::AddOwner(VnUndoManagerOwner* owner)
{
    if (owner && !mOwners.contains(owner))
        mOwners.append(owner);
}

void VnUndoManager::RemoveOwner(VnUndoManagerOwner* owner)
{
    // The first place belongs to the constructor's owner for the manager's lifetime.
    const int index = mOwners.indexOf(owner);
    if (index > 0)
        mOwners.removeAt(index);
}

bool VnUndoManager::IsMain() const
{
    VnUndoManagerOwner* first = FirstOwner();
    return first && !first->IsDummy();
}

QString VnUndoManager::KindText() const
{
    return IsMain() ? QStringLiteral("main undomanager") : QStringLiteral("dummy undomanager");
}

void VnUndoManager::SetCurrentTransaction(VnTransaction* transaction)
{
    for (VnUndoManagerOwner* owner : mOwners)
        if (owner)
            owner->WhenTransactionOpening();
    if (VnTransaction* current = mCurrentTransaction) {
        current->SetSucceeded(false);
        current->Finish();
        if (mCurrentTransaction)
            throw VnSystemException(520, kUndoManagerSourceFile,
                                    QStringLiteral("%1: Cannot nest transactions. Existing transaction: \"%2\". "
                                                   "New transaction: \"%3\". Created on %4.")
                                        .arg(QStringLiteral("VnUndoManager::SetCurrentTransaction"),
                                             mCurrentTransaction->Description(),
                                             transaction ? transaction->Description() : QString(), KindText()));
    }
    mCurrentTransaction = transaction;
    for (VnUndoManagerOwner* owner : mOwners)
        if (owner)
            owner->WhenTransactionOpened();
}

void VnUndoManager::Enable(bool enabled)
{
    if (mOpenParent)
        RaiseUndoError(829, "VnUndoManager::Enable: Open parent");
    if (mMode != Idle)
        RaiseUndoError(832, "VnUndoManager::Enable: Undo/Redo is active");
    {
        QMutexLocker lock(&mMutex);
        mUndoStack.clear();
        mRedoStack.clear();
    }
    mEnabled = enabled;
}

void VnUndoManager::Push(VnPtr<VnUndoUnit> unit)
{
    if (mMode == Reverting)
        return;
    Stack& stack = mMode == Undoing ? mRedoStack : mUndoStack;
    if (!stack.isEmpty())
        stack.last()->Covered();
    stack.append(std::move(unit));
}

void VnUndoManager::Add(VnPtr<VnUndoUnit> unit)
{
    if (!mEnabled || !unit)
        return;
    QMutexLocker lock(&mMutex);
    if (mOpenParent)
        mOpenParent->Innermost()->AddChild(std::move(unit));
    else
        Push(std::move(unit));
}

void VnUndoManager::Open(VnParentUndoUnit* parent)
{
    if (!mEnabled || !parent)
        return;
    if (!mOpenParent) {
        mOpenParent = parent;
        return;
    }
    // Released by the Close of this nested parent.
    mMutex.lock();
    mOpenParent->Innermost()->mOpenChild = parent;
}

bool VnUndoManager::Close(VnParentUndoUnit* parent, bool keep)
{
    if (!mEnabled)
        return true;
    if (!mOpenParent)
        return false;
    if (mOpenParent->Close(parent, keep)) {
        mMutex.unlock();
        return true;
    }
    if (mOpenParent.get() != parent)
        RaiseUndoError(413, "VnUndoManager::Close: Invalid argument");
    VnPtr<VnParentUndoUnit> closed = std::move(mOpenParent);
    mOpenParent = nullptr;
    if (keep) {
        QMutexLocker lock(&mMutex);
        Push(VnPtr<VnUndoUnit>(closed.get()));
    }
    return true;
}

bool VnUndoManager::CloseInnermost(bool keep)
{
    if (!mEnabled)
        return true;
    if (!mOpenParent)
        return false;
    if (mOpenParent->CloseInnermost(keep)) {
        mMutex.unlock();
        return true;
    }
    VnPtr<VnParentUndoUnit> closed = std::move(mOpenParent);
    mOpenParent = nullptr;
    if (keep) {
        QMutexLocker lock(&mMutex);
        Push(VnPtr<VnUndoUnit>(closed.get()));
    }
    return true;
}

int VnUndoManager::RecordingState() const
{
    if (!mEnabled)
        return 1;
    if (!mOpenParent)
        return 2;
    return mOpenParent->Innermost()->RecordingState();
}

void VnUndoManager::DiscardFrom(VnUndoUnit* unit)
{
    if (!mEnabled)
        RaiseUndoError(569, "VnUndoManager::DiscardFrom: Undo manager disabled");
    {
        QMutexLocker lock(&mMutex);
        if (!unit) {
            mOpenParent = nullptr;
            mUndoStack.clear();
            mRedoStack.clear();
        } else if (const int index = FindEntry(mUndoStack, unit); index >= 0) {
            mUndoStack.remove(0, index + 1);
        } else if (const int redoIndex = FindEntry(mRedoStack, unit); redoIndex >= 0) {
            mRedoStack.remove(0, redoIndex + 1);
        } else {
            RaiseUndoError(594, "VnUndoManager::DiscardFrom: Invalid unit");
        }
    }
    for (VnUndoManagerOwner* owner : mOwners)
        if (owner)
            owner->WhenUndoStateChanged();
}

void VnUndoManager::RunTo(Stack& stack, VnUndoUnit* unit, const char* method, int line)
{
    int index;
    {
        QMutexLocker lock(&mMutex);
        if (!unit) {
            if (stack.isEmpty())
                return;
            index = stack.size() - 1;
        } else {
            index = FindEntry(stack, unit);
            if (index < 0)
                throw VnSystemException(line, kUndoManagerSourceFile,
                                        QStringLiteral("VnUndoManager::%1: Invalid Unit").arg(QLatin1String(method)));
        }
    }
    // The units stay on their stack until all ran: a failure leaves them there.
    const Stack units = stack.mid(index);
    for (int i = units.size() - 1; i >= 0; --i)
        units.at(i)->Do(*this);
    QMutexLocker lock(&mMutex);
    for (const VnPtr<VnUndoUnit>& done : units)
        stack.removeOne(done);
}

void VnUndoManager::UndoToCore(VnUndoUnit* unit)
{
    RunTo(mUndoStack, unit, "UndoToCore", 752);
}

void VnUndoManager::RedoToCore(VnUndoUnit* unit)
{
    RunTo(mRedoStack, unit, "RedoToCore", 774);
}

namespace {

// Sets the manager's mode and gives the previous one back on every way out.
class ModeScope
{
public:
    ModeScope(int& mode, int value) : mMode(mode), mPrevious(mode) { mMode = value; }
    ModeScope(const ModeScope&) = delete;
    ModeScope& operator=(const ModeScope&) = delete;
    ~ModeScope() { mMode = mPrevious; }

private:
    int& mMode;
    int mPrevious;
};

}  // namespace

void VnUndoManager::UndoTo(VnUndoUnit* unit)
{
    if (!mEnabled)
        RaiseUndoError(632, "VnUndoManager::UndoTo: Undo manager disabled");
    ModeScope mode(mMode, Undoing);
    UndoToCore(unit);
}

void VnUndoManager::RedoTo(VnUndoUnit* unit)
{
    if (!mEnabled)
        RaiseUndoError(669, "VnUndoManager::RedoTo: Undo manager disabled");
    ModeScope mode(mMode, Redoing);
    RedoToCore(unit);
}

void VnUndoManager::Revert(VnUndoUnit* unit)
{
    struct EnabledScope {
        bool& enabled;
        bool previous;
        ~EnabledScope() { enabled = previous; }
    } enabled{mEnabled, mEnabled};
    mEnabled = false;
    const bool onRedoStack = mMode == Undoing || mMode == Reverting;
    if ((onRedoStack ? mRedoStack : mUndoStack).isEmpty())
        return;
    {
        ModeScope mode(mMode, Reverting);
        for (VnUndoManagerOwner* owner : mOwners) {
            if (owner) {
                owner->WhenRevertStarting();
                owner->WhenTransactionOpening();
            }
        }
        if (onRedoStack)
            RedoToCore(unit);
        else
            UndoToCore(unit);
    }
    for (VnUndoManagerOwner* owner : mOwners) {
        if (owner) {
            owner->WhenTransactionClosed(true);
            owner->WhenRevertFinished();
        }
    }
}

void VnUndoManager::RunUnrecorded(VnUndoUnit& unit)
{
    struct EnabledScope {
        bool& enabled;
        bool previous;
        ~EnabledScope() { enabled = previous; }
    } enabled{mEnabled, mEnabled};
    mEnabled = false;
    ModeScope mode(mMode, Reverting);
    unit.Do(*this);
}

QString VnUndoManager::GetLastUndoDescription() const
{
    if (!mEnabled)
        RaiseUndoError(791, "VnUndoManager::GetLastUndoDescription: Undo manager disabled");
    QMutexLocker lock(&mMutex);
    return mUndoStack.isEmpty() ? QString() : mUndoStack.last()->Description();
}

QString VnUndoManager::GetLastRedoDescription() const
{
    if (!mEnabled)
        RaiseUndoError(809, "VnUndoManager::GetLastRedoDescription: Undo manager disabled");
    QMutexLocker lock(&mMutex);
    return mRedoStack.isEmpty() ? QString() : mRedoStack.last()->Description();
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

VnUndoUnit* VnUndoManager::UndoUnitAt(int index) const
{
    QMutexLocker lock(&mMutex);
    return index >= 0 && index < mUndoStack.size() ? mUndoStack.at(mUndoStack.size() - 1 - index).get() : nullptr;
}

VnUndoUnit* VnUndoManager::RedoUnitAt(int index) const
{
    QMutexLocker lock(&mMutex);
    return index >= 0 && index < mRedoStack.size() ? mRedoStack.at(mRedoStack.size() - 1 - index).get() : nullptr;
}

bool VnUndoManager::Undo()
{
    return Replay(true);
}

bool VnUndoManager::Redo()
{
    return Replay(false);
}

bool VnUndoManager::Replay(bool undo)
{
    if (!mEnabled || (undo ? UndoCount() : RedoCount()) == 0)
        return false;
    VnModel* model = Model();
    // Objects made during replay are not stamped; the model reads its own flag.
    struct ModelScope {
        VnModel* model;
        bool previous;
        ~ModelScope()
        {
            if (model)
                model->SetReplaying(previous);
        }
    } scope{model, model && model->IsReplaying()};
    if (model)
        model->SetReplaying(true);
    VnTransaction* transaction = new VnUndoTransaction(*this);
    try {
        if (undo)
            UndoTo(nullptr);
        else
            RedoTo(nullptr);
        // Work queued for the end of the change still records into the opposite stack.
        if (model) {
            ModeScope mode(mMode, undo ? Undoing : Redoing);
            model->EndChange();
        }
    } catch (...) {
        if (mCurrentTransaction == transaction) {
            transaction->SetSucceeded(false);
            transaction->Finish();
        }
        throw;
    }
    if (mCurrentTransaction == transaction)
        transaction->Finish();
    return true;
}

VnUndoEnableGuard::VnUndoEnableGuard(VnUndoManager& manager) : mManager(manager), mWasEnabled(manager.IsEnabled())
{
    const QList<VnUndoManagerOwner*> owners = manager.Owners();
    for (int i = owners.size() - 1; i >= 0; --i)
        if (owners.at(i))
            owners.at(i)->WhenEnableGuardStarts();
    if (mWasEnabled)
        VnUndoManager::sEnableGuards.fetch_add(1, std::memory_order_relaxed);
}

VnUndoEnableGuard::~VnUndoEnableGuard()
{
    if (mManager.IsEnabled() != mWasEnabled) {
        try {
            mManager.Enable(mWasEnabled);
        } catch (const VnSystemException&) {
            // A parent is still open: the flag is given back all the same.
            mManager.mEnabled = mWasEnabled;
        }
    }
    if (mWasEnabled)
        VnUndoManager::sEnableGuards.fetch_sub(1, std::memory_order_relaxed);
}
