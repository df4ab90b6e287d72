#include "storage/VnXmlOutputStorage.h"

#include "base/VnException.h"
#include "storage/VnStoredValueParsing.h"
#include "storage/VnTagTable.h"
#include "values/VnCode32.h"
#include "values/VnReal.h"

#include "VnTestSupport.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// Element 20 "Chart" with attributes "Flag" (80) and "Value" (85), element 21 "Axis" based on
// "Chart"; list "/Colours/" (400) with "Red" (3).
void FillTable(VnTagTable& table)
{
    table.Insert(20, "Chart");
    table.Insert(21, "Axis", VnTagTable::GlobalContext, 20);
    table.Insert(22, "Empty");
    table.Insert(80, "Flag", 20);
    table.Insert(85, "Value", 20);
    table.Insert(400, "/Colours/");
    table.Insert(3, "Red", 400);
}

QString WrittenXml(const std::function<void(VnOutputStorage&)>& write)
{
    VnTagTable table;
    FillTable(table);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    VnXmlOutputStorage storage(&table, nullptr, &writer);
    write(storage);
    return QString::fromUtf8(bytes);
}

TEST(VnXmlOutputStorage, ElementsAndAttributesByName)
{
    EXPECT_EQ(WrittenXml([](VnOutputStorage& s) {
                  s.StartDocument(QString(), true, false);
                  s.StartElementWithId(20, 7, QStringLiteral("n"));
                  s.WriteBoolAttribute(80, true);
                  s.OpenElement(21);
                  s.WriteRealAttribute(85, 0.1);
                  s.WriteIntegerAttribute(80, VnCode32::PlusInfinity);
                  s.CloseElementHeader();
                  s.FinishElement();
                  s.OpenEmptyElement(22);
                  s.CloseEmptyElement();
                  s.WriteEmptyElement(22);
                  s.StartAttributeElement(21);
                  s.WriteEnumAttribute(85, 400, 3);
                  s.FinishAttributeElement();
                  s.WriteCharactersData(QStringLiteral("a<b"));
                  s.FinishElement();
                  s.FinishDocument();
              }),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                             "<Chart Id=\"n-7\" Flag=\"true\"><Axis Value=\"0.1\" Flag=\"+?\"/><Empty/><Empty/>"
                             "<Axis Value=\"Red\"/>a&lt;b</Chart>\n"));
    EXPECT_EQ(WrittenXml([](VnOutputStorage& s) {
                  s.StartDocument(QStringLiteral("<!DOCTYPE Chart>"), false, true);
                  s.WriteEmptyElement(22);
                  s.FinishDocument();
              }),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE Chart><Empty/>\n"));
}

TEST(VnXmlOutputStorage, DefaultsAreSkippedUnlessStored)
{
    const auto write = [](bool storeDefaults) {
        return WrittenXml([storeDefaults](VnOutputStorage& s) {
            s.SetStoreDefaults(storeDefaults);
            s.StartAttributeElement(20);
            s.WriteBoolAttribute(80, false, false);
            s.WriteUInt16Attribute(85, 4, 4);
            s.FinishAttributeElement();
            s.FinishDocument();
        });
    };
    EXPECT_EQ(write(false), QStringLiteral("<Chart/>\n"));
    EXPECT_EQ(write(true), QStringLiteral("<Chart Flag=\"false\" Value=\"4\"/>\n"));
}

TEST(VnXmlOutputStorage, ListValueWithoutNameIsRefused)
{
    QString message;
    const QString xml = WrittenXml([&message](VnOutputStorage& s) {
        s.StartElement(20);
        try {
            s.WriteEnumAttribute(85, 400, 9);
        } catch (const VnUserException& e) {
            message = e.Message();
        }
        s.WriteEnumData(400, 9);
        s.FinishElement();
    });
    EXPECT_EQ(message, QStringLiteral("Element Chart, Attribute Value, List value 9 has no text. Please report to Kelvaron."));
    EXPECT_EQ(xml, QStringLiteral("<Chart></Chart>"));
}

TEST(VnXmlOutputStorage, ValueTexts)
{
    EXPECT_EQ(VnXmlOutputStorage::LogicalText(0), QStringLiteral("false"));
    EXPECT_EQ(VnXmlOutputStorage::LogicalText(1), QStringLiteral("true"));
    EXPECT_EQ(VnXmlOutputStorage::LogicalText(VnCode32::Empty), QString());
    EXPECT_EQ(VnXmlOutputStorage::LogicalText(VnCode32::Error), QStringLiteral("?"));

    EXPECT_EQ(VnXmlOutputStorage::IntegerText(-5), QStringLiteral("-5"));
    EXPECT_EQ(VnXmlOutputStorage::IntegerText(VnCode32::MinusInfinity), QStringLiteral("-?"));
    EXPECT_EQ(VnXmlOutputStorage::IntegerText(VnCode32::PlusInfinity), QStringLiteral("+?"));
    EXPECT_EQ(VnXmlOutputStorage::IntegerText(VnCode32::Error), QStringLiteral("?"));
    EXPECT_EQ(VnXmlOutputStorage::IntegerText(VnCode32::Invalid), QStringLiteral("?"));
    EXPECT_EQ(VnXmlOutputStorage::IntegerText(VnCode32::Empty), QString());

    EXPECT_EQ(VnXmlOutputStorage::RealText(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(VnXmlOutputStorage::RealText(1234567.0), QStringLiteral("1234567"));
    EXPECT_EQ(VnXmlOutputStorage::RealText(1.0 / 3.0), QStringLiteral("0.3333333333333333"));
    EXPECT_EQ(VnXmlOutputStorage::RealText(-0.0), QStringLiteral("0"));  // as in the binary form
    EXPECT_EQ(VnXmlOutputStorage::RealText(VnReal::PlusInfinity()), QStringLiteral("+?"));
    EXPECT_EQ(VnXmlOutputStorage::RealText(VnReal::MinusInfinity()), QStringLiteral("-?"));
    EXPECT_EQ(VnXmlOutputStorage::RealText(VnReal::Empty()), QString());
    EXPECT_EQ(VnXmlOutputStorage::RealText(VnReal::Error()), QStringLiteral("?"));
    EXPECT_EQ(VnXmlOutputStorage::RealText(VnReal::FromBits(0x7FF0000000000001ull)), QStringLiteral("?"));

    EXPECT_EQ(VnXmlOutputStorage::ColourText(QColor(0x12, 0x34, 0x56, 0)), QStringLiteral("00123456"));
    EXPECT_EQ(VnXmlOutputStorage::ColourText(QColor(255, 0, 0)), QStringLiteral("ffff0000"));
    EXPECT_EQ(VnXmlOutputStorage::DateTimeText(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 250), Qt::UTC)),
              QStringLiteral("2021-03-04T05:06:07.250Z"));
    EXPECT_EQ(VnXmlOutputStorage::DateTimeText(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 250), Qt::OffsetFromUTC, 7200)),
              QStringLiteral("2021-03-04T03:06:07.250Z"));
    EXPECT_EQ(VnXmlOutputStorage::IdRefsText({1, 20}, QStringLiteral("n")), QStringLiteral("n-1 n-20"));
    EXPECT_EQ(VnOutputStorage::JoinedTexts({QStringLiteral(" a "), QStringLiteral("b")}), QStringLiteral("a b"));
}

TEST(VnXmlOutputStorage, RealTextsReadBackBitExact)
{
    // Six significant digits would lose all but the coarsest values.
    std::mt19937_64 random(7);
    for (int n = 0; n < 100000; ++n) {
        const double x = VnReal::FromBits(random());
        if (VnReal::IsSpecial(x))
            continue;
        const QString text = VnXmlOutputStorage::RealText(x);
        bool ok = false;
        const double back = QLocale::c().toDouble(text, &ok);
        ASSERT_TRUE(ok) << text.toStdString();
        ASSERT_EQ(VnReal::Bits(back), VnReal::Bits(x)) << text.toStdString();
    }
}

TEST(VnXmlOutputStorage, TextsReadBackThroughTheStoredValueParser)
{
    namespace Parse = Vn::Kernel::StoredValue;
    const auto utf8 = [](const QString& text) { return text.toUtf8(); };
    for (const uint64_t bits : {VnReal::EmptyBits, VnReal::ErrorBits, VnReal::PlusInfinityBits,
                                VnReal::MinusInfinityBits, VnReal::Bits(0.1), VnReal::Bits(1e-310),
                                VnReal::Bits(-1.7976931348623157e308), VnReal::Bits(1234567.0)}) {
        SCOPED_TRACE(bits);
        const double x = VnReal::FromBits(bits);
        EXPECT_EQ(VnReal::Bits(Parse::RealText(utf8(VnXmlOutputStorage::RealText(x)), "real")), bits);
    }
    for (const int32_t code : {0, -7, 2147483645, VnCode32::PlusInfinity, VnCode32::MinusInfinity, VnCode32::Empty,
                               VnCode32::Error}) {
        EXPECT_EQ(Parse::SpecialInt32Text(utf8(VnXmlOutputStorage::IntegerText(code)), "integer"), code);
    }
    for (const int32_t code : {0, 1, VnCode32::Empty, VnCode32::Error})
        EXPECT_EQ(Parse::LogicalText(utf8(VnXmlOutputStorage::LogicalText(code))), code);
    for (const QColor& colour : {QColor(0x12, 0x34, 0x56, 0), QColor(255, 0, 0), QColor(1, 2, 3, 128)})
        EXPECT_EQ(Parse::ColourText(utf8(VnXmlOutputStorage::ColourText(colour))), colour.rgba());
    const QDateTime time(QDate(2021, 3, 4), QTime(5, 6, 7, 250), Qt::UTC);
    EXPECT_EQ(Parse::FromStored(Parse::DateTimeText(utf8(VnXmlOutputStorage::DateTimeText(time)))), time);
    EXPECT_EQ(Parse::IdRefsText(utf8(VnXmlOutputStorage::IdRefsText({1, 20}, QStringLiteral("n")))),
              (QVector<uint32_t>{1, 20}));
}

}  // namespace
