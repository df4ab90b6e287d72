#include "units/VnExchangeRateData.h"

#include "../undo/VnUndoTestSupport.h"
#include "VnExchangeRateTestSupport.h"

#include "base/VnException.h"
#include "storage/VnBinInputStorage.h"
#include "storage/VnBinOutputStorage.h"
#include "storage/VnBinRecordReader.h"
#include "storage/VnBinRecordWriter.h"
#include "storage/VnObjectIdTable.h"
#include "storage/VnTagTable.h"
#include "storage/VnXmlInputStorage.h"
#include "storage/VnXmlOutputStorage.h"
#include "undo/VnDataStreamHex.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnParentCommand.h"
#include "undo/VnSetPropertyCommand.h"
#include "undo/VnXmlContentHandler.h"
#include "values/VnCalendarMath.h"
#include "values/VnReal.h"

#include "VnTestSerializable.h"
#include "VnTestSupport.h"

#include <QBuffer>
#include <QDataStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Reads a "VnExchangeRateData" element into a given object, as the document does.
class ExchangeRateRoot : public VnRootDeserializer
{
public:
    ExchangeRateRoot(VnUndoManager& manager, VnExchangeRateData* data)
        : VnRootDeserializer(manager, VnDeserializeContext::NewestVersion), mData(data)
    {
    }
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override
    {
        if (tag == QLatin1String("VnExchangeRateData"))
            return mData;
        return VnRootDeserializer::CreateElement(tag, context, attributes);
    }

private:
    VnExchangeRateData* mData;
};

class ExchangeRateDataTest : public ::testing::Test
{
protected:
    ExchangeRateDataTest() : manager(&owner) {}

    void Read(VnExchangeRateData& data, const QString& xml)
    {
        ExchangeRateRoot root(manager, &data);
        ParseXmlText(&root, xml);
    }

    static void ExpectSame(const VnExchangeRateData& a, const VnExchangeRateData& b)
    {
        EXPECT_EQ(a.Aggregation, b.Aggregation);
        EXPECT_EQ(a.Averaging, b.Averaging);
        EXPECT_EQ(a.UseMostCurrent, b.UseMostCurrent);
        EXPECT_EQ(VnReal::Bits(a.Date), VnReal::Bits(b.Date));
        EXPECT_EQ(a.Generation, b.Generation);
        EXPECT_EQ(a.Trends.keys(), b.Trends.keys());
        for (const QString& key : a.Trends.keys())
            EXPECT_EQ(VnReal::Bits(a.Trends.value(key)), VnReal::Bits(b.Trends.value(key))) << key.toStdString();
    }

    LoggingOwner owner;
    VnUndoManager manager;
};

TEST_F(ExchangeRateDataTest, NewDataHasTheDefaultsAndWritesAllSixAttributesInOrder)
{
    VnExchangeRateData data;
    EXPECT_EQ(data.Aggregation, 3);
    EXPECT_EQ(data.Averaging, 2);
    EXPECT_TRUE(data.UseMostCurrent);
    EXPECT_TRUE(VnReal::IsEmpty(data.Date));
    EXPECT_EQ(data.Generation, 0);
    EXPECT_TRUE(data.Trends.isEmpty());
    EXPECT_EQ(XmlOf(data), QStringLiteral("<VnExchangeRateData Aggr=\"00000003\" Avg=\"00000002\" CurD=\"01\" "
                                          "Date=\"7ff8000000000000\" Gen=\"00000000\" TTail=\"00000000\"/>"));
}

TEST_F(ExchangeRateDataTest, EveryValueRoundTripsThroughTheElement)
{
    VnExchangeRateData data;
    data.Aggregation = 0;
    data.Averaging = 4;
    data.UseMostCurrent = false;
    data.Date = 1584230400.0;
    data.Generation = 1;
    data.Trends = {{QStringLiteral("USD"), 0.0125}, {QStringLiteral("CHF"), -0.5},
                   {QStringLiteral("Zł\u20ac"), VnReal::Empty().value}};
    const QString xml = XmlOf(data);

    VnExchangeRateData read;
    Read(read, xml);
    ExpectSame(read, data);
    EXPECT_EQ(XmlOf(read), xml);

    // Reading replaces an existing map and leaves unnamed values alone.
    read.Trends.insert(QStringLiteral("GBP"), 1.0);
    read.Aggregation = 1;
    Read(read, QStringLiteral("<VnExchangeRateData TTail=\"%1\"/>").arg(data.PropertyToString(QStringLiteral("TTail"))));
    EXPECT_EQ(read.Trends.keys(), data.Trends.keys());
    EXPECT_EQ(read.Aggregation, 1);
}

TEST_F(ExchangeRateDataTest, AnElementWithoutAttributesLeavesTheDefaults)
{
    VnExchangeRateData read;
    Read(read, QStringLiteral("<VnExchangeRateData/>"));
    ExpectSame(read, VnExchangeRateData());
}

TEST_F(ExchangeRateDataTest, TrendTailsUseTheDataStreamFormOfAMap)
{
    const QMap<QString, double> trends{{QStringLiteral("AUD"), 1.0}, {QStringLiteral("EUR"), 2.0}};
    // A count, then the pairs from the last key to the first.
    QByteArray expected;
    {
        QDataStream stream(&expected, QIODevice::WriteOnly);
        stream << quint32(2) << QStringLiteral("EUR") << 2.0 << QStringLiteral("AUD") << 1.0;
    }
    EXPECT_EQ(VnExchangeRateData::TrendBytes(trends), expected);
    EXPECT_EQ(VnExchangeRateData::TrendsFromBytes(expected), trends);

    // Damaged streams leave the map empty rather than half read.
    QByteArray overCounted = expected;
    overCounted[3] = 3;
    const QByteArray cases[] = {expected.left(expected.size() - 1), expected.left(2), overCounted,
                                QByteArray::fromHex("ffffffff")};
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_TRUE(VnExchangeRateData::TrendsFromBytes(bytes).isEmpty());
    }
    VnExchangeRateData data;
    data.Trends = trends;
    const QString damaged = VnDataStreamHex::BytesToHex(expected.left(expected.size() - 3));
    Read(data, QStringLiteral("<VnExchangeRateData TTail=\"%1\"/>").arg(damaged));
    EXPECT_TRUE(data.Trends.isEmpty());
}

TEST_F(ExchangeRateDataTest, SetPropertyCommandChangesAndRestoresTheSettings)
{
    VnExchangeRateData data;
    data.Trends.insert(QStringLiteral("USD"), 0.5);
    const QString before = XmlOf(data);
    const QString xml = QStringLiteral("<_SetProp Aggr=\"%1\" CurD=\"%2\" Date=\"%3\" TTail=\"%4\"/>")
                            .arg(VnDataStreamHex::ToHex(qint32(1)), VnDataStreamHex::ToHex(false),
                                 VnDataStreamHex::ToHex(86400.0),
                                 VnDataStreamHex::BytesToHex(VnExchangeRateData::TrendBytes({{QStringLiteral("JPY"), 3.0}})));
    VnSetPropertyCommand command(false, &data, xml);
    auto* transaction = new VnDoTransaction(manager, new VnParentCommand(QStringLiteral("Currencies"), &owner), false);
    EXPECT_TRUE(transaction->Do(command));
    transaction->Finish();
    EXPECT_EQ(data.Aggregation, 1);
    EXPECT_FALSE(data.UseMostCurrent);
    EXPECT_EQ(data.Date, 86400.0);
    EXPECT_EQ(data.Trends.keys(), QStringList({QStringLiteral("JPY")}));
    const QString after = XmlOf(data);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(XmlOf(data), before);
    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(XmlOf(data), after);
}

TEST_F(ExchangeRateDataTest, OtherNamesRaiseTheProtocolErrors)
{
    VnExchangeRateData data;
    QString message;
    try {
        Read(data, QStringLiteral("<VnExchangeRateData Rate=\"00\"/>"));
    } catch (const VnSystemException& e) {
        message = e.Message();
    }
    EXPECT_TRUE(message.contains(QStringLiteral("SetProperty(Rate) - Unknown property"))) << message.toStdString();
    EXPECT_THROW(data.PropertyToString(QStringLiteral("Rate")), VnSystemException);
    EXPECT_THROW(Read(data, QStringLiteral("<VnExchangeRateData><Trend/></VnExchangeRateData>")), VnSystemException);
    // A value too short for its type is a damaged file.
    EXPECT_THROW(Read(data, QStringLiteral("<VnExchangeRateData Gen=\"0001\"/>")), VnUserException);
}

}  // namespace

namespace {

QByteArray ViewXml(const VnExchangeRateData& data, bool storeDefaults = false)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    VnXmlOutputStorage storage(&ExchangeRateViewTags(), nullptr, &writer);
    storage.SetStoreDefaults(storeDefaults);
    WriteExchangeRateView(storage, data);
    return xml;
}

QByteArray ViewBinary(const VnExchangeRateData& data)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    VnBinRecordWriter writer(&buffer);
    VnBinOutputStorage storage(&ExchangeRateViewTags(), nullptr, &writer);
    WriteExchangeRateView(storage, data);
    return buffer.data();
}

// Reads a view part as the view loader does: the settings element into data; the tokens seen
// around it, so that a loader that reads too far or too little shows.
QStringList LoadView(VnInputStorage& storage, VnExchangeRateData& data)
{
    QStringList seen;
    for (VnInputStorage::Token token = storage.CurrentToken(); token != VnInputStorage::EndDocument;
         token = storage.ReadToken()) {
        if (token == VnInputStorage::BeginElement && storage.CurrentElementId() == VnExchangeRateData::SettingsElementId) {
            data.Load(storage);
            seen << QStringLiteral("settings");
        } else if (token == VnInputStorage::BeginElement) {
            seen << QStringLiteral("begin %1").arg(storage.CurrentElementId());
        } else if (token == VnInputStorage::EndElement) {
            seen << QStringLiteral("end");
        }
    }
    return seen;
}

QStringList LoadXml(const QByteArray& xml, VnExchangeRateData& data, QStringList& warnings)
{
    QXmlStreamReader reader(xml);
    VnObjectIdTable objects;
    VnXmlInputStorage storage(ExchangeRateViewTags(), reader, objects, nullptr, nullptr, warnings, 135);
    return LoadView(storage, data);
}

QStringList LoadBinary(const QByteArray& bytes, VnExchangeRateData& data, QStringList& warnings)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    VnBinRecordReader reader(&buffer);
    VnObjectIdTable objects;
    VnBinInputStorage storage(ExchangeRateViewTags(), reader, objects, nullptr, nullptr, warnings, 135);
    return LoadView(storage, data);
}

TEST(ExchangeRateSettingsStorage, SettingsRoundTripThroughBothForms)
{
    VnExchangeRateData data;
    data.Aggregation = 1;
    data.Averaging = 4;
    data.UseMostCurrent = false;
    data.Date = VnCalendarMath::MakeTime(QDateTime(QDate(2020, 3, 15), QTime(14, 30)));
    data.Generation = 1;
    data.Trends = {{QStringLiteral("USD"), 0.0125}, {QStringLiteral("CHF"), 0.0}, {QStringLiteral("GBP"), -2.5},
                   {QStringLiteral("JPY"), VnReal::Empty().value}};
    QStringList xmlWarnings;
    QStringList binaryWarnings;
    VnExchangeRateData fromXml;
    VnExchangeRateData fromBinary;
    const QStringList viewTokens{QStringLiteral("begin 6000"), QStringLiteral("settings"), QStringLiteral("end")};
    EXPECT_EQ(LoadXml(ViewXml(data), fromXml, xmlWarnings), viewTokens);
    EXPECT_EQ(LoadBinary(ViewBinary(data), fromBinary, binaryWarnings), viewTokens);
    EXPECT_TRUE(xmlWarnings.isEmpty()) << xmlWarnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(binaryWarnings.isEmpty()) << binaryWarnings.join(QLatin1Char('\n')).toStdString();

    VnExchangeRateData expected;
    expected.Aggregation = 1;
    expected.Averaging = 4;
    expected.UseMostCurrent = false;
    expected.Date = VnCalendarMath::MakeTime(QDate(2020, 3, 15));  // the day at midnight
    expected.Generation = 1;
    // A tail of 0 is not stored; the empty real is.
    expected.Trends = {{QStringLiteral("USD"), 0.0125}, {QStringLiteral("GBP"), -2.5},
                       {QStringLiteral("JPY"), VnReal::Empty().value}};
    for (const VnExchangeRateData* read : {&fromXml, &fromBinary}) {
        SCOPED_TRACE(read == &fromXml ? "xml" : "binary");
        EXPECT_EQ(XmlOf(*const_cast<VnExchangeRateData*>(read)), XmlOf(expected));
    }
}

TEST(ExchangeRateSettingsStorage, DefaultsAreLeftOutAndReadingWithoutTheElementKeepsThem)
{
    VnExchangeRateData defaults;
    EXPECT_FALSE(ViewXml(defaults).contains("ExchangeRateSettings"));
    EXPECT_FALSE(ViewXml(defaults, true).contains("ExchangeRateSettings"));
    QStringList binaryWarnings;
    VnExchangeRateData fromBinary;
    EXPECT_EQ(LoadBinary(ViewBinary(defaults), fromBinary, binaryWarnings),
              QStringList({QStringLiteral("begin 6000"), QStringLiteral("end")}));

    // One changed value: only it is written, unless defaults are stored.
    VnExchangeRateData changed;
    changed.Generation = 1;
    const QByteArray lean = ViewXml(changed);
    EXPECT_TRUE(lean.contains("<ExchangeRateSettings Dimension=\"Series\"/>")) << lean.toStdString();
    const QByteArray full = ViewXml(changed, true);
    for (const char* name : {"AggregationMethod=\"AverageValue\"", "AveragingTime=\"Month\"", "UseCurrentDate=",
                             "Dimension=\"Series\""})
        EXPECT_TRUE(full.contains(name)) << name;
    EXPECT_FALSE(full.contains(" Date=\"")) << "an empty date is never written";

    VnExchangeRateData read;
    read.Generation = 1;
    QStringList warnings;
    LoadXml(ViewXml(defaults), read, warnings);
    EXPECT_EQ(read.Generation, 1);  // nothing read, nothing changed
}

TEST(ExchangeRateSettingsStorage, ReadingChecksRangesAndWarnsAboutStrangers)
{
    const QByteArray head = "<View><ExchangeRateSettings ";
    struct Case {
        QByteArray element;
        const char* error;
    };
    const Case refused[] = {
        {"AveragingTime=\"5\"/>", "5"},
        {"AggregationMethod=\"4\"/>", "4"},
        {"Dimension=\"2\"/>", "2"},
        {"><Trend>1</Trend></ExchangeRateSettings>", "CurrencyCode"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.element.toStdString());
        VnExchangeRateData data;
        QStringList warnings;
        const QString error = UserError([&] { LoadXml(head + c.element + "</View>", data, warnings); });
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
    }

    VnExchangeRateData data;
    QStringList warnings;
    const QStringList tokens = LoadXml(head + "Rate=\"1\" AveragingTime=\"Week\">text<Other><Trend/></Other>"
                                              "<Trend CurrencyCode=\"USD\">1.5</Trend>"
                                              "<Trend CurrencyCode=\"USD\">2.5<Other/></Trend>"
                                              "<Trend CurrencyCode=\"EUR\"> </Trend>"
                                              "</ExchangeRateSettings><After/></View>",
                                       data, warnings);
    EXPECT_EQ(tokens, QStringList({QStringLiteral("begin 6000"), QStringLiteral("settings"), QStringLiteral("end")}))
        << "reading stops at the end of the settings element";
    EXPECT_EQ(data.Averaging, 1);
    EXPECT_EQ(data.Trends.value(QStringLiteral("USD")), 2.5);  // the later one
    EXPECT_TRUE(VnReal::IsEmpty(data.Trends.value(QStringLiteral("EUR"))));
    // The last is the storage's own: "After" is no name of the vocabulary.
    EXPECT_EQ(warnings, QStringList({QStringLiteral("Unexpected attribute Rate for element ExchangeRateSettings"),
                                     QStringLiteral("Unexpected data for element ExchangeRateSettings"),
                                     QStringLiteral("Unexpected element Other"), QStringLiteral("Unexpected element Other"),
                                     QStringLiteral("Unexpected element After")}));
}

}  // namespace
