#include "model/VnModel.h"

#include "undo/VnUndoManager.h"
#include "undo/VnUndoUnit.h"

#include <algorithm>

namespace {

bool gUserChangeFlag = false;
bool gScenarioCopiesAdjust = false;

}  // namespace

void VnModel::AddPendingChange(VnNamedObject* object)
{
    if (object && !mPendingChanges.contains(object))
        mPendingChanges.append(object);
}

void VnModel::RemoveErrorsOf(const VnDefinition* definition)
{
    mErrors.erase(std::remove_if(mErrors.begin(), mErrors.end(),
                                 [definition](const VnErrorInfo& error) { return error.definition == definition; }),
                  mErrors.end());
}

void VnModel::AddUndoUnit(VnPtr<VnUndoUnit> unit)
{
    if (mUndoManager)
        mUndoManager->Add(std::move(unit));
}

bool VnModel::UserChangeFlag()
{
    return gUserChangeFlag;
}

void VnModel::SetUserChangeFlag(bool raised)
{
    gUserChangeFlag = raised;
}

bool VnModel::ScenarioCopiesAdjust()
{
    return gScenarioCopiesAdjust;
}

void VnModel::SetScenarioCopiesAdjust(bool adjust)
{
    gScenarioCopiesAdjust = adjust;
}
