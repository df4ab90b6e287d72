#include "../VnDocumentTestSupport.h"

#include "base/VnException.h"
#include "elements/VnGuiElement.h"
#include "symbols/VnFlowSymbol.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnXmlContentHandler.h"

#include <QPolygon>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Reads one "VnFlowSymbol" element into a given flow symbol.
class FlowRoot : public VnRootDeserializer
{
public:
    FlowRoot(VnUndoManager& manager, VnFlowSymbol* flow, int readVersion = VnDeserializeContext::NewestVersion)
        : VnRootDeserializer(manager, readVersion), mFlow(flow)
    {
    }
    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override
    {
        if (tag == QLatin1String("VnFlowSymbol"))
            return mFlow;
        return VnRootDeserializer::CreateElement(tag, context, attributes);
    }

private:
    VnFlowSymbol* mFlow;
};

QString XmlOf(VnSerializable& object)
{
    QString text;
    object.ToXml(text);
    return text;
}

void ReadInto(TestDocument& fixture, VnFlowSymbol& flow, const QString& xml, int readVersion = VnDeserializeContext::NewestVersion)
{
    FlowRoot root(*fixture.document->UndoManager(), &flow, readVersion);
    ParseXmlText(&root, xml);
}

const char* const kForkNames[] = {"ShapeType", "TipLock", "ForkCl", "Orient", "Conn", "ConnPt", "ConPts", "AutPts"};
const char* const kMainNames[] = {"CenLock", "CenIdx", "TailConn", "TConnPt", "TailTipL"};
const char* const kSubNames[] = {"LockCen", "PerMain"};

void ExpectSameFork(const VnFlowSymbol::Fork& a, const VnFlowSymbol::Fork& b)
{
    for (const char* name : kForkNames)
        EXPECT_EQ(a.PropertyToString(QLatin1String(name)), b.PropertyToString(QLatin1String(name))) << name;
}

VnFlowSymbol::SubFork* MakeSubFork(double share, std::initializer_list<QPointF> points)
{
    auto* fork = new VnFlowSymbol::SubFork;
    fork->shareOfMain = share;
    fork->lockToCentre = false;
    fork->forkClass = 2;
    fork->points = QPolygonF(QVector<QPointF>(points));
    fork->automatic = QBitArray(fork->points.size(), true);
    return fork;
}

TEST(FlowSymbol, WritesAndReadsEveryField)
{
    TestDocument fixture;
    VnFlowSymbol flow(nullptr);
    {
        VnDeserializeContext context(*fixture.document->UndoManager(), VnDeserializeContext::NewestVersion);
        flow.SetProperty(QStringLiteral("LevSet"), VnDataStreamHex::ToBytes(qint32(5)), context);
        flow.SetProperty(QStringLiteral("X"), VnDataStreamHex::ToBytes(-10.5), context);
        flow.SetProperty(QStringLiteral("Y"), VnDataStreamHex::ToBytes(4.0), context);
        flow.SetProperty(QStringLiteral("Width"), VnDataStreamHex::ToBytes(30.0), context);
        flow.SetProperty(QStringLiteral("Height"), VnDataStreamHex::ToBytes(12.0), context);
    }
    VnFlowSymbol::MainFork& main = flow.Main();
    main.shapeType = 3;
    main.tipLock = true;
    main.forkClass = 1;
    main.orientation = 2;
    main.points = QPolygonF(QVector<QPointF>{{0, 0}, {10, 0}, {20, 5}});
    main.automatic = QBitArray(3);
    main.automatic.setBit(1);
    main.centreIndex = 1;
    main.centreLock = true;
    main.tailTipLock = true;
    flow.TailForks() = {MakeSubFork(0.25, {{1, 1}}), MakeSubFork(0.5, {{2, 2}, {3, 3}})};
    flow.HeadForks() = {MakeSubFork(0.75, {{4, 4}})};

    const QString xml = XmlOf(flow);
    // The main fork has no address and no children; the lists follow it, tails first.
    EXPECT_TRUE(xml.contains(QLatin1String("<MainFork ShapeType=")));
    EXPECT_TRUE(xml.contains(QLatin1String("></MainFork><TailForks><SubFork")));
    EXPECT_TRUE(xml.contains(QLatin1String("</TailForks><HeadForks><SubFork")));
    EXPECT_TRUE(xml.endsWith(QLatin1String("</SubFork></HeadForks></VnFlowSymbol>")));

    VnFlowSymbol back(nullptr);
    ReadInto(fixture, back, xml);
    for (const char* name : {"LevSet", "X", "Y", "Width", "Height"})
        EXPECT_EQ(back.PropertyToString(QLatin1String(name)), flow.PropertyToString(QLatin1String(name))) << name;
    EXPECT_EQ(back.Rect(), QRectF(-10.5, 4, 30, 12));
    ExpectSameFork(back.Main(), main);
    for (const char* name : kMainNames)
        EXPECT_EQ(back.Main().PropertyToString(QLatin1String(name)), main.PropertyToString(QLatin1String(name))) << name;
    for (auto lists : {std::make_pair(&back.TailForks(), &flow.TailForks()), std::make_pair(&back.HeadForks(), &flow.HeadForks())}) {
        ASSERT_EQ(lists.first->size(), lists.second->size());
        for (int i = 0; i < lists.first->size(); ++i) {
            ExpectSameFork(*lists.first->at(i), *lists.second->at(i));
            for (const char* name : kSubNames)
                EXPECT_EQ(lists.first->at(i)->PropertyToString(QLatin1String(name)),
                          lists.second->at(i)->PropertyToString(QLatin1String(name))) << name;
        }
    }
    EXPECT_EQ(XmlOf(back).remove(QRegularExpression(QStringLiteral(" _Addr=\"[0-9a-f]*\""))),
              QString(xml).remove(QRegularExpression(QStringLiteral(" _Addr=\"[0-9a-f]*\""))));
}

TEST(FlowSymbol, ReadingEdgeCases)
{
    const QString hexPoints = VnDataStreamHex::ToHex(QPolygonF(QVector<QPointF>{{1, 2}, {3, 4}}));
    QByteArray flags;
    {
        QDataStream stream(&flags, QIODevice::WriteOnly);
        stream << qint32(4) << qint8(1) << qint8(0) << qint8(1) << qint8(1);
    }
    const QString hexFlags = VnDataStreamHex::BytesToHex(flags);
    QByteArray oldConnector;
    {
        QDataStream stream(&oldConnector, QIODevice::WriteOnly);
        stream << qint8(1) << QPoint(7, 8) << qint32(3) << qint32(4);
    }
    TestDocument fixture;

    // More flags than points: the surplus goes.
    VnFlowSymbol surplus(nullptr);
    ReadInto(fixture, surplus,
             QStringLiteral("<VnFlowSymbol><MainFork ConPts=\"%1\" AutPts=\"%2\"></MainFork></VnFlowSymbol>").arg(hexPoints, hexFlags));
    EXPECT_EQ(surplus.Main().points.size(), 2);
    QBitArray kept(2);
    kept.setBit(0);
    EXPECT_EQ(surplus.Main().automatic, kept);

    // A "Conn" of 0 removes the connector; "ConnPt" without one is ignored.
    VnFlowSymbol removed(nullptr);
    removed.Main().connector.reset(new VnFlowSymbol::Connector);
    ReadInto(fixture, removed, QStringLiteral("<VnFlowSymbol><MainFork Conn=\"00\" ConnPt=\"%1\"></MainFork></VnFlowSymbol>")
                                   .arg(VnDataStreamHex::ToHex(QPointF(1, 1))));
    EXPECT_FALSE(removed.Main().connector);

    // Version 0: integer points and the old connector form.
    VnFlowSymbol old(nullptr);
    ReadInto(fixture, old,
             QStringLiteral("<VnFlowSymbol><MainFork ConPts=\"%1\" Conn=\"%2\"></MainFork></VnFlowSymbol>")
                 .arg(VnDataStreamHex::ToHex(QPolygon(QVector<QPoint>{QPoint(5, 6), QPoint(-1, 9)})), VnDataStreamHex::BytesToHex(oldConnector)),
             0);
    EXPECT_EQ(old.Main().points, QPolygonF(QVector<QPointF>{{5, 6}, {-1, 9}}));
    ASSERT_TRUE(old.Main().connector);
    EXPECT_EQ(old.Main().connector->point, QPointF(7, 8));
    EXPECT_EQ(old.Main().connector->storedFirst, 3u);
    EXPECT_EQ(old.Main().connector->storedElement, 4u);
    EXPECT_EQ(old.Main().connector->element, nullptr);

    // List elements take elements of any tag, one sub-fork each, with its defaults.
    VnFlowSymbol any(nullptr);
    ReadInto(fixture, any, QStringLiteral("<VnFlowSymbol><HeadForks><A></A><B PerMain=\"%1\"/></HeadForks></VnFlowSymbol>")
                               .arg(VnDataStreamHex::ToHex(0.1)));
    ASSERT_EQ(any.HeadForks().size(), 2);
    EXPECT_EQ(any.HeadForks().at(0)->shareOfMain, 0.66);
    EXPECT_TRUE(any.HeadForks().at(0)->lockToCentre);
    EXPECT_EQ(any.HeadForks().at(1)->shareOfMain, 0.1);
    EXPECT_TRUE(any.TailForks().isEmpty());
}

TEST(FlowSymbol, RefusalsRaiseTheirTexts)
{
    struct Case {
        const char* xml;
        const char* text;
    };
    const Case cases[] = {
        {"<VnFlowSymbol><Other/></VnFlowSymbol>", "VnFlowSymbol::CreateElement:Unknown Tag: Other"},
        {"<VnFlowSymbol><MainFork><X/></MainFork></VnFlowSymbol>", "VnFlowSymbol::Fork::CreateElement:Unknown Tag: X"},
        {"<VnFlowSymbol><TailForks><SubFork><Y/></SubFork></TailForks></VnFlowSymbol>",
         "VnFlowSymbol::Fork::CreateElement:Unknown Tag: Y"},
    };
    TestDocument fixture;
    for (const Case& c : cases) {
        VnFlowSymbol flow(nullptr);
        try {
            ReadInto(fixture, flow, QLatin1String(c.xml));
            ADD_FAILURE() << c.xml;
        } catch (const VnSystemException& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.text))) << e.Message().toStdString();
        }
    }
    VnFlowSymbol flow(nullptr);
    VnFlowSymbol::SubFork sub;
    EXPECT_THROW(flow.Member(QString(), QString()), VnSystemException);
    EXPECT_THROW(sub.Member(QString(), QString()), VnSystemException);
    EXPECT_THROW(sub.PropertyToString(QStringLiteral("CenIdx")), VnSystemException);
    EXPECT_THROW(sub.CastToMain(), VnSystemException);
    VnFlowSymbol::Fork::RForkCreator creator;
    VnDeserializeContext context(*fixture.document->UndoManager(), VnDeserializeContext::NewestVersion);
    std::unique_ptr<VnSerializable> made(creator.Create(QStringLiteral("SubFork"), context, nullptr));
    ASSERT_NE(dynamic_cast<VnFlowSymbol::SubFork*>(made.get()), nullptr);
    EXPECT_THROW(creator.Create(QStringLiteral("Other"), context, nullptr), VnSystemException);
}

}  // namespace
