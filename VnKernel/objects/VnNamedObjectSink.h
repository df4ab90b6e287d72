#pragma once

#include <QSet>
#include <QVector>

class VnNamedObject;
class VnUndoManager;

// An observer of one named object. Constructing a sink attaches it to the object; the object
// calls the notification operations below on every attached sink (the broadcasts of
// VnNamedObject). A sink leaves its object when it is destroyed, when it calls Detach, or
// when the object goes away (after ObjectDestroyed, or at the object's destruction).
class VnNamedObjectSink
{
public:
    // Applied to every sink of an object by VnNamedObject::VisitSinks.
    class SinkVisitor
    {
    public:
        virtual ~SinkVisitor() = default;
        // True stops the walk.
        virtual bool Visit(VnNamedObjectSink* sink) = 0;
    };

    // The change functor replayed on the corresponding objects of component instances.
    class NotifyDefinitionFun;

    explicit VnNamedObjectSink(VnNamedObject* object);
    VnNamedObjectSink(const VnNamedObjectSink&) = delete;
    VnNamedObjectSink& operator=(const VnNamedObjectSink&) = delete;
    virtual ~VnNamedObjectSink();

    // The observed object; null once the sink is detached.
    VnNamedObject* Object() const { return mObject; }
    // Leaves the object's sink set (nothing when already detached).
    void Detach();

    // The object is going away: the sink must leave its set here (Detach or be destroyed).
    virtual void ObjectDestroyed() = 0;
    // The count the symbol table adds up over a predefined object's sinks; 0 in the base.
    virtual int UseCount() const;

    // Notifications, in this order; each is empty in the base.
    virtual void NameChanged(bool inherited);
    virtual void AncestorNameChanged();
    virtual void DefinitionLockChanged();
    virtual void StructureChanged();
    virtual void ListRefreshed();
    virtual void PropertiesChanged(bool refreshed);
    virtual void ReviewedTimeChanged();
    virtual void ParentChanged(VnNamedObject* previousParent);
    virtual void AncestorParentChanged();
    virtual void ChildDeleted(VnNamedObject* child);
    virtual void VariableStructureChanged();
    // The object gained its first child, or lost its last one.
    virtual void ChildrenAppeared();
    virtual void ChildrenGone();
    virtual void ObjectIndexChanged();
    virtual void SummaryStateChanged();
    virtual void ModelUpdated();
    virtual void ImportStateChanged();
    virtual void DocumentationChanged(VnNamedObject* object, bool flag);
    virtual void DocumentationChanged2(int number, bool flag);
    virtual void DocumentationChanged3(int number, bool flag);
    virtual void DocumentationChanged4(int number, bool flag);
    virtual void DocumentationChanged5(int number, bool flag);
    virtual void ScenarioStateChanged(bool state);
    virtual void DataShifted(VnUndoManager* undoManager, int first, int second, int third, int fourth);
    virtual void DataMoved(VnUndoManager* undoManager, int first, const QVector<int>& from,
                           const QVector<int>& to, int last);
    // A change inside the observed component, to be replicated into its instances: path holds
    // the changed object first and its ancestors up to the component after it.
    virtual void DefinitionChanged(const QVector<VnNamedObject*>& path, NotifyDefinitionFun& fun);
    virtual void ComponentUpdated();
    virtual void DiagramObjectChanged(VnNamedObject* first, VnNamedObject* second);
    virtual void ArchivedDefinitionChanged(bool archived);
    virtual void RoleInScenarioChanged(int role);
    virtual void ImportAsReadOnlyChanged(bool readOnly);
    virtual void ExportAsReadOnlyChanged(bool readOnly);
    virtual void ChildrenLockChanged(bool locked);
    virtual void CloneBound(VnNamedObject* original);
    virtual void LinkedInputChanged(VnNamedObject* object);
    virtual void ListDefinitionChanged(int first, int second);
    virtual void ReferenceScenarioChanged();
    // The object was moved under a component.
    virtual void MovedIntoComponent();
    // The observed object is being replaced by newObject: true moves the sink to it.
    virtual bool Retarget(VnNamedObject* newObject);
    // The queries that the sink walkers of VnNamedObject put to every sink; each answers false
    // or adds nothing in the base.
    virtual bool AnswersQuery();
    virtual bool RefersTo(const VnNamedObject* object);
    virtual void AddCounts(int& first, int& second);
    virtual void AddToPair(double& first, double& second);
    // True: the sink changed the object's sinks.
    virtual bool Sweep();

private:
    friend class VnNamedObject;

    VnNamedObject* mObject;
};
