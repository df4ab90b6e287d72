#pragma once

#include "objects/VnNameEntry.h"
#include "objects/VnNameForms.h"
#include "objects/VnNotifyDefinitionFun.h"

#include <QString>

#include <cstdint>

class VnLocaleInfo;

// The changes of names, locks, mutability and review data that the instances of a component
// repeat on their corresponding objects. Each Apply makes the change on the target through an
// undoable command in the target model's current transaction, once per change counter (the
// target's change stamp); apart from renames, a target that already has the value is left alone.

// One name set, sent before the rename. A sink that could not repeat it (the instance has no
// corresponding object) asks MayCreateMissing, which marks the functor as reacted and answers
// false; the rename is then followed by VnNotifySetNameFinishedFun.
class VnNotifySetNameFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    VnNotifySetNameFun(VnNamedObject* source, const VnNameEntry& entry) : NotifyDefinitionFun(source), mEntry(entry) {}
    const VnNameEntry& Entry() const { return mEntry; }
    bool SinkReacted() const { return mSinkReacted; }
    bool MayCreateMissing() const override;
    // The target's name of the same locale and form becomes the entry's text (mode 1).
    void Apply(VnNamedObject* target, bool created) override;

private:
    VnNameEntry mEntry;
    mutable bool mSinkReacted = false;
};

// The rename is done and a sink reacted to VnNotifySetNameFun; carries the source's name list.
class VnNotifySetNameFinishedFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    VnNotifySetNameFinishedFun(VnNamedObject* source, const VnNameList& names)
        : NotifyDefinitionFun(source), mNames(names)
    {
    }
    const VnNameList& Names() const { return mNames; }
    // Only for a target marked as extra. In an instance that is not mutable the target stops
    // being extra, is mutated when its definition differs from the source's and its sinks hear
    // CloneBound (source); in a mutable instance each of the target's names whose locale and
    // form the source also has takes the source's text (mode 0).
    void Apply(VnNamedObject* target, bool created) override;

private:
    VnNameList mNames;
};

// The five forms of one locale were set.
class VnNotifySetNamesFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    VnNotifySetNamesFun(VnNamedObject* source, const VnNameForms& forms) : NotifyDefinitionFun(source), mForms(forms) {}
    const VnNameForms& Forms() const { return mForms; }
    void Apply(VnNamedObject* target, bool created) override;

private:
    VnNameForms mForms;
};

// The whole name list was replaced.
class VnNotifySetNameListFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    VnNotifySetNameListFun(VnNamedObject* source, const VnNameList& names) : NotifyDefinitionFun(source), mNames(names)
    {
    }
    const VnNameList& Names() const { return mNames; }
    // The target takes the list (mode 1).
    void Apply(VnNamedObject* target, bool created) override;

private:
    VnNameList mNames;
};

// The mutable flag was set: the target becomes mutable.
class VnNotifySetMutableFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    explicit VnNotifySetMutableFun(VnNamedObject* source) : NotifyDefinitionFun(source) {}
    void Apply(VnNamedObject* target, bool created) override;
};

// The mutable flag was cleared: the target's definition takes the source's definition text,
// written in that locale.
class VnNotifyClearMutableFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    VnNotifyClearMutableFun(VnNamedObject* source, const QString& text, const VnLocaleInfo* locale)
        : NotifyDefinitionFun(source), mText(text), mLocale(locale)
    {
    }
    const QString& Text() const { return mText; }
    const VnLocaleInfo* Locale() const { return mLocale; }
    void Apply(VnNamedObject* target, bool created) override;

private:
    QString mText;
    const VnLocaleInfo* mLocale;
};

// The children lock was set or cleared.
class VnNotifyLockChildrenFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    VnNotifyLockChildrenFun(VnNamedObject* source, bool locked) : NotifyDefinitionFun(source), mLocked(locked) {}
    bool Locked() const { return mLocked; }
    void Apply(VnNamedObject* target, bool created) override;

private:
    bool mLocked;
};

// The definition lock took a state 0 to 4 (the stored lock settings).
class VnNotifyLockDefinitionFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    VnNotifyLockDefinitionFun(VnNamedObject* source, int state) : NotifyDefinitionFun(source), mState(state) {}
    int State() const { return mState; }
    void Apply(VnNamedObject* target, bool created) override;

private:
    int mState;
};

// Review data. A target that is mutable or an input parameter (ParType 1) keeps its own.
class VnNotifySetReviewStatusFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    VnNotifySetReviewStatusFun(VnNamedObject* source, int32_t status) : NotifyDefinitionFun(source), mStatus(status) {}
    int32_t Status() const { return mStatus; }
    void Apply(VnNamedObject* target, bool created) override;

private:
    int32_t mStatus;
};

// time: whole seconds of UTC.
class VnNotifySetReviewTimeFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    VnNotifySetReviewTimeFun(VnNamedObject* source, uint32_t time) : NotifyDefinitionFun(source), mTime(time) {}
    uint32_t Time() const { return mTime; }
    void Apply(VnNamedObject* target, bool created) override;

private:
    uint32_t mTime;
};

// reviewer: an index into the model's list of authors.
class VnNotifySetReviewerFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    VnNotifySetReviewerFun(VnNamedObject* source, uint16_t reviewer)
        : NotifyDefinitionFun(source), mReviewer(reviewer)
    {
    }
    uint16_t Reviewer() const { return mReviewer; }
    void Apply(VnNamedObject* target, bool created) override;

private:
    uint16_t mReviewer;
};
