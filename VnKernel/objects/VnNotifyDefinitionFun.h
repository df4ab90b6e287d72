#pragma once

#include "VnNamedObject.h"
#include "objects/VnNamedObjectSink.h"

class VnLocaleInfo;

// A change made to an object inside a component, as a functor that the sinks standing for the
// component's instances apply to the corresponding object of each instance
// (VnNamedObject::NotifyDefinitionChange).
class VnNamedObjectSink::NotifyDefinitionFun
{
public:
    explicit NotifyDefinitionFun(VnNamedObject* source) : mSource(source) {}
    NotifyDefinitionFun(const NotifyDefinitionFun&) = delete;
    NotifyDefinitionFun& operator=(const NotifyDefinitionFun&) = delete;
    virtual ~NotifyDefinitionFun();

    // The object that changed, and the instance component the functor has reached (null
    // until it reaches one).
    VnNamedObject* Source() const { return mSource; }
    VnNamedObject* Instance() const { return mInstance; }
    void SetInstance(VnNamedObject* instance) { mInstance = instance; }

    // Repeats the change on the target; created: the target was made for it.
    virtual void Apply(VnNamedObject* target, bool created) = 0;
    // Whether a missing target may be made; false in the base.
    virtual bool MayCreateMissing() const;
    // Whether the change is replicated in that replay state; in the base only outside undo
    // and redo.
    virtual bool ShouldReplicate(bool replaying) const;

private:
    VnNamedObject* mSource;
    VnNamedObject* mInstance = nullptr;
};

// One name deleted: the target loses its name of the same locale and form.
class VnNotifyDeleteNameFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    VnNotifyDeleteNameFun(VnNamedObject* source, const VnLocaleInfo* locale, int form)
        : NotifyDefinitionFun(source), mLocale(locale), mForm(form)
    {
    }
    const VnLocaleInfo* Locale() const { return mLocale; }
    int Form() const { return mForm; }
    void Apply(VnNamedObject* target, bool created) override;

private:
    const VnLocaleInfo* mLocale;
    int mForm;
};

// A child deleted: with tellSinks the target's sinks hear ChildDeleted for the source; then the
// target goes when nothing uses it.
class VnNotifyChildDeletedFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    VnNotifyChildDeletedFun(VnNamedObject* source, bool tellSinks)
        : NotifyDefinitionFun(source), mTellSinks(tellSinks)
    {
    }
    bool TellsSinks() const { return mTellSinks; }
    void Apply(VnNamedObject* target, bool created) override;

private:
    bool mTellSinks;
};

// An object appeared inside a component (named for the first time, created or moved in): the
// instances get their counterpart, made where it is missing. A counterpart found by its names
// takes the source's spellings and passes the insertion on to the instances of its own
// component.
class VnNotifyChildInsertedFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    explicit VnNotifyChildInsertedFun(VnNamedObject* source) : NotifyDefinitionFun(source) {}
    bool MayCreateMissing() const override;
    void Apply(VnNamedObject* target, bool created) override;
};

// An object moved within its component: the target climbs levels parents from its parent and
// moves below the object reached along newParentPath (topmost first), each step found by its
// names and of the same kind; nothing when a step is missing.
class VnNotifyChildMovedFun : public VnNamedObjectSink::NotifyDefinitionFun
{
public:
    VnNotifyChildMovedFun(VnNamedObject* source, int levels, const QVector<VnNamedObject*>& newParentPath)
        : NotifyDefinitionFun(source), mLevels(levels), mNewParentPath(newParentPath)
    {
    }
    int Levels() const { return mLevels; }
    const QVector<VnNamedObject*>& NewParentPath() const { return mNewParentPath; }
    void Apply(VnNamedObject* target, bool created) override;

private:
    int mLevels;
    QVector<VnNamedObject*> mNewParentPath;
};
