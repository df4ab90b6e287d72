#include "objects/VnNamedObjectSink.h"

#include "VnNamedObject.h"
#include "objects/VnSinkBroadcast.h"

VnNamedObjectSink::VnNamedObjectSink(VnNamedObject* object) : mObject(object)
{
    if (mObject)
        mObject->mSinks.insert(this);
}

VnNamedObjectSink::~VnNamedObjectSink()
{
    Detach();
}

void VnNamedObjectSink::Detach()
{
    if (mObject && mObject->mSinks.remove(this)) {
        VnSinkBroadcast::SinkLeft(mObject, this);
        mObject = nullptr;
    }
}

int VnNamedObjectSink::UseCount() const { return 0; }

void VnNamedObjectSink::NameChanged(bool) {}
void VnNamedObjectSink::AncestorNameChanged() {}
void VnNamedObjectSink::DefinitionLockChanged() {}
void VnNamedObjectSink::StructureChanged() {}
void VnNamedObjectSink::ListRefreshed() {}
void VnNamedObjectSink::PropertiesChanged(bool) {}
void VnNamedObjectSink::ReviewedTimeChanged() {}
void VnNamedObjectSink::ParentChanged(VnNamedObject*) {}
void VnNamedObjectSink::AncestorParentChanged() {}
void VnNamedObjectSink::ChildDeleted(VnNamedObject*) {}
void VnNamedObjectSink::VariableStructureChanged() {}
void VnNamedObjectSink::ChildrenAppeared() {}

void VnNamedObjectSink::ChildrenGone() {}
void VnNamedObjectSink::ObjectIndexChanged() {}
void VnNamedObjectSink::SummaryStateChanged() {}
void VnNamedObjectSink::ModelUpdated() {}
void VnNamedObjectSink::ImportStateChanged() {}
void VnNamedObjectSink::DocumentationChanged(VnNamedObject*, bool) {}
void VnNamedObjectSink::DocumentationChanged2(int, bool) {}
void VnNamedObjectSink::DocumentationChanged3(int, bool) {}
void VnNamedObjectSink::DocumentationChanged4(int, bool) {}
void VnNamedObjectSink::DocumentationChanged5(int, bool) {}
void VnNamedObjectSink::ScenarioStateChanged(bool) {}
void VnNamedObjectSink::DataShifted(VnUndoManager*, int, int, int, int) {}
void VnNamedObjectSink::DataMoved(VnUndoManager*, int, const QVector<int>&, const QVector<int>&, int) {}
void VnNamedObjectSink::DefinitionChanged(const QVector<VnNamedObject*>&, NotifyDefinitionFun&) {}
void VnNamedObjectSink::ComponentUpdated() {}
void VnNamedObjectSink::DiagramObjectChanged(VnNamedObject*, VnNamedObject*) {}
void VnNamedObjectSink::ArchivedDefinitionChanged(bool) {}
void VnNamedObjectSink::RoleInScenarioChanged(int) {}
void VnNamedObjectSink::ImportAsReadOnlyChanged(bool) {}
void VnNamedObjectSink::ExportAsReadOnlyChanged(bool) {}
void VnNamedObjectSink::ChildrenLockChanged(bool) {}
void VnNamedObjectSink::CloneBound(VnNamedObject*) {}
void VnNamedObjectSink::LinkedInputChanged(VnNamedObject*) {}
void VnNamedObjectSink::ListDefinitionChanged(int, int) {}
void VnNamedObjectSink::ReferenceScenarioChanged() {}
void VnNamedObjectSink::MovedIntoComponent() {}
bool VnNamedObjectSink::Retarget(VnNamedObject*) { return true; }
bool VnNamedObjectSink::AnswersQuery() { return false; }
bool VnNamedObjectSink::RefersTo(const VnNamedObject*) { return false; }
void VnNamedObjectSink::AddCounts(int&, int&) {}
void VnNamedObjectSink::AddToPair(double&, double&) {}
bool VnNamedObjectSink::Sweep() { return false; }
