#include "storage/VnStoredValueParsing.h"

#include "base/VnException.h"
#include "storage/VnTagTable.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"

#include "VnStorageTestSupport.h"
#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

namespace SV = Vn::Kernel::StoredValue;

QString InvalidValue(const char* text, const char* type)
{
    return QStringLiteral("Invalid value %1 of %2").arg(QString::fromUtf8(text), QLatin1String(type));
}

uint64_t Bits(double d)
{
    return VnReal::Bits(d);
}

TEST(VnStoredValueParsing, BoolAndLogicalTexts)
{
    EXPECT_TRUE(SV::BoolText("true"));
    EXPECT_TRUE(SV::BoolText("1"));
    EXPECT_FALSE(SV::BoolText("false"));
    EXPECT_FALSE(SV::BoolText("0"));
    for (const char* bad : {"True", "", " true", "2", "yes"})
        EXPECT_EQ(UserError([&] { SV::BoolText(bad); }), InvalidValue(bad, "bool")) << bad;

    const struct
    {
        const char* text;
        int32_t value;
    } kLogicals[] = {{"false", VnLogical::False}, {"0", VnLogical::False}, {"true", VnLogical::True},
                     {"1", VnLogical::True},      {"?", VnCode32::Error},  {"", VnCode32::Empty}};
    for (const auto& c : kLogicals)
        EXPECT_EQ(SV::LogicalText(c.text), c.value) << c.text;
    EXPECT_EQ(UserError([] { SV::LogicalText("TRUE"); }), InvalidValue("TRUE", "logical"));
}

TEST(VnStoredValueParsing, BoolAndLogicalPayloads)
{
    EXPECT_FALSE(SV::BoolBinary(QByteArray()));
    EXPECT_TRUE(SV::BoolBinary(QByteArray(1, '\x01')));
    EXPECT_EQ(UserError([] { SV::BoolBinary(QByteArray(1, '\x02')); }), InvalidValue("2", "bool"));
    EXPECT_EQ(UserError([] { SV::BoolBinary(QByteArray(2, '\x00')); }), QStringLiteral("Invalid size 2 of bool"));

    EXPECT_EQ(SV::LogicalBinary(QByteArray()), VnLogical::False);
    EXPECT_EQ(SV::LogicalBinary(QByteArray(1, '\x01')), VnLogical::True);
    EXPECT_EQ(SV::LogicalBinary(QByteArray(1, '\xBF')), VnCode32::Error);
    EXPECT_EQ(SV::LogicalBinary(QByteArray(1, '\xE1')), VnCode32::Empty);
    EXPECT_EQ(UserError([] { SV::LogicalBinary(QByteArray(1, '\x05')); }), InvalidValue("5", "logical"));
    EXPECT_EQ(UserError([] { SV::LogicalBinary(QByteArray(3, '\x00')); }),
              QStringLiteral("Invalid size 3 of logical"));

    EXPECT_EQ(SV::ByteBinary(QByteArray(), "uint8"), 0);
    EXPECT_EQ(SV::ByteBinary(QByteArray(1, '\xFE'), "uint8"), 0xFE);
    EXPECT_EQ(UserError([] { SV::ByteBinary(QByteArray(2, '\x01'), "int8"); }),
              QStringLiteral("Invalid size 2 of int8"));
}

TEST(VnStoredValueParsing, IntegerTextsKeepTheirWidth)
{
    EXPECT_EQ(SV::Int8Text("300"), 44);  // parsed as 16 bits, low byte kept
    EXPECT_EQ(SV::Int8Text("-1"), -1);
    EXPECT_EQ(SV::UInt8Text("511"), 255);
    EXPECT_EQ(UserError([] { SV::Int8Text("70000"); }), InvalidValue("70000", "int8"));
    EXPECT_EQ(UserError([] { SV::UInt8Text("-1"); }), InvalidValue("-1", "uint8"));

    EXPECT_EQ(SV::Int16Text("-32768"), -32768);
    EXPECT_EQ(UserError([] { SV::Int16Text("32768"); }), InvalidValue("32768", "int16"));
    EXPECT_EQ(SV::UInt16Text("65535"), 65535);
    EXPECT_EQ(UserError([] { SV::UInt16Text("65536"); }), InvalidValue("65536", "uint16"));
    EXPECT_EQ(SV::Int32Text("-2147483648"), INT32_MIN);
    EXPECT_EQ(UserError([] { SV::Int32Text("2147483648"); }), InvalidValue("2147483648", "int32"));
    EXPECT_EQ(SV::UInt32Text("4294967295"), UINT32_MAX);
    EXPECT_EQ(UserError([] { SV::UInt32Text("4294967296"); }), InvalidValue("4294967296", "uint32"));
    EXPECT_EQ(SV::Int64Text("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(SV::UInt64Text("18446744073709551615"), UINT64_MAX);
    // Unsigned 64-bit values are worded as int64.
    EXPECT_EQ(UserError([] { SV::UInt64Text("x"); }), InvalidValue("x", "int64"));
    EXPECT_EQ(UserError([] { SV::Int32Text("12abc"); }), InvalidValue("12abc", "int32"));
    EXPECT_EQ(UserError([] { SV::Int32Text("0x10"); }), InvalidValue("0x10", "int32"));
}

TEST(VnStoredValueParsing, IdTexts)
{
    EXPECT_EQ(SV::IdText("n-17"), 17u);
    EXPECT_EQ(SV::IdText("obj-4294967295"), UINT32_MAX);
    for (const char* bad : {"17", "n-", "a-b-5", "n-4294967296", "n--1"})
        EXPECT_EQ(UserError([&] { SV::IdText(bad); }), InvalidValue(bad, "Id")) << bad;
    // Element data may carry the number alone.
    EXPECT_EQ(SV::IdDataText("17"), 17u);
    EXPECT_EQ(SV::IdDataText("sym-18"), 18u);
    EXPECT_EQ(UserError([] { SV::IdDataText("sym"); }), InvalidValue("sym", "id"));

    EXPECT_EQ(SV::IdRefsText("n-1 n-2"), (QVector<uint32_t>{1, 2}));
    EXPECT_EQ(SV::IdRefsText("x-7"), (QVector<uint32_t>{7}));
    // The writer writes an empty list as the empty text.
    EXPECT_TRUE(SV::IdRefsText("").isEmpty());
    for (const char* bad : {"n-1  n-2", " n-1", "n-1 ", "n-1 2", "n-1 n-x"})
        EXPECT_EQ(UserError([&] { SV::IdRefsText(bad); }), InvalidValue(bad, "IDREFS")) << bad;
}

TEST(VnStoredValueParsing, SpecialIntegerTexts)
{
    const struct
    {
        const char* text;
        int32_t value;
    } kCases[] = {{"42", 42},
                  {"-7", -7},
                  {"", VnCode32::Empty},
                  {"-?", VnCode32::MinusInfinity},
                  {"-INF", VnCode32::MinusInfinity},
                  {"+?", VnCode32::PlusInfinity},
                  {"INF", VnCode32::PlusInfinity},
                  {"+INF", VnCode32::PlusInfinity},
                  {"?", VnCode32::Error},
                  {"NaN", VnCode32::Error}};
    for (const auto& c : kCases) {
        EXPECT_EQ(SV::SpecialInt32Text(c.text, "integer"), c.value) << c.text;
        EXPECT_EQ(SV::SpecialInt32Text(c.text, "enum"), c.value) << c.text;
    }
    EXPECT_EQ(SV::SpecialInt32Text("+INF", "integer"), 0x7FFFFFFE);
    EXPECT_EQ(SV::SpecialInt32Text("", "integer"), int32_t(0x80000001u));
    EXPECT_EQ(UserError([] { SV::SpecialInt32Text("abc", "integer"); }), InvalidValue("abc", "integer"));
    EXPECT_EQ(UserError([] { SV::SpecialInt32Text("inf", "enum"); }), InvalidValue("inf", "enum"));
}

TEST(VnStoredValueParsing, RealTextsKeepSpecialBits)
{
    const struct
    {
        const char* text;
        uint64_t bits;
    } kCases[] = {{"", VnReal::EmptyBits},
                  {"?", VnReal::ErrorBits},
                  {"NaN", VnReal::ErrorBits},
                  {"-?", VnReal::MinusInfinityBits},
                  {"-INF", VnReal::MinusInfinityBits},
                  {"+?", VnReal::PlusInfinityBits},
                  {"INF", VnReal::PlusInfinityBits},
                  {"+INF", VnReal::PlusInfinityBits},
                  {"0.1", Bits(0.1)},
                  {"-1.5e-3", Bits(-1.5e-3)},
                  {"1.23457e+06", Bits(1.23457e+06)}};
    for (const auto& c : kCases) {
        EXPECT_EQ(Bits(SV::RealText(c.text, "real")), c.bits) << c.text;
        if (*c.text) {
            EXPECT_EQ(Bits(SV::DoubleDataText(c.text)), c.bits) << c.text;
        }
    }
    // Only the texts above stand for special values; Qt's own spellings do not.
    for (const char* bad : {"nan", "inf", "-inf", "1e999", "1,5", "abc"})
        EXPECT_EQ(UserError([&] { SV::RealText(bad, "double"); }), InvalidValue(bad, "double")) << bad;
    EXPECT_EQ(UserError([] { SV::DoubleDataText(""); }), InvalidValue("", "double"));
}

TEST(VnStoredValueParsing, ListNamesComeFromTheListContext)
{
    VnTagTable tags;
    tags.Insert(6500, "/Orientation/");
    tags.Insert(1, "Horizontal", 6500);
    tags.Insert(2, "Vertical", 6500);
    EXPECT_EQ(SV::ListText("Vertical", tags, 6500), 2);
    EXPECT_EQ(UserError([&] { SV::ListText("vertical", tags, 6500); }), InvalidValue("vertical", "list"));
    // A name outside Latin-1 matches nothing, not even its '?'-replaced form.
    tags.Insert(3, "V?", 6500);
    EXPECT_EQ(UserError([&] { SV::ListText("V\xe2\x82\xac", tags, 6500); }),
              QStringLiteral("Invalid value V\u20ac of list"));
}

TEST(VnStoredValueParsing, ColourTexts)
{
    EXPECT_EQ(SV::ColourText("ff0000"), 0xFFFF0000u);
    EXPECT_EQ(SV::ColourText("80ff0000"), 0x80FF0000u);
    EXPECT_EQ(SV::ColourText("00ABCDEF"), 0x00ABCDEFu);
    for (const char* bad : {"fff", "ff00000", "0xff0000", "+fff000", "gg0000", " ff0000", ""})
        EXPECT_EQ(UserError([&] { SV::ColourText(bad); }), InvalidValue(bad, "Colour")) << bad;
}

TEST(VnStoredValueParsing, DateTimeTexts)
{
    const SV::DateTime utc = SV::DateTimeText("2021-03-04T05:06:07.250Z");
    EXPECT_EQ(SV::FromStored(utc).toUTC(), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 250), Qt::UTC));
    EXPECT_EQ(utc.days, QDate(2000, 1, 1).daysTo(QDate(2021, 3, 4)));
    EXPECT_EQ(utc.milliseconds, ((5 * 60 + 6) * 60 + 7) * 1000 + 250);
    // Without the Z the clock time is local.
    const SV::DateTime local = SV::DateTimeText("2021-03-04T05:06:07.250");
    EXPECT_EQ(SV::FromStored(local), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 250), Qt::LocalTime));
    // Minutes may run past the hour and into the next day.
    EXPECT_EQ(SV::FromStored(SV::DateTimeText("2021-03-04T23:90:00Z")).toUTC(),
              QDateTime(QDate(2021, 3, 5), QTime(0, 30), Qt::UTC));
    EXPECT_EQ(SV::DateTimeText("1999-12-31T00:00:00Z").days, -1);

    for (const char* bad : {"2021-03-04", "2021-03-04T05:06", "2021-03T05:06:07Z", "2021-13-04T05:06:07Z",
                            "2021-02-30T05:06:07Z", "2021-03-04T24:00:00Z", "2021-03-04T05:-1:00Z",
                            "2021-03-04T05:06:60Z", "2021-03-04T05:06:-1Z", "2021-03-04T05:06:infZ",
                            "2021-03-04T05:06:nanZ", "2021-03-04T05:06:1e300Z", "9999999-03-04T05:06:07Z",
                            "x-03-04T05:06:07Z", "2021-03-04T05:06:07ZT"})
        EXPECT_EQ(UserError([&] { SV::DateTimeText(bad); }), InvalidValue(bad, "DateTime")) << bad;
}

TEST(VnStoredValueParsing, DateTimePayloads)
{
    const char bytes[8] = {0x05, 0x00, 0x00, 0x00, char(0xE8), 0x03, 0x00, 0x00};
    const SV::DateTime stored = SV::DateTimeBinary(QByteArray(bytes, 8));
    EXPECT_EQ(stored.days, 5);
    EXPECT_EQ(stored.milliseconds, 1000);
    EXPECT_EQ(SV::FromStored(stored).toUTC(), QDateTime(QDate(2000, 1, 6), QTime(0, 0, 1), Qt::UTC));
    const char negative[8] = {char(0xFF), char(0xFF), char(0xFF), char(0xFF), 0, 0, 0, 0};
    EXPECT_EQ(SV::DateTimeBinary(QByteArray(negative, 8)).days, -1);
    EXPECT_EQ(UserError([] { SV::DateTimeBinary(QByteArray(7, '\0')); }),
              QStringLiteral("Invalid size 7 of DateTime"));
    EXPECT_EQ(UserError([] { SV::DateTimeBinary(QByteArray()); }), QStringLiteral("Invalid size 0 of DateTime"));
}

TEST(VnStoredValueParsing, PackedPayloads)
{
    EXPECT_EQ(SV::Int32Binary(QByteArray()), 0);
    EXPECT_EQ(SV::Int16Binary(ByteString({0xFF, 0x7F})), -129);
    EXPECT_EQ(SV::UInt32Binary(ByteString({0x80, 0xFF, 0x00, 0x00})), 0x80FF0000u);
    EXPECT_EQ(SV::Int64Binary(ByteString({0xFF, 0xFF, 0x7F, 0xFF, 0xFF})), -0x800001);
    EXPECT_EQ(SV::UInt64Binary(ByteString({0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})), 1ull << 56);
    EXPECT_EQ(SV::SpecialInt32Binary(ByteString({0x7F})), VnCode32::Error);
    EXPECT_EQ(SV::SpecialInt32Binary(ByteString({0xC2})), VnCode32::MinusInfinity);
    EXPECT_EQ(Bits(SV::DoubleBinary(QByteArray())), VnReal::EmptyBits);
    EXPECT_EQ(Bits(SV::DoubleBinary(ByteString({0x80}))), VnReal::ErrorBits);
    EXPECT_EQ(Bits(SV::DoubleBinary(ByteString({0x99, 0xB9, 0x3F}))), Bits(0.1));
    EXPECT_EQ(SV::IdRefsBinary(ByteString({0x01, 0x81, 0x00})), (QVector<uint32_t>{1, 128}));
    EXPECT_TRUE(SV::IdRefsBinary(QByteArray()).isEmpty());
    EXPECT_EQ(UserError([] { SV::Int32Binary(QByteArray(5, '\1')); }), QStringLiteral("Invalid size 5 of packed int32"));
    EXPECT_EQ(UserError([] { SV::IdRefsBinary(ByteString({0x01, 0x81})); }),
              QStringLiteral("Unexpected end of packed uint32"));
}

TEST(VnStoredValueParsing, Base64Bytes)
{
    EXPECT_EQ(SV::BytesText("AAEC/w=="), QByteArray("\x00\x01\x02\xff", 4));
    EXPECT_TRUE(SV::BytesText("").isEmpty());
}

}  // namespace
