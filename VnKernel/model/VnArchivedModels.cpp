#include "model/VnArchivedModels.h"

void VnArchivedModels::AddScenario(VnNamedObject* root)
{
    if (!mScenarios.contains(root))
        mScenarios.append(root);
}

void VnArchivedModels::SetUsedByValue(const VnNamedObject* object, VnNamedObject* scenario)
{
    if (scenario)
        mUsedByValue.insert(object, scenario);
    else
        mUsedByValue.remove(object);
}

void VnArchivedModels::SetCopy(VnNamedObject* original, VnNamedObject* copy)
{
    mCopies.insert(original, copy);
    mOriginals.insert(copy, original);
}

void VnArchivedModels::RemoveObject(const VnNamedObject* object)
{
    mScenarios.removeAll(const_cast<VnNamedObject*>(object));
    if (mSelectedScenario == object)
        mSelectedScenario = nullptr;
    if (VnNamedObject* copy = mCopies.take(object))
        mOriginals.remove(copy);
    if (VnNamedObject* original = mOriginals.take(object)) {
        if (mCopies.value(original) == object)
            mCopies.remove(original);
    }
}

void VnArchivedModels::SetLinkedInput(const VnNamedObject* input, VnNamedObject* linked)
{
    if (linked)
        mLinkedInputs.insert(input, linked);
    else
        mLinkedInputs.remove(input);
}

VnNamedObject* VnArchivedModels::LinkedInputChainEnd(VnNamedObject* input) const
{
    QSet<const VnNamedObject*> passed;
    VnNamedObject* end = input;
    passed.insert(end);
    while (VnNamedObject* next = LinkedInputOf(end)) {
        if (passed.contains(next))
            break;
        passed.insert(next);
        end = next;
    }
    return end;
}

void VnArchivedModels::SetDependsOnSensitivityParameter(int index, bool depends)
{
    if (depends)
        mSensitivityParameters.insert(index);
    else
        mSensitivityParameters.remove(index);
}
