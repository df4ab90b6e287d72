#pragma once

#include "base/VnShared.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>
#include <QXmlStreamAttributes>

#include <atomic>
#include <utility>

class QDataStream;
class QTextStream;
class QUrl;
class VnInputStorage;
class VnModel;
class VnRCreator;
class VnSerializable;
class VnUndoManager;

// The context of one reading pass: the undo manager and model that the stored data is read
// into, the translation of stored addresses, indices and gallery references to the objects
// of this pass, and the stored-format version of the data, which is the process-wide current
// read version while the context lives. Contexts nest: each gives back the version and build
// it found, also when the pass ends with an exception.
class VnDeserializeContext
{
public:
    // The newest stored-format version; the read version outside any reading pass.
    static constexpr int NewestVersion = 135;
    // Stored object indices above this are refused: id tables grow to the largest index.
    static constexpr int MaxStoredIndex = 1 << 22;

    VnDeserializeContext(VnUndoManager& manager, int readVersion);
    VnDeserializeContext(const VnDeserializeContext&) = delete;
    VnDeserializeContext& operator=(const VnDeserializeContext&) = delete;
    virtual ~VnDeserializeContext();

    // Stores the manager and takes the first model its owners answer (or its own model).
    void SetUndoManager(VnUndoManager& manager);
    VnUndoManager* UndoManager() const { return mUndoManager; }
    // Null when no owner of the manager has a model.
    VnModel* Model() const { return mModel; }
    // The input storage that reads now; each storage makes itself current while it lives.
    VnInputStorage* CurrentStorage() const { return mCurrentStorage; }
    void SetCurrentStorage(VnInputStorage* storage) { mCurrentStorage = storage; }

    // Colours (above 0xFFFFFF) stay; otherwise the low 16 bits are a gallery index to map.
    virtual void MapGalleryRef(quint32& reference);
    virtual int MapGalleryIndex(int index);
    virtual void RegisterGalleryIndex(int stored, int actual);
    // The object a stored "_Addr" key stands for, or null when the key is unknown. Keys are
    // never turned into pointers: they resolve through this pass's map and, in the address
    // form, the registry of live objects.
    virtual VnSerializable* MapAddress(quint64 key);
    virtual void MapIndex(int& index);
    virtual void RegisterIndex(int stored, VnSerializable* object);
    virtual void RegisterIdName(int id, const QString& name);
    virtual void RegisterAddress(const QByteArray& stored, VnSerializable* object);
    virtual void ObjectCreated(VnSerializable* object);
    virtual void ObjectFinished(VnSerializable* object);

    static int CurrentReadVersion();
    static void SetCurrentReadVersion(int version);
    // The build (fourth version number) of the program that wrote the data being read.
    static int CurrentReadBuild();
    static void SetCurrentReadBuild(int build);

    // The address reader: a stored "_Addr" key from the stream, 32 bits in the id form, else
    // 64. The caller checks the stream's status.
    static quint64 ReadAddressKey(QDataStream& stream);

protected:
    // For contexts that map addresses: the key of stored "_Addr" bytes (raises VnUserException
    // when they are incomplete), and the index check of id tables (raises VnUserException above
    // MaxStoredIndex).
    static quint64 ReadAddressKey(const QByteArray& stored);
    static void CheckStoredIndex(int index);
    // Id tables of stored object indices: the index becomes the id registered for it, if any;
    // registering checks the index and grows the table to it.
    static void MapStoredIndex(const QVector<int>& ids, int& index);
    static void RegisterStoredIndex(QVector<int>& ids, int stored, const VnSerializable* object);

private:
    VnInputStorage* mCurrentStorage = nullptr;
    VnModel* mModel = nullptr;
    VnUndoManager* mUndoManager = nullptr;
    int mSavedReadVersion;
    int mSavedReadBuild;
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
    // Character data inside the element; the base raises VnSystemException.
    virtual void Contents(const QString& text);
    // Called when the element closes.
    virtual void EndElement(VnDeserializeContext& context);
    // The creator that makes the object again; the base raises VnSystemException.
    virtual VnRCreator* Creator();
    // Called after the object was rebuilt by undoing its deletion.
    virtual void OnUndeleted(bool flag);
    // A pasted object is completed like an undeleted one; false leaves it out of the results.
    virtual bool CompletePaste(VnDeserializeContext& context);
    // Called on every pasted top-level object once all are complete.
    virtual void AfterPaste();
    // True for reading aids that are no objects of the document; they are not reported to
    // the context.
    virtual bool IsTransient() const;
    // Whether the object accepts a mapping from its stored "_Addr".
    virtual bool MapsAddress() const;
    // The reader of a child element with that tag; the base raises VnSystemException.
    virtual VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                          const QXmlStreamAttributes& attributes);
};

// The writing side of the persistence protocol: the element tag, the XML of the object, its
// properties as hex texts and its members by tag and id. Every live instance is in the
// registry through which stored addresses resolve.
//
// Process-wide writing state: the current write version and the address form of "_Addr"
// (the object's address, or in the id form its Id combined with 0x40000000, used while the
// clipboard and single-file documents are written and read). The current context is set by
// the user interface's event handlers while they work on the model; while one is set, rebuilt
// list levels are compared with the old ones so that types already handed out stay valid.
class VnSerializable : public VnDeserializer
{
public:
    enum AddressForm : int {
        AddressKeys = 0,
        IdKeys = 1,
    };

    VnSerializable();
    VnSerializable(const VnSerializable&) = delete;
    VnSerializable& operator=(const VnSerializable&) = delete;
    ~VnSerializable() override;

    bool IsTransient() const override;

    // Named objects answer their object index.
    virtual int Id() const;
    virtual void SetId(int id);
    // Called by the generic delete command before the object ends.
    virtual void OnDeleted(bool flag);
    // The element tag. Every stored class answers its own; the base raises VnSystemException
    // ("Function %1 should never be called").
    virtual QString Tag() const;
    virtual QString XmlTag() const;
    // "<Tag _Addr=... attributes>contents children</Tag>", or "<Tag .../>" when the object
    // has neither children nor contents; no white space, no declaration.
    virtual void WriteXml(QTextStream& stream);
    // The member with that tag and id; the base raises VnSystemException.
    virtual VnSerializable* Member(const QString& tag, const QString& id);
    // The property's value as lower-case hexadecimal text of its QDataStream bytes; the base
    // raises VnSystemException ("No property with that name").
    virtual QString PropertyToString(const QString& name) const;
    // The property's default value in the same text form; empty when it has none.
    virtual QString PropertyValueText(const QString& name) const;
    // Whether pasting the object records a delete command for it.
    virtual bool RecordsPasteUndo() const;
    virtual void OnPasted();
    virtual void WriteAttributes(QTextStream& stream);
    virtual void WriteContents(QTextStream& stream);
    virtual void WriteChildren(QTextStream& stream);
    virtual VnSerializable* AsSerializable();
    virtual bool HasContents() const;
    virtual bool HasChildren() const;
    // Whether the element carries "_Addr"; named objects answer true.
    virtual bool WritesAddress() const;

    // WriteXml into a text.
    void ToXml(QString& text);

    // The properties whose change is a change of the model.
    static bool IsModelProperty(const QString& name);
    // A blank, name="value"; the value is not escaped (hex texts need none).
    static void WriteXmlAttribute(const QString& name, const QString& value, QTextStream& stream);
    static QString ResolvedUrlPath(const QUrl& url);

    static int CurrentWriteVersion();
    static void SetCurrentWriteVersion(int version);
    static AddressForm CurrentAddressForm();
    // Returns the previous form, for the caller to restore.
    static AddressForm SetAddressForm(AddressForm form);
    // The "_Addr" text of the object in the current form: hex text of its key's bytes.
    static QString AddressText(const VnSerializable& object);
    // The key the current form gives the object: its address, or Id | 0x40000000.
    static quint64 AddressKey(const VnSerializable& object);
    // The live object whose address is the key; null when none is.
    static VnSerializable* LiveObject(quint64 key);
    // Objects are numbered in the order of their construction: whether the object was made
    // after the number that CreationMark answered.
    static quint64 CreationMark();
    static bool IsCreatedAfter(const VnSerializable* object, quint64 mark);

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
    // The process-wide live-document flag: set while objects of a live document are re-read or
    // written; cleared while a document or pasted content is streamed in or out. GUI thread
    // only; the setter returns the previous setting, for the caller to restore.
    static bool LiveDocument() { return sLiveDocument; }
    static bool SetLiveDocument(bool on) { return std::exchange(sLiveDocument, on); }

private:
    static std::atomic<VnSerializable*> sCurrentContext;
    static inline std::atomic<bool> sCopying{false};
    static inline bool sLiveDocument = true;
};

// A counted factory of stored objects. With memory null the object is allocated; otherwise it
// is constructed in the given block, the block of a deleted object of the same class.
class VnRCreator : public VnShared
{
public:
    ~VnRCreator() override;
    // The base raises VnSystemException "%1::VnRCreator::Create: Unknown tag: <tag>".
    virtual VnSerializable* Create(const QString& tag, VnDeserializeContext& context, void* memory);
};

// The root object of a reading pass: a deserializer that is also the pass's context.
class VnRootDeserializer : public VnDeserializer, public VnDeserializeContext
{
public:
    VnRootDeserializer(VnUndoManager& manager, int readVersion) : VnDeserializeContext(manager, readVersion) {}
    VnDeserializeContext& Context() { return *this; }
};

// Collects items while its element is read and hands them to their owner when it closes;
// then it deletes itself.
class VnCollectionDeserializer : public VnDeserializer
{
public:
    virtual void Commit() = 0;
    void EndElement(VnDeserializeContext& context) override;
};

// Swallows an unwanted element and everything inside it.
class VnDiscardingDeserializer : public VnSerializable
{
public:
    void SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context) override;
    void Contents(const QString& text) override;
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override;
    QString Tag() const override;
    bool IsTransient() const override;
    bool MapsAddress() const override;
    bool RecordsPasteUndo() const override;
};
