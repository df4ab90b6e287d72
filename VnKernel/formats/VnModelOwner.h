#pragma once

class VnFormatChoices;
class VnLocaleId;
class VnModel;
class VnNamedObject;

// The owner of a model (the document, or the model a source model belongs to): the side that
// can ask the user when the model itself cannot decide.
class VnModelOwner
{
public:
    // The owner of a model: the object that owns it (its parent) when that object is an owner.
    static VnModelOwner* Of(const VnModel* model);

    // Shows the choices and returns the index of the format the user picks, or a negative
    // number when the user declines. Runs synchronously on the caller's (the GUI) thread.
    virtual int ChooseFormat(VnFormatChoices& choices) = 0;

    // Notices of the model's locale collection; an owner that keeps no locale state ignores them.
    virtual void LocaleAdded(const VnLocaleId& id);
    virtual void LocaleRemoved(const VnLocaleId& id);
    virtual void LocaleReplaced(const VnLocaleId& previous, const VnLocaleId& replacement);
    // The current locale changed; code 0 for a change made by the collection itself.
    virtual void CurrentLocaleChanged(int code);
    // A named object was registered with the model, or is being destroyed; nothing by default.
    virtual void NamedObjectCreated(VnNamedObject& object);
    virtual void NamedObjectDestroyed(VnNamedObject& object);

protected:
    VnModelOwner() = default;
    VnModelOwner(const VnModelOwner&) = default;
    VnModelOwner& operator=(const VnModelOwner&) = default;
    ~VnModelOwner() = default;
};
