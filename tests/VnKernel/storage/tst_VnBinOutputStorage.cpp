#include "storage/VnBinOutputStorage.h"

#include "base/VnException.h"
#include "storage/VnBinRecordWriter.h"
#include "values/VnCode32.h"
#include "values/VnReal.h"

#include "VnTestSupport.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes through a binary storage into memory and returns the bytes.
Bytes Written(const std::function<void(VnOutputStorage&)>& write, bool storeDefaults = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    VnBinRecordWriter writer(&buffer);
    VnBinOutputStorage storage(nullptr, nullptr, &writer);
    storage.SetStoreDefaults(storeDefaults);
    write(storage);
    return Bytes(bytes.begin(), bytes.end());
}

TEST(VnBinOutputStorage, DocumentAndElementRecords)
{
    EXPECT_EQ(Written([](VnOutputStorage& s) {
                  s.StartDocument(QString(), true, false);
                  s.WriteEmptyElement(5);
                  s.FinishDocument();
              }),
              (Bytes{0x87, 0x66, 0x01, 0x01, 0x02, 0x01, 0x05, 0x87, 0x67, 0x00}));
    EXPECT_EQ(Written([](VnOutputStorage& s) {
                  s.OpenElementWithId(300, 7, QStringLiteral("n"));
                  s.CloseElementHeader();
                  s.FinishElement();
              }),
              (Bytes{0x00, 0x03, 0x82, 0x2C, 0x07, 0x01}));
    // Start forms close the header at once; an empty element keeps its inline values.
    EXPECT_EQ(Written([](VnOutputStorage& s) {
                  s.StartElementWithId(12, 200, QStringLiteral("n"));
                  s.StartAttributeElement(13);
                  s.FinishAttributeElement();
                  s.OpenEmptyElement(14);
                  s.WriteIntegerData(VnCode32::PlusInfinity);
                  s.CloseEmptyElement();
                  s.FinishElement();
              }),
              (Bytes{0x00, 0x03, 0x0C, 0x81, 0x48, 0x00, 0x01, 0x0D, 0x01, 0x02, 0x02, 0x0E, 0xBE, 0x01}));
    EXPECT_TRUE(Written([](VnOutputStorage& s) {
                    s.WriteNamespace(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("xlink"));
                    s.WriteDefaultNamespace(QStringLiteral("urn:x"));
                }).empty());
}

TEST(VnBinOutputStorage, InlineAndRecordFormsOfValues)
{
    // Inside a header: positional inline forms.
    EXPECT_EQ(Written([](VnOutputStorage& s) {
                  s.OpenElement(20);
                  s.WriteBoolAttribute(80, true);
                  s.WriteLogicalAttribute(81, VnCode32::Empty);
                  s.WriteLogicalAttribute(82, VnCode32::Error);
                  s.WriteInt32Attribute(83, -100);
                  s.WriteIntegerAttribute(84, -100);
                  s.WriteRealAttribute(85, 1.0);
                  s.WriteStringAttribute(86, QStringLiteral("\u00e9"));
                  s.WriteIdRefsAttribute(87, {1, 300}, QStringLiteral("n"));
                  s.WriteStringListAttribute(88, {QStringLiteral(" a "), QStringLiteral("b")});
                  s.WriteEnumAttribute(89, 400, 3);
                  s.CloseElementHeader();
                  s.FinishElement();
              }),
              (Bytes{0x00, 0x17, 0x14, 0x01, 0xE1, 0xBF, 0xFF, 0x1C, 0xDF, 0x1C, 0x7F, 0xF1, 0x01, 0x02, 0xC3, 0xA9,
                     0x02, 0x01, 0x82, 0x2C, 0x03, 'a', ' ', 'b', 0x03, 0x01}));
    // Outside a header: attribute records with the whole forms.
    EXPECT_EQ(Written([](VnOutputStorage& s) {
                  s.WriteBoolAttribute(80, false);
                  s.WriteLogicalAttribute(81, 1);
                  s.WriteInt32Attribute(83, -100);
                  s.WriteIntegerAttribute(84, VnCode32::MinusInfinity);
                  s.WriteRealAttribute(85, VnReal::Empty());
                  s.WriteRealAttribute(85, VnReal::Error());
                  s.WriteIdRefsAttribute(87, {1, 300}, QStringLiteral("n"));
                  s.WriteColourAttribute(90, QColor(255, 0, 0));
                  s.WriteUInt64Data(0x1234);
              }),
              (Bytes{0x50, 0x00, 0x51, 0x01, 0x01, 0x53, 0x01, 0x9C, 0x54, 0x01, 0xC2, 0x55, 0x00, 0x55, 0x01, 0x80, 0x57,
                     0x03, 0x01, 0x82, 0x2C, 0x5A, 0x04, 0xFF, 0xFF, 0x00, 0x00, 0x03, 0x02, 0x12, 0x34}));
}

TEST(VnBinOutputStorage, DateTimesAreDaysAndMillisecondsInUtc)
{
    const QDateTime time(QDate(2021, 3, 4), QTime(5, 6, 7, 250), Qt::UTC);
    // 7733 days after 2000-01-01, 18367250 ms after midnight.
    const QByteArray expected("\x35\x1e\x00\x00\x12\x43\x18\x01", 8);
    EXPECT_EQ(VnBinOutputStorage::DateTimeBytes(time), expected);
    EXPECT_EQ(VnBinOutputStorage::DateTimeBytes(time.toOffsetFromUtc(3600)), expected);
}

TEST(VnBinOutputStorage, DefaultsAreSkippedOnlyOutsideHeaders)
{
    const auto writeDefaults = [](VnOutputStorage& s) {
        s.WriteBoolAttribute(80, false, false);
        s.WriteEnumAttribute(81, 400, 2, 2);
        s.WriteUInt16Attribute(82, 7, 7);
        s.OpenElement(20);
        s.WriteBoolAttribute(80, false, false);
        s.WriteUInt16Attribute(82, 7, 7);
        s.CloseElementHeader();
    };
    EXPECT_EQ(Written(writeDefaults), (Bytes{0x00, 0x03, 0x14, 0x00, 0x07}));
    EXPECT_EQ(Written(writeDefaults, true),
              (Bytes{0x50, 0x00, 0x51, 0x01, 0x02, 0x52, 0x01, 0x07, 0x00, 0x03, 0x14, 0x00, 0x07}));
    // A value unlike its default is always written.
    EXPECT_EQ(Written([](VnOutputStorage& s) { s.WriteBoolAttribute(80, true, false); }), (Bytes{0x50, 0x01, 0x01}));
}

TEST(VnBinOutputStorage, AnOpenHeaderIsClosedBeforeTheNextRecord)
{
    // Without CloseElementHeader the child's record and the end byte would land in the header.
    EXPECT_EQ(Written([](VnOutputStorage& s) {
                  s.OpenElement(10);
                  s.WriteInt32Attribute(80, 5);
                  s.StartElement(11);
                  s.FinishElement();
                  s.OpenElement(12);
                  s.FinishElement();
              }),
              (Bytes{0x00, 0x02, 0x0A, 0x05, 0x00, 0x01, 0x0B, 0x01, 0x00, 0x01, 0x0C, 0x01}));
}

TEST(VnBinOutputStorage, DeviceFailureIsAWriteError)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    VnBinRecordWriter writer(&buffer);
    VnBinOutputStorage storage(nullptr, nullptr, &writer);
    try {
        storage.StartDocument(QString(), true, false);
        FAIL() << "no error";
    } catch (const VnUserException& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Write error: "))) << e.Message().toStdString();
    }
}

TEST(VnBinOutputStorage, NestedStorageSharesTheParentsSettings)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    VnBinRecordWriter writer(&buffer);
    VnBinOutputStorage parent(nullptr, nullptr, &writer);
    EXPECT_EQ(parent.LanguageTag(), QStringLiteral("en-GB"));
    parent.SetStoreDefaults(true);
    parent.SetLanguageTag(QStringLiteral("de-CH"));
    VnBinOutputStorage nested(&parent, &writer);
    EXPECT_TRUE(nested.IsNested());
    EXPECT_FALSE(parent.IsNested());
    EXPECT_EQ(nested.Parent(), &parent);
    EXPECT_TRUE(nested.StoresDefaults());
    EXPECT_EQ(nested.LanguageTag(), QStringLiteral("de-CH"));
    EXPECT_EQ(nested.FormatExtension(), QStringLiteral("bin"));
    EXPECT_TRUE(nested.IsBinary());
    EXPECT_FALSE(nested.IsXml());
}

}  // namespace
