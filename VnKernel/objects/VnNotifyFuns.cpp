#include "objects/VnNotifyFuns.h"

#include "objects/VnNamedObjectCommands.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnSetTextCommand.h"
#include "undo/VnDoTransaction.h"

namespace {

// Review data stays with targets that are mutable or input parameters.
bool KeepsOwnReview(const VnNamedObject* target)
{
    return target->HasFlag(VnNamedObject::Mutable) || target->ParType() == 1;
}

// Whether the functor goes on with the target: not null and not yet reached under the current
// change counter (stamped now).
bool ReachedFirstTime(VnNamedObject* target)
{
    return target && !target->CheckChangeStamp();
}

}  // namespace

bool VnNotifySetNameFun::MayCreateMissing() const
{
    mSinkReacted = true;
    return false;
}

void VnNotifySetNameFun::Apply(VnNamedObject* target, bool)
{
    if (!ReachedFirstTime(target))
        return;
    VnNamedObject::SetNameCommand command(target, mEntry, 1);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(target->Model(), command);
}

void VnNotifySetNameFinishedFun::Apply(VnNamedObject* target, bool)
{
    if (!ReachedFirstTime(target) || !target->Extra())
        return;
    const VnNamedObject* instance = Instance();
    if (!instance || !instance->HasFlag(VnNamedObject::Mutable)) {
        target->SetIsExtra(false);
        target->SetIsMutated(!target->HasSameDefinition(Source()));
        target->NotifyCloneBound(Source());
        return;
    }
    // Copied first: each rename changes the target's list.
    const VnNameList names = target->Names();
    for (const VnNameEntry& name : names) {
        for (const VnNameEntry& source : mNames) {
            if (source.Locale() != name.Locale() || source.Form() != name.Form())
                continue;
            if (source.Text() != name.Text()) {
                VnNamedObject::SetNameCommand command(target, source, 0);
                VnDoTransaction::DoOrThrowInCurrentOrOwn(target->Model(), command);
            }
            break;
        }
    }
}

void VnNotifySetNamesFun::Apply(VnNamedObject* target, bool)
{
    if (!ReachedFirstTime(target))
        return;
    VnNamedObject::SetNamesCommand command(target, mForms, 1);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(target->Model(), command);
}

void VnNotifySetNameListFun::Apply(VnNamedObject* target, bool)
{
    if (ReachedFirstTime(target))
        target->SetNameList(mNames, 1);
}

void VnNotifySetMutableFun::Apply(VnNamedObject* target, bool)
{
    if (!ReachedFirstTime(target) || target->HasFlag(VnNamedObject::Mutable))
        return;
    VnNamedObject::SetMutableCommand command(target, true);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(target->Model(), command);
}

void VnNotifyClearMutableFun::Apply(VnNamedObject* target, bool)
{
    if (!ReachedFirstTime(target) || !VnDefinition::DefinitionOf(target))
        return;
    VnSetTextCommand command(target, mText, mLocale);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(target->Model(), command);
}

void VnNotifyLockChildrenFun::Apply(VnNamedObject* target, bool)
{
    if (!ReachedFirstTime(target) || target->HasFlag(VnNamedObject::ChildrenLocked) == mLocked)
        return;
    VnNamedObject::LockChildrenCommand command(target, mLocked);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(target->Model(), command);
}

void VnNotifyLockDefinitionFun::Apply(VnNamedObject* target, bool)
{
    if (!ReachedFirstTime(target) || target->EffectiveLockSetting() == mState)
        return;
    VnNamedObject::LockDefinitionCommand command(target, mState);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(target->Model(), command);
}

void VnNotifySetReviewStatusFun::Apply(VnNamedObject* target, bool)
{
    if (!ReachedFirstTime(target) || KeepsOwnReview(target) || target->ReviewStatus() == mStatus)
        return;
    VnNamedObject::SetReviewStatusCommand command(target, mStatus);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(target->Model(), command);
}

void VnNotifySetReviewTimeFun::Apply(VnNamedObject* target, bool)
{
    if (!ReachedFirstTime(target) || KeepsOwnReview(target) || target->Reviewed() == mTime)
        return;
    VnNamedObject::SetReviewedTimeCommand command(target, mTime);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(target->Model(), command);
}

void VnNotifySetReviewerFun::Apply(VnNamedObject* target, bool)
{
    if (!ReachedFirstTime(target) || KeepsOwnReview(target) || target->Reviewer() == mReviewer)
        return;
    VnNamedObject::SetReviewerCommand command(target, mReviewer);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(target->Model(), command);
}
