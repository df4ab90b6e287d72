#include "storage/VnBinInputStorage.h"

#include "base/VnException.h"
#include "storage/VnBinOutputStorage.h"
#include "storage/VnBinRecordReader.h"
#include "storage/VnBinRecordWriter.h"
#include "storage/VnObjectIdTable.h"
#include "storage/VnTagTable.h"
#include "storage/VnXmlInputStorage.h"
#include "storage/VnXmlOutputStorage.h"
#include "values/VnCode32.h"

#include "VnTestSupport.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <functional>

namespace {

enum : uint16_t {
    kRoot = 20,
    kChild = 21,
    kEmpty = 22,
    kList = 400,
    kReal = 80,
    kInteger = 81,
    kLogical = 82,
    kText = 83,
    kDouble = 84,
    kTime = 85,
    kColour = 86,
    kEnum = 87,
    kRefs = 88,
    kBytes = 89,
};

VnTagTable& Tags()
{
    static VnTagTable tags;
    static const bool filled = [] {
        tags.Insert(19, "/Shared/");
        tags.Insert(kRoot, "Root", VnTagTable::GlobalContext, 19);
        tags.Insert(kChild, "Child", VnTagTable::GlobalContext, 19);
        tags.Insert(kEmpty, "Empty", VnTagTable::GlobalContext, 19);
        const char* names[] = {"Real", "Integer", "Logical", "Text", "Double", "Time", "Colour", "Enum", "Refs", "Bytes"};
        for (uint16_t id = kReal; id <= kBytes; ++id)
            tags.Insert(id, names[id - kReal], 19);
        tags.Insert(kList, "/List/");
        tags.Insert(2, "Two", kList);
        return true;
    }();
    Q_UNUSED(filled)
    return tags;
}

const QDateTime kTimeValue(QDate(2021, 3, 4), QTime(5, 6, 7, 250), Qt::UTC);

// One part writer for both forms: required values inline in binary headers, optional ones as
// attribute records.
void WritePart(VnOutputStorage& s, double real, int32_t integer)
{
    s.StartDocument(QString(), true, false);
    s.OpenElementWithId(kRoot, 7, QStringLiteral("n"));
    s.WriteRealAttribute(kReal, real);
    s.WriteIntegerAttribute(kInteger, integer);
    s.WriteLogicalAttribute(kLogical, VnCode32::Empty);
    s.WriteStringAttribute(kText, QStringLiteral("S\u00fcd <&> \"x\""));
    s.WriteDateTimeAttribute(kTime, kTimeValue);
    s.CloseElementHeader();
    s.WriteDoubleAttribute(kDouble, real);
    s.WriteColourAttribute(kColour, QColor(1, 2, 3, 0));
    s.WriteEnumAttribute(kEnum, kList, 2);
    s.WriteIdRefsAttribute(kRefs, {1, 300, 70000}, QStringLiteral("n"));
    s.WriteBytesAttribute(kBytes, QByteArray("\x00\xff", 2));
    s.StartElement(kChild);
    s.WriteIntegerAttribute(kInteger, VnCode32::MinusInfinity);
    s.WriteRealData(real);
    s.FinishElement();
    s.WriteEmptyElement(kEmpty);
    s.FinishElement();
    s.FinishDocument();
}

QString BitsText(double x)
{
    return QString::number(VnReal::Bits(x), 16);
}

// The tokens and values a loader sees, as texts.
QStringList ReadPart(VnInputStorage& s)
{
    QStringList seen;
    for (VnInputStorage::Token token = s.CurrentToken();; token = s.ReadToken()) {
        switch (token) {
        case VnInputStorage::BeginDocument:
            seen << QStringLiteral("document");
            break;
        case VnInputStorage::BeginElement:
            seen << QStringLiteral("element %1").arg(s.CurrentElementId());
            if (s.CurrentElementId() == kRoot) {
                seen << QString::number(s.ReadIdRequired(VnInputStorage::IdAttribute))
                     << BitsText(s.ReadRealRequired(kReal)) << QString::number(s.ReadIntegerRequired(kInteger))
                     << QString::number(s.ReadLogicalRequired(kLogical)) << s.ReadStringRequired(kText)
                     << s.ReadDateTimeRequired(kTime).toUTC().toString(Qt::ISODateWithMs);
                // Inline values are found by id afterwards too.
                seen << BitsText(s.ReadDoubleAttribute(kReal, 0.0)) << BitsText(s.ReadDoubleAttribute(kDouble, 0.0))
                     << QString::number(s.ReadColourAttribute(kColour, QColor()).rgba(), 16)
                     << QString::number(s.ReadEnumAttribute(kEnum, kList, 0))
                     << QString::number(s.ReadIdRefsAttribute(kRefs).value(2))
                     << QString::fromLatin1(s.ReadBytesAttribute(kBytes, QByteArray()).toHex());
            } else if (s.CurrentElementId() == kChild) {
                seen << QString::number(s.ReadIntegerRequired(kInteger)) << BitsText(s.ReadDoubleElement())
                     << QStringLiteral("end");
            }
            break;
        case VnInputStorage::Data:
            seen << QStringLiteral("data");
            break;
        case VnInputStorage::EndElement:
            seen << QStringLiteral("end");
            break;
        case VnInputStorage::EndDocument:
            seen << QStringLiteral("end document");
            return seen;
        }
    }
}

QStringList ReadBinary(const QByteArray& bytes, QStringList* warnings = nullptr)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    VnBinRecordReader reader(&buffer);
    VnObjectIdTable objects;
    QStringList ownWarnings;
    VnBinInputStorage storage(Tags(), reader, objects, nullptr, nullptr, warnings ? *warnings : ownWarnings, 135);
    return ReadPart(storage);
}

QByteArray WriteBinary(const std::function<void(VnOutputStorage&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    VnBinRecordWriter writer(&buffer);
    VnBinOutputStorage storage(&Tags(), nullptr, &writer);
    write(storage);
    return bytes;
}

TEST(VnBinInputStorage, PartsReadBackAlikeFromBothFormsWithSpecialValuesBitExact)
{
    const struct
    {
        double real;
        int32_t integer;
    } cases[] = {
        {0.1, -100},
        {1.0 / 3.0, 0x7FFFFFFD},
        {-1.7976931348623157e308, -2147483645},
        {-1e-310, 63},  // positive ones below 2^-1026 have no inline form but zero
        {VnReal::Empty(), VnCode32::Empty},
        {VnReal::Error(), VnCode32::Error},
        {VnReal::PlusInfinity(), VnCode32::PlusInfinity},
        {VnReal::MinusInfinity(), VnCode32::MinusInfinity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(BitsText(c.real).toStdString());
        QByteArray xml;
        QXmlStreamWriter xmlWriter(&xml);
        VnXmlOutputStorage xmlStorage(&Tags(), nullptr, &xmlWriter);
        WritePart(xmlStorage, c.real, c.integer);
        QXmlStreamReader xmlReader(xml);
        VnObjectIdTable objects;
        QStringList warnings;
        VnXmlInputStorage xmlInput(Tags(), xmlReader, objects, nullptr, nullptr, warnings, 135);
        const QStringList fromXml = ReadPart(xmlInput);
        const QStringList fromBinary = ReadBinary(WriteBinary([&c](VnOutputStorage& s) { WritePart(s, c.real, c.integer); }));

        const QStringList expected{QStringLiteral("document"),
                                   QStringLiteral("element 20"),
                                   QStringLiteral("7"),
                                   BitsText(c.real),
                                   QString::number(c.integer),
                                   QString::number(VnCode32::Empty),
                                   QStringLiteral("S\u00fcd <&> \"x\""),
                                   QStringLiteral("2021-03-04T05:06:07.250Z"),
                                   BitsText(c.real),
                                   BitsText(c.real),
                                   QStringLiteral("10203"),
                                   QStringLiteral("2"),
                                   QStringLiteral("70000"),
                                   QStringLiteral("00ff"),
                                   QStringLiteral("element 21"),
                                   QString::number(VnCode32::MinusInfinity),
                                   // Element data that is empty reads as 0 in both forms.
                                   BitsText(VnReal::IsEmpty(c.real) ? 0.0 : c.real),
                                   QStringLiteral("end"),
                                   QStringLiteral("element 22"),
                                   QStringLiteral("end"),
                                   QStringLiteral("end"),
                                   QStringLiteral("end document")};
        EXPECT_EQ(fromBinary, expected);
        EXPECT_EQ(fromXml, expected);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(VnBinInputStorage, EmptyElementPartAndRecordsAfterAnEmptyElement)
{
    const QByteArray part("\x87\x66\x01\x01\x02\x01\x05\x87\x67\x00", 10);
    EXPECT_EQ(ReadBinary(part), (QStringList{QStringLiteral("document"), QStringLiteral("element 5"),
                                             QStringLiteral("end"), QStringLiteral("end document")}));
    // The double attribute after the empty child belongs to the parent.
    const QByteArray nested = WriteBinary([](VnOutputStorage& s) {
        s.StartDocument(QString(), true, false);
        s.StartElement(kChild);
        s.WriteEmptyElement(kEmpty);
        s.WriteDoubleAttribute(kDouble, 2.5);
        s.FinishElement();
        s.FinishDocument();
    });
    QByteArray data = nested;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    VnBinRecordReader reader(&buffer);
    VnObjectIdTable objects;
    QStringList warnings;
    VnBinInputStorage storage(Tags(), reader, objects, nullptr, nullptr, warnings, 135);
    ASSERT_EQ(storage.ReadToken(), VnInputStorage::BeginElement);
    EXPECT_EQ(storage.CurrentElementId(), kChild);
    EXPECT_EQ(storage.ReadToken(), VnInputStorage::BeginElement);
    EXPECT_EQ(storage.CurrentElementId(), kEmpty);
    EXPECT_EQ(storage.ReadDoubleAttribute(kDouble, 0.0), 0.0);
    EXPECT_EQ(storage.ReadToken(), VnInputStorage::EndElement);
    EXPECT_EQ(storage.ReadToken(), VnInputStorage::EndElement);
    EXPECT_EQ(storage.ReadToken(), VnInputStorage::EndDocument);
    EXPECT_EQ(storage.ReadToken(), VnInputStorage::EndDocument);
}

TEST(VnBinInputStorage, InlineValuesArePositional)
{
    const QByteArray part = WriteBinary([](VnOutputStorage& s) {
        s.StartDocument(QString(), true, false);
        s.OpenElement(kRoot);
        s.WriteInt32Attribute(kInteger, 300);
        s.WriteLogicalAttribute(kLogical, 1);
        s.CloseElementHeader();
        s.FinishElement();
        s.FinishDocument();
    });
    const auto reading = [&part](const std::function<void(VnInputStorage&)>& read) {
        QByteArray data = part;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        VnBinRecordReader reader(&buffer);
        VnObjectIdTable objects;
        QStringList warnings;
        VnBinInputStorage storage(Tags(), reader, objects, nullptr, nullptr, warnings, 135);
        if (storage.ReadToken() != VnInputStorage::BeginElement)
            return QStringLiteral("no element");
        return UserError([&] { read(storage); });
    };
    // 300 is the bytes 0x82 0x2C: read as a logical, its first byte is no logical.
    EXPECT_EQ(reading([](VnInputStorage& s) { s.ReadLogical(kLogical); }), QStringLiteral("Invalid value 130 of logical"));
    EXPECT_EQ(reading([](VnInputStorage& s) {
                  EXPECT_EQ(s.ReadInt32Required(kInteger), 300);
                  EXPECT_EQ(s.ReadBool(kLogical), true);
                  EXPECT_FALSE(s.HasInlineValues());
                  // Values read inline are found by id.
                  EXPECT_EQ(s.ReadInt32Attribute(kInteger, 0), 300);
                  s.ReadBool(kLogical);
              }),
              QStringLiteral("Unexpected end of data"));
}

struct BadHeader
{
    const char* what;
    QByteArray header;  // after the element id
    std::function<void(VnInputStorage&)> read;
    const char* message;
};

TEST(VnBinInputStorage, MalformedInlineValuesAndRecords)
{
    const BadHeader cases[] = {
        {"bool 2", QByteArray(1, 2), [](VnInputStorage& s) { s.ReadBool(kReal); }, "Invalid value 2 of bool"},
        {"text longer than the header", QByteArray("\x05" "ab", 3), [](VnInputStorage& s) { s.ReadString(kText); },
         "Unexpected end of data"},
        {"huge text count", QByteArray("\x8F\xFF\xFF\xFF\x7F" "ab", 7), [](VnInputStorage& s) { s.ReadBytes(kText); },
         "Unexpected end of data"},
        {"short date-time", QByteArray(7, 0), [](VnInputStorage& s) { s.ReadDateTime(kTime); },
         "Unexpected end of header"},
        {"truncated real", QByteArray("\x40\x09", 2), [](VnInputStorage& s) { s.ReadReal(kReal); },
         "Unexpected end of packed double"},
        {"list value beyond 16 bits", QByteArray("\x84\x80\x00", 3), [](VnInputStorage& s) { s.ReadEnum(kEnum, kList); },
         "Invalid value 65536 of list"},
    };
    for (const BadHeader& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray header = QByteArray(1, char(kRoot)) + c.header;
        QByteArray part = QByteArray("\x87\x66\x01\x01\x00", 5) + char(header.size()) + header + QByteArray("\x01\x87\x67\x00", 4);
        QBuffer buffer(&part);
        buffer.open(QIODevice::ReadOnly);
        VnBinRecordReader reader(&buffer);
        VnObjectIdTable objects;
        QStringList warnings;
        VnBinInputStorage storage(Tags(), reader, objects, nullptr, nullptr, warnings, 135);
        ASSERT_EQ(storage.ReadToken(), VnInputStorage::BeginElement);
        EXPECT_EQ(UserError([&] { c.read(storage); }), QString::fromLatin1(c.message));
    }
    // Attribute codes outside the attribute table are refused.
    QByteArray part("\x87\x66\x01\x01\x00\x01\x14\x32\x00\x01\x87\x67\x00", 13);
    EXPECT_NE(UserError([&] { ReadBinary(part); }), QStringLiteral("<no exception>"));
}

}  // namespace
