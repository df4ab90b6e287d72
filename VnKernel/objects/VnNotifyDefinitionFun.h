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
