#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>

#include <atomic>

class VnModel;
class VnUndoManager;

// The context of one reading pass: the undo manager and model that the stored data is read
// into, and the stored-format version of that data, which is the process-wide current read
// version while the context lives. Contexts nest: each gives back the version it found.
class VnDeserializeContext
{
public:
    // The newest stored-format version; the read version outside any reading pass.
    static constexpr int NewestVersion = 135;

    VnDeserializeContext(VnUndoManager& manager, int readVersion);
    VnDeserializeContext(const VnDeserializeContext&) = delete;
    VnDeserializeContext& operator=(const VnDeserializeContext&) = delete;
    virtual ~VnDeserializeContext();

    // Stores the manager and takes its model as the model read into.
    void SetUndoManager(VnUndoManager& manager);
    VnUndoManager* UndoManager() const { return mUndoManager; }
    // Null when the manager has no model.
    VnModel* Model() const { return mModel; }

    static int CurrentReadVersion();
    static void SetCurrentReadVersion(int version);

private:
    VnModel* mModel = nullptr;
    VnUndoManager* mUndoManager = nullptr;
    int mSavedReadVersion;
};

// The reading side of the persistence protocol: an object that is built from stored data
// accepts its properties by name and makes the readers of its child elements. Property values
// travel as the QDataStream bytes (big-endian) of the value.
class VnDeserializer
{
public:
    VnDeserializer() = default;
    VnDeserializer(const VnDeserializer&) = delete;
    VnDeserializer& operator=(const VnDeserializer&) = delete;
    virtual ~VnDeserializer();

    // Whether the object knows the property; only chooses the wording of SetProperty's error.
    virtual bool HasProperty(const QString& name) const;
    // Whether the property is kept with the object's stored data: true except for the four
    // name-form keys "LSing", "SSing", "LPlu" and "SPlu".
    virtual bool IsStoredProperty(const QString& name) const;
    // Applies one stored property. The base raises VnSystemException: "Attempt to set
    // read-only property" for a property it has, "Unknown property" otherwise.
    virtual void SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context);
    // The reader of a child element with that tag; the base raises VnSystemException.
    virtual VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                          const QXmlStreamAttributes& attributes);
};

// The writing side of the persistence protocol: the element tag and the text of each
// property, and the process-wide current context that the user-interface event handlers set
// while they work on the model (and save, clear and restore around nested work). While one is
// set, rebuilt list levels are compared with the old ones so that types already handed out
// stay valid.
class VnSerializable : public VnDeserializer
{
public:
    VnSerializable() = default;
    VnSerializable(const VnSerializable&) = delete;
    VnSerializable& operator=(const VnSerializable&) = delete;
    ~VnSerializable() override;

    static VnSerializable* CurrentContext() { return sCurrentContext.load(std::memory_order_acquire); }
    // Returns the previous context, for the caller to restore.
    static VnSerializable* SetCurrentContext(VnSerializable* context)
    {
        return sCurrentContext.exchange(context, std::memory_order_acq_rel);
    }
    // The process-wide copy flag: set while a copy of model content is serialised, so that
    // names are written with their whole name lists and another model can read them. Returns
    // the previous setting, for the caller to restore.
    static bool IsCopying() { return sCopying.load(std::memory_order_acquire); }
    static bool SetCopying(bool copying) { return sCopying.exchange(copying, std::memory_order_acq_rel); }

    // The element tag of the object. Every stored class answers its own; the base raises
    // VnSystemException ("Function %1 should never be called").
    virtual QString Tag() const;
    // The property's value as lower-case hexadecimal text of its QDataStream bytes; the base
    // raises VnSystemException ("No property with that name").
    virtual QString PropertyToString(const QString& name) const;
    // The property's default value in the same text form; empty when it has none.
    virtual QString PropertyValueText(const QString& name) const;

private:
    static std::atomic<VnSerializable*> sCurrentContext;
    static inline std::atomic<bool> sCopying{false};
};
