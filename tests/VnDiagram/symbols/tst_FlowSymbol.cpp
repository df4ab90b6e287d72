#include "../VnDocumentTestSupport.h"

#include "base/VnException.h"
#include "elements/VnGuiElement.h"
#include "model/VnVariableDefinition.h"
#include "symbols/VnFlowSymbol.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnTransaction.h"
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
    // Only the objects of this pass are known.
    VnSerializable* MapAddress(quint64 key) override { return known.value(key); }

    QHash<quint64, VnSerializable*> known;

private:
    VnFlowSymbol* mFlow;
};

// An element that offers a fixed anchor point to flow ends.
class AnchorElement : public VnGuiElement
{
public:
    explicit AnchorElement(const QPointF& anchor) : mAnchor(anchor) {}
    QPointF AnchorPoint(const QPointF&) const override { return mAnchor; }

private:
    QPointF mAnchor;
};

VnFlowSymbol::Connector* MakeConnector(VnSerializable* first, VnGuiElement* element)
{
    auto* connector = new VnFlowSymbol::Connector;
    connector->point = QPointF(1.5, -2);
    connector->first = first;
    connector->element = element;
    return connector;
}

void RunAction(VnDocument& document, VnUndoUnit& command)
{
    VnDoTransaction::CurrentOrOwn transaction(document.Model(), QStringLiteral("Action"));
    transaction.DoOrThrow(command);
}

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

    // Counts beyond the stored flags and cut connectors are damage, not huge or made-up values.
    QByteArray hugeCount;
    {
        QDataStream stream(&hugeCount, QIODevice::WriteOnly);
        stream << qint32(0x7fffffff) << qint8(1);
    }
    const QString damaged[] = {QStringLiteral("AutPts=\"%1\"").arg(VnDataStreamHex::BytesToHex(hugeCount)),
                               QStringLiteral("AutPts=\"ffffffff\""), QStringLiteral("Conn=\"01\""),
                               QStringLiteral("Conn=\"\"")};
    for (const QString& attribute : damaged) {
        VnFlowSymbol flow(nullptr);
        EXPECT_THROW(ReadInto(fixture, flow, QStringLiteral("<VnFlowSymbol><MainFork %1></MainFork></VnFlowSymbol>").arg(attribute)),
                     VnUserException)
            << attribute.toStdString();
        EXPECT_TRUE(flow.Main().automatic.isEmpty());
        EXPECT_FALSE(flow.Main().connector);
    }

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

TEST(FlowSymbol, ConnectorsResolveThroughTheReadingPassAndAttach)
{
    TestDocument fixture;
    const bool addresses = VnDocument::SetAddressReferences(true);
    const auto form = VnSerializable::SetAddressForm(VnSerializable::AddressKeys);
    AnchorElement head(QPointF(100, 0));
    AnchorElement tail(QPointF(-100, 0));
    AnchorElement gone{QPointF()};
    VnFlowSymbol flow(nullptr);
    VnFlowSymbol::MainFork& main = flow.Main();
    main.points = QPolygonF(QVector<QPointF>{{0, 0}, {5, 0}, {10, 0}});
    main.connector.reset(MakeConnector(&head, &head));
    main.tailConnector.reset(MakeConnector(&tail, &tail));
    flow.HeadForks() = {MakeSubFork(0.5, {{1, 1}}), MakeSubFork(0.5, {{2, 2}})};
    flow.HeadForks().at(0)->connector.reset(MakeConnector(&head, &head));
    flow.HeadForks().at(1)->connector.reset(MakeConnector(&gone, &gone));
    flow.HeadForks().at(1)->tipLock = true;
    const QString xml = XmlOf(flow);

    VnFlowSymbol back(nullptr);
    FlowRoot root(*fixture.document->UndoManager(), &back);
    for (VnSerializable* object : {static_cast<VnSerializable*>(&head), static_cast<VnSerializable*>(&tail)})
        root.known.insert(VnSerializable::AddressKey(*object), object);
    ParseXmlText(&root, xml);
    // Read connectors hold keys only.
    ASSERT_TRUE(back.Main().connector);
    EXPECT_EQ(back.Main().connector->element, nullptr);
    EXPECT_EQ(back.Main().connector->point, QPointF(1.5, -2));
    back.ResolveForks(root.Context());
    ASSERT_TRUE(back.Main().connector && back.Main().tailConnector);
    EXPECT_EQ(back.Main().connector->element, &head);
    EXPECT_EQ(back.Main().tailConnector->first, &tail);
    // The sub-fork on an element outside the pass goes with its connector.
    ASSERT_EQ(back.HeadForks().size(), 1);
    EXPECT_EQ(back.HeadForks().at(0)->connector->element, &head);

    back.AttachForks();
    EXPECT_EQ(back.Main().points, QPolygonF(QVector<QPointF>{{-100, 0}, {5, 0}, {100, 0}}));
    EXPECT_TRUE(head.HasConnector(back.Main().connector.get()));
    EXPECT_TRUE(tail.HasConnector(back.Main().tailConnector.get()));
    EXPECT_TRUE(head.HasConnector(back.HeadForks().at(0)->connector.get()));

    // In the index form, with no object table, nothing resolves.
    VnDocument::SetAddressReferences(false);
    VnFlowSymbol unresolved(nullptr);
    unresolved.Main().tipLock = true;
    unresolved.Main().tailTipLock = true;
    unresolved.Main().connector.reset(MakeConnector(nullptr, nullptr));
    unresolved.Main().connector->storedFirst = 1;
    unresolved.Main().connector->storedElement = 2;
    unresolved.Main().tailConnector.reset(MakeConnector(nullptr, nullptr));
    unresolved.ResolveForks(root.Context());
    EXPECT_FALSE(unresolved.Main().connector || unresolved.Main().tailConnector);
    EXPECT_FALSE(unresolved.Main().tipLock || unresolved.Main().tailTipLock);
    VnSerializable::SetAddressForm(form);
    VnDocument::SetAddressReferences(addresses);
}

TEST(FlowSymbol, PointCommandsKeepCentreAndFlagsAndUndo)
{
    TestDocument fixture;
    VnUndoManager* manager = fixture.document->UndoManager();
    VnFlowSymbol flow(nullptr);
    VnFlowSymbol::MainFork& main = flow.Main();
    const QPolygonF start(QVector<QPointF>{{0, 0}, {1, 0}, {2, 0}});
    main.points = start;
    main.automatic = QBitArray(3, false);
    main.automatic.setBit(2);
    main.centreIndex = 1;

    VnFlowSymbol::Fork::RemovePointCommand removeFirst(&main, 0);
    RunAction(*fixture.document, removeFirst);
    EXPECT_EQ(main.points, QPolygonF(QVector<QPointF>{{1, 0}, {2, 0}}));
    EXPECT_EQ(main.centreIndex, 0);
    EXPECT_TRUE(main.automatic.testBit(1));
    ASSERT_TRUE(manager->Undo());
    EXPECT_EQ(main.points, start);
    EXPECT_EQ(main.centreIndex, 1);
    EXPECT_EQ(main.automatic.size(), 3);
    EXPECT_TRUE(main.automatic.testBit(2));
    ASSERT_TRUE(manager->Redo());
    EXPECT_EQ(main.centreIndex, 0);
    ASSERT_TRUE(manager->Undo());

    // Beyond the end nothing happens; at the end the point is appended.
    VnFlowSymbol::Fork::InsertPointCommand beyond(&main, QPointF(9, 9), 4);
    RunAction(*fixture.document, beyond);
    EXPECT_EQ(main.points, start);
    VnFlowSymbol::Fork::InsertPointCommand append(&main, QPointF(3, 0), 3);
    RunAction(*fixture.document, append);
    EXPECT_EQ(main.points.last(), QPointF(3, 0));
    EXPECT_EQ(main.centreIndex, 1);
    EXPECT_FALSE(main.automatic.testBit(3));
    ASSERT_TRUE(manager->Undo());
    EXPECT_EQ(main.points, start);

    // A curved fork removes a user point with its two neighbours and recomputes its curve.
    VnFlowSymbol::SubFork curved;
    curved.shapeType = VnFlowSymbol::Fork::CurvedShape;
    curved.points = QPolygonF(QVector<QPointF>{{0, 0}, {7, 7}, {7, 7}, {30, 0}, {7, 7}, {7, 7}, {60, 30}});
    curved.automatic = QBitArray(7, true);
    VnFlowSymbol::Fork::RemovePointCommand removeMiddle(&curved, 3);
    RunAction(*fixture.document, removeMiddle);
    EXPECT_EQ(curved.points, QPolygonF(QVector<QPointF>{{0, 0}, {20, 10}, {40, 20}, {60, 30}}));
    EXPECT_EQ(curved.automatic.size(), 4);
    ASSERT_TRUE(manager->Undo());
    EXPECT_EQ(curved.points, QPolygonF(QVector<QPointF>{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 10}, {50, 20}, {60, 30}}));
    // The points put back are not automatic; the others keep their flags.
    QBitArray flags(7, true);
    for (int i : {3, 4, 5})
        flags.clearBit(i);
    EXPECT_EQ(curved.automatic, flags);

    // The first and the last user point go with the two control points beside them; undo and
    // redo keep the chain of user and control points and lose no point.
    const QPolygonF chain(QVector<QPointF>{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 10}, {50, 20}, {60, 30}});
    const struct {
        int index;
        QPolygonF removed;
    } ends[] = {
        {0, QPolygonF(QVector<QPointF>{{30, 0}, {40, 10}, {50, 20}, {60, 30}})},
        {6, QPolygonF(QVector<QPointF>{{0, 0}, {10, 0}, {20, 0}, {30, 0}})},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.index);
        curved.points = chain;
        curved.automatic = QBitArray(7, false);
        VnFlowSymbol::Fork::RemovePointCommand removeEnd(&curved, end.index);
        RunAction(*fixture.document, removeEnd);
        EXPECT_EQ(curved.points, end.removed);
        ASSERT_TRUE(manager->Undo());
        EXPECT_EQ(curved.points, chain);
        ASSERT_TRUE(manager->Redo());
        EXPECT_EQ(curved.points, end.removed);
        ASSERT_TRUE(manager->Undo());
        EXPECT_EQ(curved.points, chain);
    }
}

TEST(FlowSymbol, SubForkAndConnectorCommandsUndo)
{
    TestDocument fixture;
    VnUndoManager* manager = fixture.document->UndoManager();
    VnFlowSymbol flow(nullptr);
    VnFlowSymbol::SubFork* a = MakeSubFork(0.1, {{1, 1}});
    VnFlowSymbol::SubFork* b = MakeSubFork(0.2, {{2, 2}});
    flow.TailForks() = {a};

    VnFlowSymbol::InsertSubForkCommand insert(1, b, flow.TailForks());
    RunAction(*fixture.document, insert);
    EXPECT_EQ(flow.TailForks(), (VnFlowSymbol::SubForkList{a, b}));
    VnFlowSymbol::RemoveSubForkCommand remove(0, flow.TailForks());
    RunAction(*fixture.document, remove);
    EXPECT_EQ(flow.TailForks(), (VnFlowSymbol::SubForkList{b}));
    ASSERT_TRUE(manager->Undo());
    EXPECT_EQ(flow.TailForks(), (VnFlowSymbol::SubForkList{a, b}));
    ASSERT_TRUE(manager->Undo());
    EXPECT_EQ(flow.TailForks(), (VnFlowSymbol::SubForkList{a}));
    ASSERT_TRUE(manager->Redo());
    EXPECT_EQ(flow.TailForks(), (VnFlowSymbol::SubForkList{a, b}));

    AnchorElement stock{QPointF()};
    flow.Main().tailConnector.reset(MakeConnector(&stock, &stock));
    VnFlowSymbol::Fork::AlterConnectorCommand attach(&flow.Main(), true, true);
    RunAction(*fixture.document, attach);
    EXPECT_TRUE(stock.HasConnector(flow.Main().tailConnector.get()));
    ASSERT_TRUE(manager->Undo());
    EXPECT_FALSE(stock.HasConnector(flow.Main().tailConnector.get()));
    ASSERT_TRUE(manager->Redo());
    EXPECT_TRUE(stock.HasConnector(flow.Main().tailConnector.get()));
    flow.Main().tailConnector.reset();

    VnFlowSymbol::Fork::AlterConnectorCommand notMain(a, true, true);
    try {
        RunAction(*fixture.document, notMain);
        ADD_FAILURE();
    } catch (const VnSystemException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Not a main fork."));
    }
}

TEST(FlowSymbol, PastedSubForksAreTakenOutByUndo)
{
    TestDocument fixture;
    VnUndoManager* manager = fixture.document->UndoManager();
    VnFlowSymbol flow(nullptr);
    const bool pasting = VnTransaction::SetPasteFlag(true);
    {
        VnDoTransaction::CurrentOrOwn transaction(fixture.document->Model(), QStringLiteral("Paste"));
        ReadInto(fixture, flow, QStringLiteral("<VnFlowSymbol><HeadForks><SubFork/><SubFork/></HeadForks></VnFlowSymbol>"));
    }
    VnTransaction::SetPasteFlag(pasting);
    ASSERT_EQ(flow.HeadForks().size(), 2);
    const VnFlowSymbol::SubForkList pasted = flow.HeadForks();
    ASSERT_TRUE(manager->Undo());
    EXPECT_TRUE(flow.HeadForks().isEmpty());
    ASSERT_TRUE(manager->Redo());
    EXPECT_EQ(flow.HeadForks(), pasted);
}

TEST(FlowSymbol, MovingAFlowTipChangesTheStocksFlowsAndUndoes)
{
    TestDocument fixture;
    VnModel* model = fixture.document->Model();
    VnUndoManager* manager = fixture.document->UndoManager();
    auto* flow = new DocumentTestObject(model, VnNamedObject::VariableKind, fixture.objects.top, QStringLiteral("Flow"));
    using Flows = QVector<VnNamedObject*>;
    VnVariableDefinition from(model);
    VnVariableDefinition to(model);
    from.CreateFlows().AddFlow(flow, true);
    EXPECT_EQ(from.Flows()->Inflows(), Flows{flow});

    // Both stocks: the new one takes the flow over, as inflow.
    VnFlowSymbol::Fork::MoveFlowTipCommand move(&from, &to, flow, true);
    RunAction(*fixture.document, move);
    EXPECT_TRUE(from.Flows()->Inflows().isEmpty());
    ASSERT_TRUE(to.Flows());
    EXPECT_EQ(to.Flows()->Inflows(), Flows{flow});
    EXPECT_TRUE(to.Flows()->Outflows().isEmpty());
    ASSERT_TRUE(manager->Undo());
    EXPECT_EQ(from.Flows()->Inflows(), Flows{flow});
    EXPECT_TRUE(to.Flows()->Inflows().isEmpty());
    ASSERT_TRUE(manager->Redo());
    EXPECT_EQ(to.Flows()->Inflows(), Flows{flow});

    // Old stock only: dropped. New stock only: its flows are made and take the flow as outflow.
    VnFlowSymbol::Fork::MoveFlowTipCommand drop(&to, nullptr, flow, true);
    RunAction(*fixture.document, drop);
    EXPECT_TRUE(to.Flows()->Inflows().isEmpty());
    VnVariableDefinition fresh(model);
    VnFlowSymbol::Fork::MoveFlowTipCommand add(nullptr, &fresh, flow, false);
    RunAction(*fixture.document, add);
    ASSERT_TRUE(fresh.Flows());
    EXPECT_EQ(fresh.Flows()->Outflows(), Flows{flow});
    ASSERT_TRUE(manager->Undo());
    EXPECT_TRUE(fresh.Flows()->Outflows().isEmpty());
}

TEST(FlowSymbol, PastedConnectorsAttachUndoably)
{
    TestDocument fixture;
    VnUndoManager* manager = fixture.document->UndoManager();
    ASSERT_TRUE(fixture.main->RootElement());
    auto* stock = new VnGuiElement(fixture.main->RootElement());
    ASSERT_EQ(stock->UndoManager(), manager);
    VnFlowSymbol flow(nullptr);
    flow.Main().connector.reset(MakeConnector(stock, stock));
    flow.HeadForks() = {MakeSubFork(0.5, {{1, 1}})};
    flow.HeadForks().at(0)->connector.reset(MakeConnector(stock, stock));
    const bool pasting = VnTransaction::SetPasteFlag(true);
    {
        VnDoTransaction::CurrentOrOwn transaction(fixture.document->Model(), QStringLiteral("Paste"));
        flow.AttachForks();
    }
    VnTransaction::SetPasteFlag(pasting);
    EXPECT_TRUE(stock->HasConnector(flow.Main().connector.get()));
    EXPECT_TRUE(stock->HasConnector(flow.HeadForks().at(0)->connector.get()));
    ASSERT_TRUE(manager->Undo());
    EXPECT_FALSE(stock->HasConnector(flow.Main().connector.get()));
    EXPECT_FALSE(stock->HasConnector(flow.HeadForks().at(0)->connector.get()));
    ASSERT_TRUE(manager->Redo());
    EXPECT_TRUE(stock->HasConnector(flow.Main().connector.get()));
}

}  // namespace
