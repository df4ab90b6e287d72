#pragma once

#include "storage/VnOutputStorage.h"

class QXmlStreamWriter;

// Writes a part as XML: element ids become element names and attribute ids attribute names
// through the tag table, values their text forms (those the stored-value parser reads). The
// caller owns the stream writer and chooses its device and formatting.
class VnXmlOutputStorage : public VnOutputStorage
{
public:
    VnXmlOutputStorage(const VnTagTable* tagTable, VnSerializeContext* context, QXmlStreamWriter* writer);
    VnXmlOutputStorage(VnOutputStorage* parent, QXmlStreamWriter* writer);
    ~VnXmlOutputStorage() override;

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

    // Text forms of the values.
    static QString LogicalText(int32_t value);
    static QString IntegerText(int32_t value);
    // The shortest text that reads back as the same double; special values as "+?", "-?",
    // "?" and the empty text.
    static QString RealText(double value);
    static QString DateTimeText(const QDateTime& value);
    static QString ColourText(const QColor& value);
    static QString IdText(uint32_t objectId, const QString& idPrefix);
    static QString IdRefsText(const QVector<uint32_t>& objectIds, const QString& idPrefix);

private:
    void WriteAttributeText(uint16_t id, const QString& text);
    QString ElementNameOf(uint16_t element) const;

    QXmlStreamWriter* mWriter;
    // The element whose attributes are being written; 0xFFFF when none.
    uint16_t mCurrentElement = 0xFFFF;
};
