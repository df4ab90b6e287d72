#pragma once

#include "base/VnPtr.h"
#include "base/VnShared.h"
#include "undo/VnCommand.h"

#include <QVector>

class VnModel;
class VnNamedObject;

// The definition of a stock variable as far as its flows go: the inflows and outflows, made
// when first needed.
class VnVariableDefinition
{
public:
    class FlowDefinitions
    {
    public:
        class RFlowDefinitions;
        class ChangeCommand;
    };

    explicit VnVariableDefinition(VnModel* model);
    ~VnVariableDefinition();
    VnVariableDefinition(const VnVariableDefinition&) = delete;
    VnVariableDefinition& operator=(const VnVariableDefinition&) = delete;

    FlowDefinitions::RFlowDefinitions* Flows() const { return mFlows.get(); }
    FlowDefinitions::RFlowDefinitions& CreateFlows();

private:
    VnModel* mModel;
    VnPtr<FlowDefinitions::RFlowDefinitions> mFlows;
};

// The inflows and outflows of a stock. Each change runs as a command in the model's current
// transaction and so records its own undo.
class VnVariableDefinition::FlowDefinitions::RFlowDefinitions : public VnShared
{
public:
    explicit RFlowDefinitions(VnModel* model) : mModel(model) {}

    const QVector<VnNamedObject*>& Inflows() const { return mInflows; }
    const QVector<VnNamedObject*>& Outflows() const { return mOutflows; }

    void AddFlow(VnNamedObject* flow, bool inflow);
    void DropFlow(VnNamedObject* flow, bool inflow);
    // The flow leaves the other stock's list of the same kind and joins this one's.
    void TakeOverFlow(RFlowDefinitions& from, VnNamedObject* flow, bool inflow);

private:
    friend class ChangeCommand;
    QVector<VnNamedObject*>& List(bool inflow) { return inflow ? mInflows : mOutflows; }

    VnModel* mModel;
    QVector<VnNamedObject*> mInflows;
    QVector<VnNamedObject*> mOutflows;
};

// Adds a flow to a list or drops it from it; undo puts it back at its place.
class VnVariableDefinition::FlowDefinitions::ChangeCommand : public VnCommand
{
public:
    ChangeCommand(RFlowDefinitions* definitions, VnNamedObject* flow, bool inflow, bool add, int index = -1)
        : mDefinitions(definitions), mFlow(flow), mInflow(inflow), mAdd(add), mIndex(index)
    {
    }
    void Do(VnUndoManager& manager) override;

private:
    VnPtr<RFlowDefinitions> mDefinitions;
    VnNamedObject* mFlow;
    bool mInflow;
    bool mAdd;
    int mIndex;
};
