#pragma once

#include "storage/VnBinRecordWriter.h"
#include "storage/VnOutputStorage.h"

// Writes a part as binary records: the XML form's elements and attributes by id, numbers
// packed, and an element's required values positionally in its header while it is open.
// Prefixes of object ids and namespaces are XML matters and are not written.
class VnBinOutputStorage : public VnOutputStorage
{
public:
    // The writer (and its device) belong to the caller.
    VnBinOutputStorage(const VnTagTable* tagTable, VnSerializeContext* context, VnBinRecordWriter* writer);
    VnBinOutputStorage(VnOutputStorage* parent, VnBinRecordWriter* writer);
    ~VnBinOutputStorage() override;

    using VnOutputStorage::WriteBoolAttribute;
    using VnOutputStorage::WriteEnumAttribute;
    using VnOutputStorage::WriteUInt16Attribute;

    QString FormatExtension() const override;
    bool IsBinary() const override;
    bool IsXml() const override;

    void StartDocument(const QString& dtd, bool standalone, bool omitStandalone) override;
    void FinishDocument() override;
    void WriteNamespace(const QString& namespaceUri, const QString& prefix) override;
    void WriteDefaultNamespace(const QString& namespaceUri) override;

    void OpenElementWithId(uint16_t element, uint32_t objectId, const QString& idPrefix) override;
    void OpenElement(uint16_t element) override;
    void CloseElementHeader() override;
    void StartElementWithId(uint16_t element, uint32_t objectId, const QString& idPrefix) override;
    void StartElement(uint16_t element) override;
    void FinishElement() override;
    void OpenEmptyElement(uint16_t element) override;
    void CloseEmptyElement() override;
    void WriteEmptyElement(uint16_t element) override;
    void StartAttributeElement(uint16_t element) override;
    void OpenAttributeElement(uint16_t element) override;
    void FinishAttributeElement() override;

    void WriteBoolAttribute(uint16_t id, bool value) override;
    void WriteEnumAttribute(uint16_t id, uint16_t listId, uint16_t valueId) override;
    void WriteLogicalAttribute(uint16_t id, int32_t value) override;
    void WriteInt8Attribute(uint16_t id, int8_t value) override;
    void WriteInt16Attribute(uint16_t id, int16_t value) override;
    void WriteInt32Attribute(uint16_t id, int32_t value) override;
    void WriteInt64Attribute(uint16_t id, int64_t value) override;
    void WriteUInt8Attribute(uint16_t id, uint8_t value) override;
    void WriteUInt16Attribute(uint16_t id, uint16_t value) override;
    void WriteUInt32Attribute(uint16_t id, uint32_t value) override;
    void WriteUInt64Attribute(uint16_t id, uint64_t value) override;
    void WriteIdAttribute(uint16_t id, uint32_t objectId, const QString& idPrefix) override;
    void WriteIdRefsAttribute(uint16_t id, const QVector<uint32_t>& objectIds, const QString& idPrefix) override;
    void WriteStringAttribute(uint16_t id, const QString& text) override;
    void WriteStringListAttribute(uint16_t id, const QStringList& texts) override;
    void WriteIntegerAttribute(uint16_t id, int32_t value) override;
    void WriteEnumerationAttribute(uint16_t id, int32_t value) override;
    void WriteDoubleAttribute(uint16_t id, double value) override;
    void WriteRealAttribute(uint16_t id, double value) override;
    void WriteDateTimeAttribute(uint16_t id, const QDateTime& value) override;
    void WriteColourAttribute(uint16_t id, const QColor& value) override;
    void WriteBytesAttribute(uint16_t id, const QByteArray& value) override;
    void WriteTextAttribute(uint16_t id, const QString& text) override;

    void WriteBoolData(bool value) override;
    void WriteEnumData(uint16_t listId, uint16_t valueId) override;
    void WriteLogicalData(int32_t value) override;
    void WriteInt8Data(int8_t value) override;
    void WriteInt16Data(int16_t value) override;
    void WriteInt32Data(int32_t value) override;
    void WriteInt64Data(int64_t value) override;
    void WriteUInt8Data(uint8_t value) override;
    void WriteUInt16Data(uint16_t value) override;
    void WriteUInt32Data(uint32_t value) override;
    void WriteUInt64Data(uint64_t value) override;
    void WriteIdData(uint32_t objectId, const QString& idPrefix) override;
    void WriteIdRefsData(const QVector<uint32_t>& objectIds, const QString& idPrefix) override;
    void WriteStringData(const QString& text) override;
    void WriteTextData(const QString& text) override;
    void WriteStringListData(const QStringList& texts) override;
    void WriteIntegerData(int32_t value) override;
    void WriteEnumerationData(int32_t value) override;
    void WriteDoubleData(double value) override;
    void WriteRealData(double value) override;
    void WriteDateTimeData(const QDateTime& value) override;
    void WriteColourData(const QColor& value) override;
    void WriteBytesData(const QByteArray& value) override;
    void WriteCharactersData(const QString& text) override;

    bool IsHeaderOpen() const override;

    // The bytes of a date-time in both forms: days since 2000-01-01 and milliseconds since
    // midnight in UTC, each 32-bit little-endian.
    static QByteArray DateTimeBytes(const QDateTime& value);
    // The logical byte: 0 false, 1 true, 0xE1 empty, 0xBF error.
    static uint8_t LogicalByte(int32_t value);

private:
    // The inline form into the open header, else a record with the whole form.
    void Put(uint16_t code, const VnPackedBytes& inlineForm, const VnPackedBytes& wholeForm);
    // A byte string: inline with a uint32 count, whole as it stands.
    void PutBytes(uint16_t code, const QByteArray& bytes);
    void PutIdRefs(uint16_t code, const QVector<uint32_t>& objectIds);
    void PutDateTime(uint16_t code, const QDateTime& value);

    VnBinRecordWriter* mWriter;
};
