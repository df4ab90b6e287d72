#include "symbols/VnFlowSymbol.h"

#include "base/VnException.h"
#include "document/VnDocument.h"
#include "elements/VnGuiElement.h"
#include "undo/VnDataStreamHex.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnTransaction.h"
#include "undo/VnUndoManager.h"

#include <QDataStream>
#include <QPoint>
#include <QPolygon>
#include <QTextStream>

// --- flow symbol

VnFlowSymbol::VnFlowSymbol(VnGuiElement* owner) : mOwner(owner), mMain(new MainFork) {}

VnFlowSymbol::~VnFlowSymbol()
{
    qDeleteAll(mHeadForks);
    qDeleteAll(mTailForks);
}

QString VnFlowSymbol::Tag() const
{
    return QStringLiteral("VnFlowSymbol");
}

VnDeserializer* VnFlowSymbol::CreateElement(const QString& tag, VnDeserializeContext& context, const QXmlStreamAttributes&)
{
    if (tag == QLatin1String("MainFork"))
        return mMain.get();
    const bool tail = tag == QLatin1String("TailForks");
    if (!tail && tag != QLatin1String("HeadForks"))
        throw VnSystemException(QStringLiteral("VnFlowSymbol::CreateElement:Unknown Tag: ") + tag);
    VnUndoManager* pasteManager = VnTransaction::PasteFlag() ? context.UndoManager() : nullptr;
    return new VectorDeserializer(tail ? mTailForks : mHeadForks, pasteManager);
}

VnSerializable* VnFlowSymbol::Member(const QString&, const QString&)
{
    throw VnSystemException(QStringLiteral("VnFlowSymbol::Member: Should never be called"));
}

VnRCreator* VnFlowSymbol::Creator()
{
    return new RFlowSymbolCreator(mOwner);
}

void VnFlowSymbol::SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context)
{
    if (name == QLatin1String("LevSet"))
        mLevelSetting = VnDataStreamHex::ReadInt(value);
    else if (name == QLatin1String("X"))
        mRect.moveLeft(VnDataStreamHex::ReadDouble(value));
    else if (name == QLatin1String("Y"))
        mRect.moveTop(VnDataStreamHex::ReadDouble(value));
    else if (name == QLatin1String("Width"))
        mRect.setWidth(VnDataStreamHex::ReadDouble(value));
    else if (name == QLatin1String("Height"))
        mRect.setHeight(VnDataStreamHex::ReadDouble(value));
    else
        VnSerializable::SetProperty(name, value, context);
}

QString VnFlowSymbol::PropertyToString(const QString& name) const
{
    if (name == QLatin1String("LevSet"))
        return VnDataStreamHex::ToHex(mLevelSetting);
    if (name == QLatin1String("X"))
        return VnDataStreamHex::ToHex(mRect.x());
    if (name == QLatin1String("Y"))
        return VnDataStreamHex::ToHex(mRect.y());
    if (name == QLatin1String("Width"))
        return VnDataStreamHex::ToHex(mRect.width());
    if (name == QLatin1String("Height"))
        return VnDataStreamHex::ToHex(mRect.height());
    return VnSerializable::PropertyToString(name);
}

void VnFlowSymbol::WriteAttributes(QTextStream& stream)
{
    for (const char* name : {"LevSet", "X", "Y", "Width", "Height"})
        WriteXmlAttribute(QLatin1String(name), PropertyToString(QLatin1String(name)), stream);
}

void VnFlowSymbol::WriteChildren(QTextStream& stream)
{
    mMain->WriteXml(stream);
    stream << "<TailForks>";
    for (SubFork* fork : mTailForks)
        fork->WriteXml(stream);
    stream << "</TailForks><HeadForks>";
    for (SubFork* fork : mHeadForks)
        fork->WriteXml(stream);
    stream << "</HeadForks>";
}

bool VnFlowSymbol::HasChildren() const
{
    return true;
}

bool VnFlowSymbol::HasContents() const
{
    return false;
}

void VnFlowSymbol::ResolveForks(VnDeserializeContext& context)
{
    mMain->ResolveConnectors(context);
    for (SubForkList* list : {&mHeadForks, &mTailForks}) {
        for (int i = list->size() - 1; i >= 0; --i) {
            if (!list->at(i)->ResolveConnectors(context))
                delete list->takeAt(i);
        }
    }
}

void VnFlowSymbol::AttachForks()
{
    mMain->AttachConnectors();
    for (SubForkList* list : {&mHeadForks, &mTailForks}) {
        for (int i = list->size() - 1; i >= 0; --i)
            list->at(i)->AttachConnectors();
    }
}

VnDeserializer* VnFlowSymbol::VectorDeserializer::CreateElement(const QString&, VnDeserializeContext&,
                                                                const QXmlStreamAttributes&)
{
    auto* fork = new SubFork;
    mList.append(fork);
    if (mPasteManager)
        mPasteManager->Add(VnPtr<VnUndoUnit>(new RemoveSubForkCommand(mList.size() - 1, mList)));
    return fork;
}

VnSerializable* VnFlowSymbol::RFlowSymbolCreator::Create(const QString&, VnDeserializeContext&, void* memory)
{
    if (memory)
        return new (memory) VnFlowSymbol(mOwner);
    return new VnFlowSymbol(mOwner);
}

// --- forks

VnFlowSymbol::Fork::Fork() = default;
VnFlowSymbol::Fork::~Fork() = default;

void VnFlowSymbol::Fork::InsertPoint(int index, const QPointF& point, bool automaticFlag)
{
    const int count = points.size();
    if (index < 0 || index > count)
        return;
    points.insert(index, point);
    automatic.resize(count + 1);
    for (int i = count; i > index; --i)
        automatic.setBit(i, automatic.testBit(i - 1));
    automatic.setBit(index, automaticFlag);
}

void VnFlowSymbol::Fork::RemovePoint(int index)
{
    const int count = points.size();
    if (index < 0 || index >= count)
        return;
    points.remove(index);
    if (index < automatic.size()) {
        for (int i = index; i + 1 < automatic.size(); ++i)
            automatic.setBit(i, automatic.testBit(i + 1));
        automatic.resize(automatic.size() - 1);
    }
}

void VnFlowSymbol::Fork::RecomputeCurve()
{
    for (int i = 0; i + 3 < points.size(); i += 3) {
        const QPointF from = points.at(i);
        const QPointF to = points.at(i + 3);
        points[i + 1] = from + (to - from) / 3.0;
        points[i + 2] = from + (to - from) * (2.0 / 3.0);
    }
}

VnFlowSymbol::MainFork& VnFlowSymbol::Fork::CastToMain()
{
    if (MainFork* main = AsMain())
        return *main;
    throw VnSystemException(QStringLiteral("Not a main fork."));
}

VnDeserializer* VnFlowSymbol::Fork::CreateElement(const QString& tag, VnDeserializeContext&, const QXmlStreamAttributes&)
{
    throw VnSystemException(QStringLiteral("VnFlowSymbol::Fork::CreateElement:Unknown Tag: ") + tag);
}

VnSerializable* VnFlowSymbol::Fork::Member(const QString&, const QString&)
{
    throw VnSystemException(QStringLiteral("VnFlowSymbol::Fork::Member: Should never be called"));
}

VnRCreator* VnFlowSymbol::Fork::Creator()
{
    return new RForkCreator;
}

QString VnFlowSymbol::Fork::ConnectorText(const Connector* connector)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint8(connector ? 1 : 0);
    if (connector) {
        stream << connector->point;
        const VnSerializable* objects[] = {connector->first, connector->element};
        for (const VnSerializable* object : objects) {
            const quint64 key = object ? AddressKey(*object) : 0;
            if (CurrentAddressForm() == IdKeys)
                stream << quint32(key);
            else
                stream << key;
        }
    }
    return VnDataStreamHex::BytesToHex(bytes);
}

void VnFlowSymbol::Fork::ReadConnector(const QByteArray& value, std::unique_ptr<Connector>& connector)
{
    QDataStream stream(value);
    qint8 exists = 0;
    stream >> exists;
    if (stream.status() != QDataStream::Ok)
        VnDataStreamHex::RaiseIncomplete();
    connector.reset();
    if (!exists)
        return;
    auto read = std::make_unique<Connector>();
    if (VnDeserializeContext::CurrentReadVersion() == 0) {
        QPoint point;
        qint32 first = 0;
        qint32 element = 0;
        stream >> point >> first >> element;
        read->point = point;
        read->storedFirst = quint32(first);
        read->storedElement = quint32(element);
    } else {
        stream >> read->point;
        read->storedFirst = VnDeserializeContext::ReadAddressKey(stream);
        read->storedElement = VnDeserializeContext::ReadAddressKey(stream);
    }
    if (stream.status() != QDataStream::Ok)
        VnDataStreamHex::RaiseIncomplete();
    connector = std::move(read);
}

bool VnFlowSymbol::Fork::ResolveConnector(VnDeserializeContext& context, std::unique_ptr<Connector>& connector)
{
    if (!connector)
        return true;
    Connector& c = *connector;
    bool resolved = false;
    if (VnDocument::AddressReferences()) {
        c.first = c.storedFirst ? context.MapAddress(c.storedFirst) : nullptr;
        c.element = c.storedElement ? dynamic_cast<VnGuiElement*>(context.MapAddress(c.storedElement)) : nullptr;
        resolved = c.first && c.element;
    } else {
        // The first reference stays the stored number; only the element is looked up.
        c.first = nullptr;
        c.element = c.storedElement <= quint64(VnDeserializeContext::MaxStoredIndex)
                        ? VnGuiElement::ElementByIndex(context, int(c.storedElement))
                        : nullptr;
        resolved = c.storedFirst != 0 && c.element;
    }
    if (!resolved)
        connector.reset();
    return resolved;
}

bool VnFlowSymbol::Fork::ResolveConnectors(VnDeserializeContext& context)
{
    if (ResolveConnector(context, connector))
        return true;
    tipLock = false;
    return false;
}

void VnFlowSymbol::Fork::AttachConnector(bool tail)
{
    Connector* chosen = tail ? CastToMain().tailConnector.get() : connector.get();
    if (!chosen || !chosen->element)
        return;
    if (!VnTransaction::PasteFlag()) {
        chosen->element->AttachConnector(chosen);
        return;
    }
    VnUndoManager* manager = chosen->element->UndoManager();
    if (!manager || manager->IsReplaying())
        return;
    AlterConnectorCommand attach(this, tail, true);
    VnDoTransaction::DoOrThrowInCurrentOrOwn(manager->Model(), attach);
}

void VnFlowSymbol::Fork::AttachConnectors()
{
    AttachConnector(false);
}

void VnFlowSymbol::Fork::SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context)
{
    if (name == QLatin1String("ShapeType")) {
        shapeType = VnDataStreamHex::ReadInt(value);
    } else if (name == QLatin1String("TipLock")) {
        tipLock = VnDataStreamHex::ReadInt8(value) != 0;
    } else if (name == QLatin1String("ForkCl")) {
        forkClass = VnDataStreamHex::ReadInt(value);
    } else if (name == QLatin1String("Orient")) {
        orientation = VnDataStreamHex::ReadInt(value);
    } else if (name == QLatin1String("Conn")) {
        ReadConnector(value, connector);
    } else if (name == QLatin1String("ConnPt")) {
        const auto point = VnDataStreamHex::ReadValue<QPointF>(value);
        if (connector)
            connector->point = point;
    } else if (name == QLatin1String("ConPts")) {
        points.clear();
        if (VnDeserializeContext::CurrentReadVersion() == 0)
            points = QPolygonF(VnDataStreamHex::ReadValue<QPolygon>(value));
        else
            points = VnDataStreamHex::ReadValue<QPolygonF>(value);
    } else if (name == QLatin1String("AutPts")) {
        automatic.clear();
        QDataStream stream(value);
        qint32 count = 0;
        stream >> count;
        // Each flag takes a stored byte: a count beyond the bytes present is damage.
        if (stream.status() != QDataStream::Ok || count < 0 || count > value.size() - 4)
            VnDataStreamHex::RaiseIncomplete();
        automatic.resize(count);
        for (int i = 0; i < count; ++i) {
            qint8 flag = 0;
            stream >> flag;
            automatic.setBit(i, flag != 0);
        }
    } else {
        VnSerializable::SetProperty(name, value, context);
    }
}

QString VnFlowSymbol::Fork::PropertyToString(const QString& name) const
{
    if (name == QLatin1String("ShapeType"))
        return VnDataStreamHex::ToHex(shapeType);
    if (name == QLatin1String("TipLock"))
        return VnDataStreamHex::ToHex(qint8(tipLock));
    if (name == QLatin1String("ForkCl"))
        return VnDataStreamHex::ToHex(forkClass);
    if (name == QLatin1String("Orient"))
        return VnDataStreamHex::ToHex(orientation);
    if (name == QLatin1String("Conn"))
        return ConnectorText(connector.get());
    if (name == QLatin1String("ConnPt"))
        return VnDataStreamHex::ToHex(connector ? connector->point : QPointF());
    if (name == QLatin1String("ConPts"))
        return VnDataStreamHex::ToHex(points);
    if (name == QLatin1String("AutPts")) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << qint32(automatic.size());
        for (int i = 0; i < automatic.size(); ++i)
            stream << qint8(automatic.testBit(i));
        return VnDataStreamHex::BytesToHex(bytes);
    }
    return VnSerializable::PropertyToString(name);
}

void VnFlowSymbol::Fork::WriteAttributes(QTextStream& stream)
{
    for (const char* name : {"ShapeType", "TipLock", "ForkCl", "Orient", "Conn", "ConPts", "AutPts"})
        WriteXmlAttribute(QLatin1String(name), PropertyToString(QLatin1String(name)), stream);
}

void VnFlowSymbol::Fork::EndElement(VnDeserializeContext&)
{
    if (VnDocument::LiveDocument() && VnDocument::MergeTarget())
        return;
    if (automatic.size() > points.size())
        automatic.resize(points.size());
}

bool VnFlowSymbol::Fork::HasChildren() const
{
    // Written with an opening and a closing tag.
    return true;
}

bool VnFlowSymbol::Fork::HasContents() const
{
    return false;
}

VnSerializable* VnFlowSymbol::Fork::RForkCreator::Create(const QString& tag, VnDeserializeContext& context, void* memory)
{
    if (tag == QLatin1String("MainFork"))
        return memory ? new (memory) MainFork : new MainFork;
    if (tag == QLatin1String("SubFork"))
        return memory ? new (memory) SubFork : new SubFork;
    return VnRCreator::Create(tag, context, memory);
}

// --- main fork

QString VnFlowSymbol::MainFork::Tag() const
{
    return QStringLiteral("MainFork");
}

bool VnFlowSymbol::MainFork::WritesAddress() const
{
    return false;
}

void VnFlowSymbol::MainFork::InsertPoint(int index, const QPointF& point, bool automaticFlag)
{
    if (index < 0 || index > points.size())
        return;
    Fork::InsertPoint(index, point, automaticFlag);
    if (index <= centreIndex)
        ++centreIndex;
}

void VnFlowSymbol::MainFork::RemovePoint(int index)
{
    if (index < 0 || index >= points.size())
        return;
    Fork::RemovePoint(index);
    if (index < centreIndex)
        --centreIndex;
}

bool VnFlowSymbol::MainFork::ResolveConnectors(VnDeserializeContext& context)
{
    const bool head = Fork::ResolveConnectors(context);
    if (ResolveConnector(context, tailConnector))
        return head;
    tailTipLock = false;
    return false;
}

void VnFlowSymbol::MainFork::AttachConnectors()
{
    if (VnDocument::AddressReferences() && !points.isEmpty()) {
        if (connector && connector->element)
            points.last() = connector->element->AnchorPoint(points.last());
        if (tailConnector && tailConnector->element)
            points.first() = tailConnector->element->AnchorPoint(points.first());
    }
    AttachConnector(false);
    AttachConnector(true);
}

void VnFlowSymbol::MainFork::SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context)
{
    if (name == QLatin1String("CenLock")) {
        centreLock = VnDataStreamHex::ReadBool(value);
    } else if (name == QLatin1String("CenIdx")) {
        centreIndex = VnDataStreamHex::ReadInt(value);
    } else if (name == QLatin1String("TailConn")) {
        ReadConnector(value, tailConnector);
    } else if (name == QLatin1String("TConnPt")) {
        const auto point = VnDataStreamHex::ReadValue<QPointF>(value);
        if (tailConnector)
            tailConnector->point = point;
    } else if (name == QLatin1String("TailTipL")) {
        tailTipLock = VnDataStreamHex::ReadInt8(value) != 0;
    } else {
        Fork::SetProperty(name, value, context);
    }
}

QString VnFlowSymbol::MainFork::PropertyToString(const QString& name) const
{
    if (name == QLatin1String("CenLock"))
        return VnDataStreamHex::ToHex(centreLock);
    if (name == QLatin1String("CenIdx"))
        return VnDataStreamHex::ToHex(centreIndex);
    if (name == QLatin1String("TailConn"))
        return ConnectorText(tailConnector.get());
    if (name == QLatin1String("TConnPt"))
        return VnDataStreamHex::ToHex(tailConnector ? tailConnector->point : QPointF());
    if (name == QLatin1String("TailTipL"))
        return VnDataStreamHex::ToHex(qint8(tailTipLock));
    return Fork::PropertyToString(name);
}

void VnFlowSymbol::MainFork::WriteAttributes(QTextStream& stream)
{
    Fork::WriteAttributes(stream);
    for (const char* name : {"CenLock", "CenIdx", "TailConn", "TailTipL"})
        WriteXmlAttribute(QLatin1String(name), PropertyToString(QLatin1String(name)), stream);
}

// --- sub-fork

QString VnFlowSymbol::SubFork::Tag() const
{
    return QStringLiteral("SubFork");
}

void VnFlowSymbol::SubFork::SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context)
{
    if (name == QLatin1String("LockCen"))
        lockToCentre = VnDataStreamHex::ReadInt8(value) != 0;
    else if (name == QLatin1String("PerMain"))
        shareOfMain = VnDataStreamHex::ReadDouble(value);
    else
        Fork::SetProperty(name, value, context);
}

QString VnFlowSymbol::SubFork::PropertyToString(const QString& name) const
{
    if (name == QLatin1String("LockCen"))
        return VnDataStreamHex::ToHex(qint8(lockToCentre));
    if (name == QLatin1String("PerMain"))
        return VnDataStreamHex::ToHex(shareOfMain);
    return Fork::PropertyToString(name);
}

void VnFlowSymbol::SubFork::WriteAttributes(QTextStream& stream)
{
    Fork::WriteAttributes(stream);
    for (const char* name : {"LockCen", "PerMain"})
        WriteXmlAttribute(QLatin1String(name), PropertyToString(QLatin1String(name)), stream);
}
