#include "model/VnVariableDefinition.h"

#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

VnVariableDefinition::VnVariableDefinition(VnModel* model) : mModel(model) {}

VnVariableDefinition::~VnVariableDefinition() = default;

VnVariableDefinition::FlowDefinitions::RFlowDefinitions& VnVariableDefinition::CreateFlows()
{
    if (!mFlows)
        mFlows = new FlowDefinitions::RFlowDefinitions(mModel);
    return *mFlows;
}

void VnVariableDefinition::FlowDefinitions::RFlowDefinitions::AddFlow(VnNamedObject* flow, bool inflow)
{
    ChangeCommand add(this, flow, inflow, true);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(mModel, add);
}

void VnVariableDefinition::FlowDefinitions::RFlowDefinitions::DropFlow(VnNamedObject* flow, bool inflow)
{
    ChangeCommand drop(this, flow, inflow, false);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(mModel, drop);
}

void VnVariableDefinition::FlowDefinitions::RFlowDefinitions::TakeOverFlow(RFlowDefinitions& from, VnNamedObject* flow,
                                                                            bool inflow)
{
    from.DropFlow(flow, inflow);
    AddFlow(flow, inflow);
}

void VnVariableDefinition::FlowDefinitions::ChangeCommand::Do(VnUndoManager& manager)
{
    QVector<VnNamedObject*>& list = mDefinitions->List(mInflow);
    if (mAdd) {
        if (list.contains(mFlow))
            return;
        const int index = mIndex >= 0 && mIndex <= list.size() ? mIndex : list.size();
        manager.Add(VnPtr<VnUndoUnit>(new ChangeCommand(mDefinitions.get(), mFlow, mInflow, false)));
        list.insert(index, mFlow);
    } else {
        const int index = list.indexOf(mFlow);
        if (index < 0)
            return;
        manager.Add(VnPtr<VnUndoUnit>(new ChangeCommand(mDefinitions.get(), mFlow, mInflow, true, index)));
        list.removeAt(index);
    }
}
