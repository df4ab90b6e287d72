#include "units/VnExchangeRateData.h"

#include "../undo/VnUndoTestSupport.h"

#include "base/VnException.h"
#include "undo/VnDataStreamHex.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnParentCommand.h"
#include "undo/VnSetPropertyCommand.h"
#include "undo/VnXmlContentHandler.h"
#include "values/VnReal.h"

#include "VnTestSerializable.h"

#include <QDataStream>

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
