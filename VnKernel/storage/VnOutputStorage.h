#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

class QColor;
class QDateTime;
class QIODevice;
class VnContainerReader;
class VnSerializeContext;
class VnTagTable;

// The writing side of a stored part. A part writer opens and closes elements and writes typed
// attributes and element data by 16-bit id; the XML form names them through the tag table, the
// binary form writes records with packed numbers. Operations that matter to one form only do
// nothing in the other.
//
// Element patterns:
//  - with children: StartElement(WithId), attributes, data or children, FinishElement;
//  - with required values inline in binary: OpenElement(WithId), the values, CloseElementHeader,
//    optional attributes, children, FinishElement;
//  - without children: StartAttributeElement (or OpenAttributeElement … CloseElementHeader),
//    attributes, FinishAttributeElement;
//  - empty with inline values only: OpenEmptyElement, values, CloseEmptyElement;
//  - empty without values: WriteEmptyElement.
class VnOutputStorage
{
public:
    class StorePart;
    class StorePartInDir;
    class StorePartInZip;

    // A top-level storage of one part.
    VnOutputStorage(const VnTagTable* tagTable, VnSerializeContext* context);
    // A storage for a part embedded in the parent's: shares the parent's settings.
    explicit VnOutputStorage(VnOutputStorage* parent);
    VnOutputStorage(const VnOutputStorage&) = delete;
    VnOutputStorage& operator=(const VnOutputStorage&) = delete;
    virtual ~VnOutputStorage();

    virtual QString FormatExtension() const = 0;
    virtual bool IsBinary() const = 0;
    virtual bool IsXml() const = 0;

    virtual void StartDocument(const QString& dtd, bool standalone, bool omitStandalone) = 0;
    virtual void FinishDocument() = 0;
    virtual void WriteNamespace(const QString& namespaceUri, const QString& prefix) = 0;
    virtual void WriteDefaultNamespace(const QString& namespaceUri) = 0;

    virtual void OpenElementWithId(uint16_t element, uint32_t objectId, const QString& idPrefix) = 0;
    virtual void OpenElement(uint16_t element) = 0;
    virtual void CloseElementHeader() = 0;
    virtual void StartElementWithId(uint16_t element, uint32_t objectId, const QString& idPrefix) = 0;
    virtual void StartElement(uint16_t element) = 0;
    virtual void FinishElement() = 0;
    virtual void OpenEmptyElement(uint16_t element) = 0;
    virtual void CloseEmptyElement() = 0;
    virtual void WriteEmptyElement(uint16_t element) = 0;
    virtual void StartAttributeElement(uint16_t element) = 0;
    virtual void OpenAttributeElement(uint16_t element) = 0;
    virtual void FinishAttributeElement() = 0;

    // Logical values are the codes 0 false, 1 true, 0x80000001 empty, anything else error;
    // integers and enumerations are 32-bit with the special values at the range ends; a list
    // value is the id of a name in the list's context of the tag table.
    virtual void WriteBoolAttribute(uint16_t id, bool value) = 0;
    virtual void WriteEnumAttribute(uint16_t id, uint16_t listId, uint16_t valueId) = 0;
    virtual void WriteLogicalAttribute(uint16_t id, int32_t value) = 0;
    virtual void WriteInt8Attribute(uint16_t id, int8_t value) = 0;
    virtual void WriteInt16Attribute(uint16_t id, int16_t value) = 0;
    virtual void WriteInt32Attribute(uint16_t id, int32_t value) = 0;
    virtual void WriteInt64Attribute(uint16_t id, int64_t value) = 0;
    virtual void WriteUInt8Attribute(uint16_t id, uint8_t value) = 0;
    virtual void WriteUInt16Attribute(uint16_t id, uint16_t value) = 0;
    virtual void WriteUInt32Attribute(uint16_t id, uint32_t value) = 0;
    virtual void WriteUInt64Attribute(uint16_t id, uint64_t value) = 0;
    virtual void WriteIdAttribute(uint16_t id, uint32_t objectId, const QString& idPrefix) = 0;
    virtual void WriteIdRefsAttribute(uint16_t id, const QVector<uint32_t>& objectIds, const QString& idPrefix) = 0;
    virtual void WriteStringAttribute(uint16_t id, const QString& text) = 0;
    virtual void WriteStringListAttribute(uint16_t id, const QStringList& texts) = 0;
    virtual void WriteIntegerAttribute(uint16_t id, int32_t value) = 0;
    virtual void WriteEnumerationAttribute(uint16_t id, int32_t value) = 0;
    virtual void WriteDoubleAttribute(uint16_t id, double value) = 0;
    virtual void WriteRealAttribute(uint16_t id, double value) = 0;
    virtual void WriteDateTimeAttribute(uint16_t id, const QDateTime& value) = 0;
    virtual void WriteColourAttribute(uint16_t id, const QColor& value) = 0;
    virtual void WriteBytesAttribute(uint16_t id, const QByteArray& value) = 0;
    virtual void WriteTextAttribute(uint16_t id, const QString& text) = 0;

    virtual void WriteBoolData(bool value) = 0;
    virtual void WriteEnumData(uint16_t listId, uint16_t valueId) = 0;
    virtual void WriteLogicalData(int32_t value) = 0;
    virtual void WriteInt8Data(int8_t value) = 0;
    virtual void WriteInt16Data(int16_t value) = 0;
    virtual void WriteInt32Data(int32_t value) = 0;
    virtual void WriteInt64Data(int64_t value) = 0;
    virtual void WriteUInt8Data(uint8_t value) = 0;
    virtual void WriteUInt16Data(uint16_t value) = 0;
    virtual void WriteUInt32Data(uint32_t value) = 0;
    virtual void WriteUInt64Data(uint64_t value) = 0;
    virtual void WriteIdData(uint32_t objectId, const QString& idPrefix) = 0;
    virtual void WriteIdRefsData(const QVector<uint32_t>& objectIds, const QString& idPrefix) = 0;
    virtual void WriteStringData(const QString& text) = 0;
    virtual void WriteTextData(const QString& text) = 0;
    virtual void WriteStringListData(const QStringList& texts) = 0;
    virtual void WriteIntegerData(int32_t value) = 0;
    virtual void WriteEnumerationData(int32_t value) = 0;
    virtual void WriteDoubleData(double value) = 0;
    virtual void WriteRealData(double value) = 0;
    virtual void WriteDateTimeData(const QDateTime& value) = 0;
    virtual void WriteColourData(const QColor& value) = 0;
    virtual void WriteBytesData(const QByteArray& value) = 0;
    virtual void WriteCharactersData(const QString& text) = 0;

    // Whether a binary element header is open (its values are positional).
    virtual bool IsHeaderOpen() const = 0;

    // Write nothing when the value equals its default, no binary header is open and defaults
    // are not stored; an inline value is always written, or the values after it would shift.
    void WriteBoolAttribute(uint16_t id, bool value, bool defaultValue);
    void WriteEnumAttribute(uint16_t id, uint16_t listId, uint16_t valueId, uint16_t defaultValueId);
    void WriteUInt16Attribute(uint16_t id, uint16_t value, uint16_t defaultValue);

    // Whether values equal to their defaults are written all the same ("StoreDefaults").
    bool StoresDefaults() const { return mStoreDefaults; }
    void SetStoreDefaults(bool on) { mStoreDefaults = on; }
    const QString& LanguageTag() const { return mLanguageTag; }
    void SetLanguageTag(const QString& tag) { mLanguageTag = tag; }
    // Handed through from the package writer to the part writers.
    const QByteArray& WriterData() const { return mWriterData; }
    void SetWriterData(const QByteArray& data) { mWriterData = data; }

    // A text list as one text, the same in both forms: the items trimmed, each after a blank
    // once the text is not empty.
    static QString JoinedTexts(const QStringList& texts);

    const VnTagTable* TagTable() const { return mTagTable; }
    VnSerializeContext* Context() const { return mContext; }
    VnOutputStorage* Parent() const { return mParent; }
    bool IsNested() const { return mNested; }

private:
    VnSerializeContext* mContext = nullptr;
    const VnTagTable* mTagTable = nullptr;
    QByteArray mWriterData;
    bool mStoreDefaults = false;
    VnOutputStorage* mParent = nullptr;
    QString mLanguageTag;
    bool mNested = false;
};

// Receives the finished parts of a package.
class VnOutputStorage::StorePart
{
public:
    StorePart() = default;
    StorePart(const StorePart&) = delete;
    StorePart& operator=(const StorePart&) = delete;
    virtual ~StorePart();

    // Parts streamed into the container; only the container sink takes them.
    virtual bool StoreFromDevice(const QString& partName, bool encrypt, QIODevice* device);
    virtual bool StoreCompressed(const QString& partName, bool encrypt, uint32_t uncompressedSize,
                                 const QByteArray& compressed, uint32_t method, uint32_t crc32);
    virtual void Store(const QString& partName, bool encrypt, const QByteArray& bytes) = 0;
    virtual bool IsContainer() const;
};

// Writes each part as a file below a folder. Part names are relative paths ("vn/model.xml");
// absolute names and names that climb out of the folder ("..") are refused.
class VnOutputStorage::StorePartInDir : public VnOutputStorage::StorePart
{
public:
    explicit StorePartInDir(const QString& folder);

    void Store(const QString& partName, bool encrypt, const QByteArray& bytes) override;

    const QString& Folder() const { return mFolder; }

private:
    QString mFolder;
};

// Stores each part as an entry of the document container: streamed parts compressed while they
// are read, parts deflated on a compressor thread as they were, others compressed in memory.
// The container belongs to the caller, who writes it once every part is stored.
class VnOutputStorage::StorePartInZip : public VnOutputStorage::StorePart
{
public:
    explicit StorePartInZip(VnContainerReader* container);

    bool StoreFromDevice(const QString& partName, bool encrypt, QIODevice* device) override;
    bool StoreCompressed(const QString& partName, bool encrypt, uint32_t uncompressedSize,
                         const QByteArray& compressed, uint32_t method, uint32_t crc32) override;
    void Store(const QString& partName, bool encrypt, const QByteArray& bytes) override;
    bool IsContainer() const override;

    VnContainerReader* Container() const { return mContainer; }

private:
    VnContainerReader* mContainer;
};
