#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "objects/VnSinkBroadcast.h"

// Broadcasts to the sinks of named objects.

template <typename... Parameters, typename... Arguments>
void VnNamedObject::Broadcast(void (VnNamedObjectSink::*operation)(Parameters...), Arguments&&... arguments)
{
    // The sinks attached now, less those that leave before their turn.
    VnSinkBroadcast broadcast(this);
    while (VnNamedObjectSink* sink = broadcast.Next())
        (sink->*operation)(arguments...);
}

template <typename... Parameters, typename... Arguments>
void VnNamedObject::BroadcastToDescendants(void (VnNamedObjectSink::*operation)(Parameters...),
                                           Arguments&&... arguments)
{
    for (VnNamedObject* child : Children()) {
        child->Broadcast(operation, arguments...);
        child->BroadcastToDescendants(operation, arguments...);
    }
}

bool VnNamedObject::VisitSinks(VnNamedObjectSink::SinkVisitor& visitor)
{
    VnSinkBroadcast broadcast(this);
    while (VnNamedObjectSink* sink = broadcast.Next()) {
        if (visitor.Visit(sink))
            return true;
    }
    return false;
}

void VnNamedObject::NotifyObjectDestroyed()
{
    while (!mSinks.isEmpty()) {
        VnSinkBroadcast broadcast(this);
        while (VnNamedObjectSink* sink = broadcast.Next()) {
            sink->ObjectDestroyed();
            // A sink that stays would be called for ever: it leaves now, detached.
            if (!broadcast.CurrentLeft())
                sink->Detach();
        }
    }
}

void VnNamedObject::NotifyNameChanged(bool inherited)
{
    if (mModel && mModel->SuppressesNameNotifications())
        return;
    constexpr uint32_t reentrancy = ReadWriteComputing | ReadWriteComputed;
    if ((mFlags & reentrancy) == reentrancy)
        return;
    // The two bits also hold the read-write computation state: put back what was there.
    const uint32_t saved = mFlags & reentrancy;
    mFlags |= reentrancy;
    Broadcast(&VnNamedObjectSink::NameChanged, inherited);
    BroadcastToDescendants(&VnNamedObjectSink::AncestorNameChanged);
    if (Kind() == TypeKind || Kind() == ElementKind) {
        for (VnNamedObject* outer = Parent(); outer && outer->Kind() == TypeKind; outer = outer->Parent())
            outer->Broadcast(&VnNamedObjectSink::NameChanged, true);
    }
    mFlags = (mFlags & ~reentrancy) | saved;
}

void VnNamedObject::NotifyAncestorNameChanged() { Broadcast(&VnNamedObjectSink::AncestorNameChanged); }

void VnNamedObject::NotifyDefinitionLockChanged() { Broadcast(&VnNamedObjectSink::DefinitionLockChanged); }

void VnNamedObject::NotifyStructureChanged() { Broadcast(&VnNamedObjectSink::StructureChanged); }

void VnNamedObject::NotifyListRefreshed() { Broadcast(&VnNamedObjectSink::ListRefreshed); }

void VnNamedObject::NotifyPropertiesChanged(bool refreshed)
{
    Broadcast(&VnNamedObjectSink::PropertiesChanged, refreshed);
}

void VnNamedObject::NotifyReviewedTimeChanged() { Broadcast(&VnNamedObjectSink::ReviewedTimeChanged); }

void VnNamedObject::NotifyParentChanged(VnNamedObject* previousParent)
{
    Broadcast(&VnNamedObjectSink::ParentChanged, previousParent);
    BroadcastToDescendants(&VnNamedObjectSink::AncestorParentChanged);
}

void VnNamedObject::NotifyAncestorParentChanged() { Broadcast(&VnNamedObjectSink::AncestorParentChanged); }

void VnNamedObject::NotifyChildDeleted(VnNamedObject* child) { Broadcast(&VnNamedObjectSink::ChildDeleted, child); }

void VnNamedObject::NotifyVariableStructureChanged() { Broadcast(&VnNamedObjectSink::VariableStructureChanged); }

void VnNamedObject::NotifyChildrenAppeared() { Broadcast(&VnNamedObjectSink::ChildrenAppeared); }

void VnNamedObject::NotifyChildrenGone() { Broadcast(&VnNamedObjectSink::ChildrenGone); }

void VnNamedObject::NotifyObjectIndexChanged() { Broadcast(&VnNamedObjectSink::ObjectIndexChanged); }

void VnNamedObject::NotifySummaryStateChanged() { Broadcast(&VnNamedObjectSink::SummaryStateChanged); }

void VnNamedObject::NotifyModelUpdated() { Broadcast(&VnNamedObjectSink::ModelUpdated); }

void VnNamedObject::NotifyImportStateChanged() { Broadcast(&VnNamedObjectSink::ImportStateChanged); }

void VnNamedObject::NotifyDocumentationChanged(VnNamedObject* object, bool flag)
{
    Broadcast(&VnNamedObjectSink::DocumentationChanged, object, flag);
}

void VnNamedObject::NotifyDocumentationChanged2(int number, bool flag)
{
    Broadcast(&VnNamedObjectSink::DocumentationChanged2, number, flag);
}

void VnNamedObject::NotifyDocumentationChanged3(int number, bool flag)
{
    Broadcast(&VnNamedObjectSink::DocumentationChanged3, number, flag);
}

void VnNamedObject::NotifyDocumentationChanged4(int number, bool flag)
{
    Broadcast(&VnNamedObjectSink::DocumentationChanged4, number, flag);
}

void VnNamedObject::NotifyDocumentationChanged5(int number, bool flag)
{
    Broadcast(&VnNamedObjectSink::DocumentationChanged5, number, flag);
}

void VnNamedObject::NotifyScenarioStateChanged(bool state)
{
    Broadcast(&VnNamedObjectSink::ScenarioStateChanged, state);
}

void VnNamedObject::NotifyDataShifted(int first, int second, int third, int fourth)
{
    VnUndoManager* undoManager = mModel ? mModel->UndoManager() : nullptr;
    Broadcast(&VnNamedObjectSink::DataShifted, undoManager, first, second, third, fourth);
}

void VnNamedObject::NotifyDataMoved(int first, const QVector<int>& from, const QVector<int>& to, int last)
{
    VnUndoManager* undoManager = mModel ? mModel->UndoManager() : nullptr;
    Broadcast(&VnNamedObjectSink::DataMoved, undoManager, first, from, to, last);
}

void VnNamedObject::NotifyDefinitionChanged(const QVector<VnNamedObject*>& path,
                                            VnNamedObjectSink::NotifyDefinitionFun& fun)
{
    Broadcast(&VnNamedObjectSink::DefinitionChanged, path, fun);
}

void VnNamedObject::NotifyComponentUpdated() { Broadcast(&VnNamedObjectSink::ComponentUpdated); }

void VnNamedObject::NotifyDiagramObjectChanged(VnNamedObject* first, VnNamedObject* second)
{
    Broadcast(&VnNamedObjectSink::DiagramObjectChanged, first, second);
}

void VnNamedObject::NotifyArchivedDefinitionChanged(bool archived)
{
    Broadcast(&VnNamedObjectSink::ArchivedDefinitionChanged, archived);
}

void VnNamedObject::NotifyRoleInScenarioChanged(int role)
{
    Broadcast(&VnNamedObjectSink::RoleInScenarioChanged, role);
}

void VnNamedObject::NotifyImportAsReadOnlyChanged(bool readOnly)
{
    Broadcast(&VnNamedObjectSink::ImportAsReadOnlyChanged, readOnly);
}

void VnNamedObject::NotifyExportAsReadOnlyChanged(bool readOnly)
{
    Broadcast(&VnNamedObjectSink::ExportAsReadOnlyChanged, readOnly);
}

void VnNamedObject::NotifyChildrenLockChanged(bool locked)
{
    Broadcast(&VnNamedObjectSink::ChildrenLockChanged, locked);
}

void VnNamedObject::NotifyCloneBound(VnNamedObject* original) { Broadcast(&VnNamedObjectSink::CloneBound, original); }

void VnNamedObject::NotifyLinkedInputChanged(VnNamedObject* object)
{
    Broadcast(&VnNamedObjectSink::LinkedInputChanged, object);
}

void VnNamedObject::NotifyListDefinitionChanged(int first, int second)
{
    Broadcast(&VnNamedObjectSink::ListDefinitionChanged, first, second);
}

void VnNamedObject::NotifyReferenceScenarioChanged() { Broadcast(&VnNamedObjectSink::ReferenceScenarioChanged); }

void VnNamedObject::NotifyMovedIntoComponent() { Broadcast(&VnNamedObjectSink::MovedIntoComponent); }

bool VnNamedObject::AnySinkAnswers()
{
    VnSinkBroadcast broadcast(this);
    while (VnNamedObjectSink* sink = broadcast.Next()) {
        if (sink->AnswersQuery())
            return true;
    }
    return false;
}

bool VnNamedObject::AnySinkRefersTo(const VnNamedObject* object)
{
    VnSinkBroadcast broadcast(this);
    while (VnNamedObjectSink* sink = broadcast.Next()) {
        if (sink->RefersTo(object))
            return true;
    }
    return false;
}

void VnNamedObject::SumSinkCounts(int& first, int& second)
{
    first = 0;
    second = 0;
    Broadcast(&VnNamedObjectSink::AddCounts, first, second);
}

void VnNamedObject::AccumulateSinkPairs(double& first, double& second)
{
    first = 0;
    second = 0;
    Broadcast(&VnNamedObjectSink::AddToPair, first, second);
}

int VnNamedObject::SumSinkValues()
{
    int sum = 0;
    VnSinkBroadcast broadcast(this);
    while (VnNamedObjectSink* sink = broadcast.Next())
        sum += sink->UseCount();
    return sum;
}

void VnNamedObject::SweepSinks()
{
    bool changed = true;
    while (changed) {
        changed = false;
        VnSinkBroadcast broadcast(this);
        while (VnNamedObjectSink* sink = broadcast.Next()) {
            if (sink->Sweep()) {
                changed = true;
                break;
            }
        }
    }
}
