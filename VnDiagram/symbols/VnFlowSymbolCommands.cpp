#include "symbols/VnFlowSymbol.h"

#include "elements/VnGuiElement.h"
#include "model/VnVariableDefinition.h"
#include "undo/VnUndoManager.h"

void VnFlowSymbol::InsertSubForkCommand::Do(VnUndoManager& manager)
{
    if (mIndex < 0 || mIndex > mList.size())
        return;
    manager.Add(VnPtr<VnUndoUnit>(new RemoveSubForkCommand(mIndex, mList)));
    mList.insert(mIndex, mFork);
}

void VnFlowSymbol::RemoveSubForkCommand::Do(VnUndoManager& manager)
{
    if (mIndex < 0 || mIndex >= mList.size())
        return;
    manager.Add(VnPtr<VnUndoUnit>(new InsertSubForkCommand(mIndex, mList.at(mIndex), mList)));
    mList.removeAt(mIndex);
}

void VnFlowSymbol::Fork::InsertPointCommand::Do(VnUndoManager& manager)
{
    if (mIndex < 0 || mIndex > mFork->points.size())
        return;
    if (mFork->shapeType == CurvedShape && mControlsBefore) {
        manager.Add(VnPtr<VnUndoUnit>(new RemovePointCommand(mFork, mIndex + 2)));
        mFork->InsertPoint(mIndex, QPointF(), false);
        mFork->InsertPoint(mIndex + 1, QPointF(), false);
        mFork->InsertPoint(mIndex + 2, mPoint, false);
        mFork->RecomputeCurve();
        return;
    }
    manager.Add(VnPtr<VnUndoUnit>(new RemovePointCommand(mFork, mIndex)));
    mFork->InsertPoint(mIndex, mPoint, false);
    if (mFork->shapeType == CurvedShape) {
        mFork->InsertPoint(mIndex + 1, QPointF(), false);
        mFork->InsertPoint(mIndex + 2, QPointF(), false);
        mFork->RecomputeCurve();
    }
}

void VnFlowSymbol::Fork::RemovePointCommand::Do(VnUndoManager& manager)
{
    const int count = mFork->points.size();
    if (mIndex < 0 || mIndex >= count)
        return;
    const QPointF point = mFork->points.at(mIndex);
    if (mFork->shapeType != CurvedShape) {
        manager.Add(VnPtr<VnUndoUnit>(new InsertPointCommand(mFork, point, mIndex)));
        mFork->RemovePoint(mIndex);
        return;
    }
    // A user point goes with two control points: those on both sides inside the chain, the
    // two after the first point, the two before the last. The inverse puts the same three
    // back, so the chain stays user, control, control, user.
    if (mIndex == 0 && count >= 4) {
        manager.Add(VnPtr<VnUndoUnit>(new InsertPointCommand(mFork, point, 0)));
        mFork->RemovePoint(2);
        mFork->RemovePoint(1);
        mFork->RemovePoint(0);
    } else if (mIndex == count - 1 && count >= 4) {
        manager.Add(VnPtr<VnUndoUnit>(new InsertPointCommand(mFork, point, mIndex - 2, true)));
        mFork->RemovePoint(mIndex);
        mFork->RemovePoint(mIndex - 1);
        mFork->RemovePoint(mIndex - 2);
    } else {
        manager.Add(VnPtr<VnUndoUnit>(new InsertPointCommand(mFork, point, mIndex)));
        mFork->RemovePoint(mIndex + 1);
        mFork->RemovePoint(mIndex);
        mFork->RemovePoint(mIndex - 1);
    }
    mFork->RecomputeCurve();
}

void VnFlowSymbol::Fork::AlterConnectorCommand::Do(VnUndoManager& manager)
{
    Connector* chosen = mTail ? mFork->CastToMain().tailConnector.get() : mFork->connector.get();
    manager.Add(VnPtr<VnUndoUnit>(new AlterConnectorCommand(mFork, mTail, !mAttach)));
    if (!chosen || !chosen->element)
        return;
    if (mAttach)
        chosen->element->AttachConnector(chosen);
    else
        chosen->element->DetachConnector(chosen);
}

void VnFlowSymbol::Fork::MoveFlowTipCommand::Do(VnUndoManager&)
{
    using Flows = VnVariableDefinition::FlowDefinitions::RFlowDefinitions;
    Flows* oldFlows = mOldStock ? mOldStock->Flows() : nullptr;
    if (mNewStock && oldFlows)
        mNewStock->CreateFlows().TakeOverFlow(*oldFlows, mFlow, mInflow);
    else if (oldFlows)
        oldFlows->DropFlow(mFlow, mInflow);
    else if (mNewStock)
        mNewStock->CreateFlows().AddFlow(mFlow, mInflow);
}
