#include "objects/VnNotifyDefinitionFun.h"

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
