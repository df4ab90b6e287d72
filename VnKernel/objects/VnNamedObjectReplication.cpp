#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "objects/VnNotifyDefinitionFun.h"
#include "objects/VnNotifyFuns.h"
#include "objects/VnSymbolTable.h"

// Replication of changes inside components into the components' instances.

namespace {

uint32_t gChangeCounter = 0;
VnNamedObject* gNotificationOrigin = nullptr;

// Sets the notification origin for one broadcast unless an outer replication set it; restores
// it on every way out.
class ReplicationOriginScope
{
public:
    explicit ReplicationOriginScope(VnNamedObject* origin) : mPrevious(gNotificationOrigin)
    {
        if (!gNotificationOrigin)
            gNotificationOrigin = origin;
    }
    ReplicationOriginScope(const ReplicationOriginScope&) = delete;
    ReplicationOriginScope& operator=(const ReplicationOriginScope&) = delete;
    ~ReplicationOriginScope() { gNotificationOrigin = mPrevious; }

private:
    VnNamedObject* mPrevious;
};

// The replication through the components that enclose component: each component on the way
// is stamped, so that a change reaching it by several paths goes up once.
void ReplicateIntoEnclosingComponents(VnNamedObject* component, QVector<VnNamedObject*> path,
                                      VnNamedObjectSink::NotifyDefinitionFun& fun)
{
    for (VnNamedObject* object = component; object;) {
        if (object->CheckChangeStamp())
            return;
        path.append(object);
        object = object->Parent();
        if (object && object->Kind() == VnNamedObject::ComponentKind) {
            if (object->HasFlag(VnNamedObject::ChildOfComponent))
                ReplicateIntoEnclosingComponents(object, path, fun);
            ReplicationOriginScope origin(object);
            object->NotifyDefinitionChanged(path, fun);
            return;
        }
    }
}

// The child of parent that carries the names of step; null when none does or the names are
// ambiguous.
VnNamedObject* CounterpartByNames(const VnNamedObject* parent, const VnNamedObject* step)
{
    const VnModel* model = parent->Model();
    if (!model || !model->SymbolTable() || step->Names().isEmpty())
        return nullptr;
    return model->SymbolTable()->FindByAnyName(parent, step->Names());
}

}  // namespace

uint32_t VnNamedObject::ChangeCounter()
{
    return gChangeCounter;
}

void VnNamedObject::BumpChangeCounter()
{
    ++gChangeCounter;
}

VnNamedObject* VnNamedObject::NotificationOrigin()
{
    return gNotificationOrigin;
}

bool VnNamedObject::CheckChangeStamp()
{
    if (mChangeStamp == gChangeCounter)
        return true;
    mChangeStamp = gChangeCounter;
    return false;
}

void VnNamedObject::NotifyDefinitionChange(VnNamedObjectSink::NotifyDefinitionFun& fun)
{
    if (!HasFlag(ChildOfComponent) || HasFlag(ScenarioCopy))
        return;
    if (mModel && (mModel->LoadDepth() != 0 || mModel->IsLoading()))
        return;
    if (!fun.ShouldReplicate(Vn::Kernel::ReplaysUndo(mModel)))
        return;
    // The object and its ancestors below the first component.
    QVector<VnNamedObject*> path{this};
    VnNamedObject* component = Parent();
    while (component && component->Kind() != ComponentKind) {
        path.append(component);
        component = component->Parent();
    }
    if (!component)
        return;
    if (component->HasFlag(ChildOfComponent))
        ReplicateIntoEnclosingComponents(component, path, fun);
    ReplicationOriginScope origin(component);
    component->NotifyDefinitionChanged(path, fun);
}

void VnNamedObject::ReplicateIntoInstance(VnNamedObject* instance, const QVector<VnNamedObject*>& path,
                                          VnNamedObjectSink::NotifyDefinitionFun& fun)
{
    if (!instance || path.isEmpty() || !instance->CanModify(nullptr, false, DesignMode))
        return;
    bool created = false;
    VnNamedObject* current = instance;
    for (int i = path.size() - 1; i >= 0; --i) {
        VnNamedObject* step = path[i];
        VnNamedObject* found = CounterpartByNames(current, step);
        if (found && found->Kind() == step->Kind()) {
            current = found;
            continue;
        }
        if (!fun.MayCreateMissing())
            return;
        if (!found && fun.Source() && fun.Source()->Kind() == ElementKind)
            return;
        if (found)
            found->DeleteIfUnused();
        VnNamedObject* clone = step->Clone(current);
        if (!clone)
            return;
        clone->ReplicateInsertion();
        clone->mChangeStamp = gChangeCounter;
        // Whoever watched the removed object of the other kind watches its replacement.
        if (found && found->IsMarkedForDeletion())
            found->RetargetSinks(clone);
        created = true;
        current = clone;
    }
    fun.SetInstance(instance);
    fun.Apply(current, created || current->mChangeStamp == gChangeCounter);
}

void VnNamedObject::ReplicateInsertion()
{
    if (!CanClone())
        return;
    VnNotifyChildInsertedFun fun(this);
    NotifyDefinitionChange(fun);
}
