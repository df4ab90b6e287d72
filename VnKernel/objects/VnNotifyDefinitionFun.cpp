#include "objects/VnNotifyDefinitionFun.h"

#include "model/VnModel.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnDoTransaction.h"

VnNamedObjectSink::NotifyDefinitionFun::~NotifyDefinitionFun() = default;

bool VnNamedObjectSink::NotifyDefinitionFun::MayCreateMissing() const
{
    return false;
}

bool VnNamedObjectSink::NotifyDefinitionFun::ShouldReplicate(bool replaying) const
{
    return !replaying;
}

void VnNotifyDeleteNameFun::Apply(VnNamedObject* target, bool)
{
    if (target)
        target->DeleteName(mLocale, mForm);
}

void VnNotifyChildDeletedFun::Apply(VnNamedObject* target, bool)
{
    if (!target)
        return;
    if (mTellSinks)
        target->NotifyChildDeleted(Source());
    target->DeleteIfUnused();
}

namespace {

// The child of parent with the names of object and of its kind; null when none.
VnNamedObject* ChildLike(const VnNamedObject* parent, const VnNamedObject* object)
{
    const VnModel* model = parent ? parent->Model() : nullptr;
    if (!model || !model->SymbolTable() || object->Names().isEmpty())
        return nullptr;
    return model->SymbolTable()->FindByNameOfKind(parent, object->Names(), object->Kind());
}

}  // namespace

bool VnNotifyChildInsertedFun::MayCreateMissing() const
{
    return true;
}

void VnNotifyChildInsertedFun::Apply(VnNamedObject* target, bool created)
{
    if (!target || created)
        return;
    VnNamedObject* source = Source();
    // The target takes the source's spelling of every name both have.
    const VnNameList names = target->Names();
    for (const VnNameEntry& name : names) {
        for (const VnNameEntry& wanted : source->Names()) {
            if (wanted.Locale() != name.Locale() || wanted.Form() != name.Form())
                continue;
            if (wanted.Text() != name.Text()) {
                VnNamedObject::SetNameCommand command(target, wanted, 0);
                VnDoTransaction::DoOrThrowInCurrentOrOwn(target->Model(), command);
            }
            break;
        }
    }
    VnNamedObject* parent = target->Parent();
    VnNamedObject* counterpart = ChildLike(parent, source);
    if (!counterpart && parent)
        counterpart = source->Clone(parent);
    if (!counterpart)
        return;
    counterpart->ReplicateInsertion();
    counterpart->SetChangeStamp(VnNamedObject::ChangeCounter());
}

void VnNotifyChildMovedFun::Apply(VnNamedObject* target, bool)
{
    if (!target)
        return;
    VnNamedObject* parent = target->Parent();
    for (int level = 0; parent && level < mLevels; ++level)
        parent = parent->Parent();
    for (const VnNamedObject* step : mNewParentPath) {
        if (!parent)
            return;
        parent = ChildLike(parent, step);
    }
    if (parent)
        target->MoveTo(parent);
}
