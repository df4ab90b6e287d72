#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "objects/VnModifyChildFun.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnNotifyDefinitionFun.h"
#include "undo/VnDoTransaction.h"

// Component instances, moves between parents and component parameters.

namespace {

// The component a child of newParent lies in: newParent itself when it is a component.
VnNamedObject* ComponentReceiving(VnNamedObject* newParent)
{
    if (!newParent)
        return nullptr;
    if (newParent->Kind() == VnNamedObject::ComponentKind)
        return newParent;
    return newParent->HasFlag(VnNamedObject::ChildOfComponent) ? newParent->EnclosingComponent() : nullptr;
}

// The nearest object that is a or an ancestor of a and at or above b; null when none is.
VnNamedObject* CommonAncestorOf(VnNamedObject* a, const VnNamedObject* b)
{
    for (VnNamedObject* object = a; object; object = object->Parent()) {
        if (Vn::Kernel::IsAtOrAbove(object, b))
            return object;
    }
    return nullptr;
}

VnNamedObject* InstanceSourceOf(const VnNamedObject* object)
{
    if (!object || object->Kind() != VnNamedObject::ComponentKind)
        return nullptr;
    return const_cast<VnNamedObject*>(object)->CastToComponent()->Source();
}

// The descendants with that ParType, not descending into the ones collected or components.
void CollectParametersOfType(const VnNamedObject* object, uint32_t parType, QVector<VnNamedObject*>& list)
{
    for (VnNamedObject* child : object->Children()) {
        if (child->ParType() == parType)
            list.append(child);
        else if (child->Kind() != VnNamedObject::ComponentKind)
            CollectParametersOfType(child, parType, list);
    }
}

void CollectNumberedParameters(const VnNamedObject* object, QVector<VnNamedObject*>& in, QVector<VnNamedObject*>& out)
{
    for (VnNamedObject* child : object->Children()) {
        if (child->ParType() == 1 && child->Number() != 0)
            in.append(child);
        else if (child->ParType() == 2 && child->Number() == 255)
            out.append(child);
        if (child->Kind() != VnNamedObject::ComponentKind)
            CollectNumberedParameters(child, in, out);
    }
}

}  // namespace

void VnNamedObject::MoveTo(VnNamedObject* newParent)
{
    VnNamedObject* previousParent = Parent();
    if (newParent == previousParent)
        return;
    VnNamedObject* leaving = HasFlag(ChildOfComponent) ? EnclosingComponent() : nullptr;
    VnNamedObject* entering = ComponentReceiving(newParent);
    const bool wasInComponent = HasFlag(ChildOfComponent);
    const bool wasInTemplate = HasFlag(ChildOfTemplate);

    SetParentCommand command(this, newParent, false);
    if (leaving && leaving == entering) {
        // Within one component: the instances move their counterpart the same way.
        VnNamedObject* common = CommonAncestorOf(previousParent, newParent);
        int levels = 0;
        for (VnNamedObject* object = previousParent; object && object != common; object = object->Parent())
            ++levels;
        VnNotifyChildMovedFun fun(this, levels, newParent->AncestorPath(common));
        NotifyDefinitionChange(fun);
        VnDoTransaction::DoOrThrowInCurrentOrOwn(mModel, command);
    } else {
        if (leaving) {
            VnNotifyChildDeletedFun fun(this, !entering || !Vn::Kernel::IsAncestorOf(leaving, entering));
            NotifyDefinitionChange(fun);
        }
        VnDoTransaction::DoOrThrowInCurrentOrOwn(mModel, command);
        if (entering) {
            ReplicateInsertion();
            if (!leaving || !Vn::Kernel::IsAncestorOf(entering, leaving))
                NotifyMovedIntoComponent();
        }
    }

    // The parent command set the object's own flags from the new parent.
    const bool inComponent = HasFlag(ChildOfComponent);
    const bool inTemplate = HasFlag(ChildOfTemplate);
    if (inTemplate == wasInTemplate) {
        if (inComponent == wasInComponent)
            return;
        if (ParType() != 0) {
            SetParTypeAndNumberCommand clear(this, 0, 0);
            VnDoTransaction::DoOrThrowInCurrentOrOwn(mModel, clear);
            NotifyStructureChanged();
        }
        SetChildOfComponentFun fun(inComponent);
        ModifyChildren(fun);
        return;
    }
    SetChildOfTemplateFun fun(inTemplate, inComponent);
    ModifyChildren(fun);
}

void VnNamedObject::BumpAndMoveTo(VnNamedObject* newParent)
{
    BumpChangeCounter();
    MoveTo(newParent);
}

bool VnNamedObject::MayBeInstantiated() const
{
    return Kind() == ComponentKind;
}

void VnNamedObject::SyncInstanceWithComponent(VnNamedObject* source, bool mutableInstance)
{
    if (!source || !source->MayBeInstantiated())
        return;
    const QVector<VnNamedObject*> before = Children();
    SyncClone(this, source, mutableInstance);
    if (before.isEmpty())
        return;
    QVector<VnNamedObject*> extras;
    for (VnNamedObject* child : Children()) {
        if (child->IsMarkedForDeletion())
            continue;
        const bool counterpart = !child->Names().isEmpty()
            && source->FindChild(child->Names().constFirst(), child->Kind() != KeywordKind);
        if (!counterpart)
            extras.append(child);
    }
    for (VnNamedObject* child : qAsConst(extras)) {
        if (mutableInstance) {
            child->SetIsMutated(false);
            child->SetIsExtra(true);
            if (child->Kind() != ComponentKind)
                child->SetMutatedAndExtraOfChildren(false, true);
        } else if (!child->IsReferenced()) {
            child->RemoveFromModel();
        }
    }
}

void VnNamedObject::SyncFromSource()
{
    VnNamedObject* source = InstanceSourceOf(this);
    if (!source || HasFlag(Imported) || IsMarkedForDeletion())
        return;
    SyncInstanceWithComponent(source, HasFlag(Mutable));
}

bool VnNamedObject::RefreshInstance(RefreshState& state, VnNamedObject* component)
{
    if (!component)
        return false;
    if (state.visited.contains(component))
        return state.refreshed.contains(component);
    state.visited.insert(component);
    if (VnNamedObject* enclosing = component->EnclosingComponent(); enclosing && RefreshInstance(state, enclosing)) {
        state.refreshed.insert(component);
        return true;
    }
    VnNamedObject* source = InstanceSourceOf(component);
    if (!source)
        return false;
    if (!RefreshInstance(state, source) && !state.requested.contains(component))
        return false;
    state.refreshed.insert(component);
    component->SyncInstanceWithComponent(source, component->HasFlag(Mutable));
    return true;
}

void VnNamedObject::TellDiagramsObjectReplaced(VnNamedObject* previous, VnNamedObject* replacement)
{
    if (Kind() == DiagramKind)
        NotifyDiagramObjectChanged(previous, replacement);
    for (VnNamedObject* child : Children())
        child->TellDiagramsObjectReplaced(previous, replacement);
}

QVector<VnNamedObject*> VnNamedObject::InParameters() const
{
    QVector<VnNamedObject*> list;
    if (Kind() == ComponentKind)
        CollectParametersOfType(this, 1, list);
    return list;
}

QVector<VnNamedObject*> VnNamedObject::OutParameters() const
{
    QVector<VnNamedObject*> list;
    if (Kind() == ComponentKind)
        CollectParametersOfType(this, 2, list);
    return list;
}

bool VnNamedObject::HasInParameters() const
{
    return !InParameters().isEmpty();
}

void VnNamedObject::NumberedParameters(QVector<VnNamedObject*>& in, QVector<VnNamedObject*>& out) const
{
    CollectNumberedParameters(this, in, out);
}

void VnNamedObject::LinkEndpoints(VnNamedObject* source, VnNamedObject* target,
                                  QVector<QPair<VnNamedObject*, VnNamedObject*>>& pairs)
{
    pairs.clear();
    if (source && source->Kind() == ComponentKind) {
        for (VnNamedObject* parameter : source->OutParameters())
            pairs.append(qMakePair(parameter, static_cast<VnNamedObject*>(nullptr)));
    } else if (source && source->Kind() == VariableKind) {
        pairs.append(qMakePair(source, static_cast<VnNamedObject*>(nullptr)));
    }
    if (target && target->Kind() == ComponentKind) {
        for (VnNamedObject* parameter : target->InParameters())
            pairs.append(qMakePair(static_cast<VnNamedObject*>(nullptr), parameter));
    } else if (target && target->Kind() == VariableKind && target->CanModifyValues(nullptr, false, AskHost)) {
        pairs.append(qMakePair(static_cast<VnNamedObject*>(nullptr), target));
    }
}

void VnNamedObject::SetMutatedAndExtraOfChildren(bool mutated, bool extra)
{
    for (VnNamedObject* child : Children()) {
        child->SetIsMutated(mutated);
        child->SetIsExtra(extra);
        if (child->Kind() != ComponentKind)
            child->SetMutatedAndExtraOfChildren(mutated, extra);
    }
}
