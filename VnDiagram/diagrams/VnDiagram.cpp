#include "diagrams/VnDiagram.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "books/VnBook.h"
#include "diagrams/VnSpreadsheetDiagram.h"
#include "document/VnDocument.h"
#include "elements/VnRootGui.h"
#include "undo/VnDataStreamHex.h"
#include "undo/VnSetPropertyCommand.h"
#include "undo/VnTransaction.h"

#include <QCoreApplication>
#include <QTextStream>

#include <new>

namespace {

// The display flags by attribute, in writing order, with their defaults; the flags that
// spreadsheet diagrams do not store are marked ordinary.
struct DiagramFlag {
    const char* name;
    VnDiagram::Flag flag;
    bool defaultValue;
    bool ordinaryOnly;
};
const DiagramFlag kMarkerFlags[] = {
    {"DelMrk", VnDiagram::DelayMarkers, true, true},        {"IndMrk", VnDiagram::IndexMarkers, true, true},
    {"InitMrk", VnDiagram::InitialMarkers, true, true},     {"MetaMrk", VnDiagram::MetaMarkers, true, true},
    {"ChldMrk", VnDiagram::ChildMarkers, true, true},       {"ShLnk", VnDiagram::ShowLinks, true, true},
    {"ShDelLnk", VnDiagram::ShowDelayLinks, true, true},    {"ShIndLnk", VnDiagram::ShowIndexLinks, true, true},
    {"ShInitLink", VnDiagram::ShowInitialLinks, true, true}, {"ShMetaLink", VnDiagram::ShowMetaLinks, false, true},
    {"DispPol", VnDiagram::DisplayPolarity, true, true},    {"ShChildLink", VnDiagram::ShowChildLinks, true, true},
};
const DiagramFlag kExcludeFlag = {"ExclPr", VnDiagram::ExcludeFromPrinting, false, false};
const DiagramFlag kClustersFlag = {"ShowClusters", VnDiagram::ShowClusters, true, true};

const DiagramFlag* FindFlag(const QString& name)
{
    for (const DiagramFlag& flag : kMarkerFlags)
        if (name == QLatin1String(flag.name))
            return &flag;
    if (name == QLatin1String(kExcludeFlag.name))
        return &kExcludeFlag;
    if (name == QLatin1String(kClustersFlag.name))
        return &kClustersFlag;
    return nullptr;
}

// The equation name style: the named diagram's name as equations write it.
constexpr uint32_t kDiagramEquationStyle = 0x40222;

QString EquationName(const VnNamedObject* named)
{
    return named ? named->ObjectDisplayText(nullptr, kDiagramEquationStyle) : QString();
}

}  // namespace

VnDiagram::VnDiagram(VnBook* book, bool beingRead) : mBook(book), mRoot(new VnRootGui(this)), mBeingRead(beingRead)
{
    for (int flag = 0; flag < FlagCount; ++flag)
        mFlags[flag] = true;
    mFlags[ShowMetaLinks] = false;
    mFlags[ExcludeFromPrinting] = false;
    if (VnDocument* document = mBook ? mBook->Document() : nullptr) {
        document->Adopt(this);
        mId = document->NewObjectId();
    }
}

VnDiagram::~VnDiagram()
{
    mSink.reset();
    if (mBook) {
        VnDocument* document = mBook->Document();
        mBook->RemoveDiagram(this);
        document->ForgetDiagram(this);
    }
}

bool VnDiagram::IsSpreadsheet() const
{
    return false;
}

void VnDiagram::SetNamedDiagram(VnNamedObject* namedDiagram)
{
    mNamedDiagram = namedDiagram;
    mSink.reset(namedDiagram ? new NamedDiagramSink(namedDiagram, this) : nullptr);
}

void VnDiagram::NamedDiagramSink::ObjectDestroyed()
{
    Detach();
    mDiagram->mNamedDiagram = nullptr;
}

void VnDiagram::FinishLoad(bool layout)
{
    mRoot->CompleteItems();
    if (layout)
        mRoot->UpdateLayout();
}

QString VnDiagram::Tag() const
{
    return QStringLiteral("VnDiagram");
}

bool VnDiagram::WritesAddress() const
{
    return true;
}

bool VnDiagram::HasChildren() const
{
    return true;
}

bool VnDiagram::HasContents() const
{
    return false;
}

bool VnDiagram::HasProperty(const QString& name) const
{
    static const char* const names[] = {"Id",    "DefSymStyle", "Zoom",  "RootNO",   "TileW",
                                        "TileH", "PrScl",       "LowLinkW", "ViewPathSetting"};
    for (const char* known : names)
        if (name == QLatin1String(known))
            return true;
    return FindFlag(name) != nullptr;
}

VnSerializable* VnDiagram::Member(const QString&, const QString&)
{
    throw VnSystemException(QStringLiteral("VnDiagram::Member: Should never be called"));
}

VnRCreator* VnDiagram::Creator()
{
    return new RDiagramCreator(mBook);
}

bool VnDiagram::CompletePaste(VnDeserializeContext&)
{
    OnUndeleted(true);
    return true;
}

// --- reading

VnDeserializer* VnDiagram::CreateElement(const QString& tag, VnDeserializeContext&, const QXmlStreamAttributes&)
{
    if (tag != QLatin1String("VnRootGui"))
        throw VnSystemException(QStringLiteral("VnDiagram::CreateElement:Unknown Tag: ") + tag);
    return mRoot.get();
}

void VnDiagram::SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context)
{
    if (name == QLatin1String("Id")) {
        QDataStream stream(value);
        quint32 id = 0;
        stream >> id;
        mId = int(id);
    } else if (name == QLatin1String("DefSymStyle")) {
        mDefaultSymbolStyle = VnDataStreamHex::ReadInt(value);
    } else if (name == QLatin1String("LowLinkW")) {
        mLowestLinkWidth = VnDataStreamHex::ReadInt(value);
    } else if (name == QLatin1String("TileW")) {
        mTileSize.setWidth(VnDataStreamHex::ReadInt(value));
    } else if (name == QLatin1String("TileH")) {
        mTileSize.setHeight(VnDataStreamHex::ReadInt(value));
    } else if (name == QLatin1String("PrScl")) {
        mPrintScale = VnDataStreamHex::ReadDouble(value);
    } else if (name == QLatin1String("Zoom")) {
        SetZoom(VnDataStreamHex::ReadDouble(value));
    } else if (name == QLatin1String("ViewPathSetting")) {
        mViewPathSetting = VnDataStreamHex::ReadInt(value);
        if (VnSetPropertyCommand::PropertyDefaultsFlag() != 0) {
            mPathMarked = true;
            mRoot->RefreshPathDisplay();
        }
    } else if (name == QLatin1String("RootNO")) {
        SetNamedDiagram(VnDocument::ResolveReferenceAs<VnNamedObject>(value, context));
        const bool quiet = (VnDocument::LiveDocument() || VnTransaction::PasteFlag()) && !VnDocument::MergeTarget();
        if (!quiet && mBook)
            mBook->Document()->SetProgressText(QCoreApplication::translate("VnDiagram", "Loading diagram %1")
                                                   .arg(EquationName(mNamedDiagram)));
    } else if (const DiagramFlag* flag = FindFlag(name)) {
        mFlags[flag->flag] = VnDocument::ReadFlag(value);
    } else {
        VnSerializable::SetProperty(name, value, context);
    }
}

void VnDiagram::EndElement(VnDeserializeContext&)
{
    mElementRead = true;
    VnDocument* target = VnDocument::MergeTarget();
    if (VnDocument::LiveDocument() && !target)
        return;
    if (!VnTransaction::PasteFlag())
        mRoot->RefreshItems();
    mLoaded = true;
    if (target && mBook && target->IsOpen(this))
        target->ShowBook(mBook);
}

// --- writing

void VnDiagram::WriteAttributes(QTextStream& stream)
{
    if (!VnDocument::LiveDocument() && !VnTransaction::PasteFlag() && mBook)
        mBook->Document()->SetProgressText(
            QCoreApplication::translate("VnDiagram", "Storing diagram %1").arg(EquationName(mNamedDiagram)));
    const bool ordinary = !IsSpreadsheet();
    const int version = CurrentWriteVersion();
    if (VnDocument::LiveDocument())
        WriteXmlAttribute(QStringLiteral("Id"), VnDataStreamHex::ToHex(quint32(mId)), stream);
    if (ordinary && mDefaultSymbolStyle != 1)
        WriteXmlAttribute(QStringLiteral("DefSymStyle"), VnDataStreamHex::ToHex(qint32(mDefaultSymbolStyle)), stream);
    if (mZoom != 1.0)
        WriteXmlAttribute(QStringLiteral("Zoom"), VnDataStreamHex::ToHex(mZoom), stream);
    if (ordinary)
        for (const DiagramFlag& flag : kMarkerFlags)
            if (mFlags[flag.flag] != flag.defaultValue)
                WriteXmlAttribute(QLatin1String(flag.name), VnDocument::FlagText(mFlags[flag.flag]), stream);
    WriteXmlAttribute(QStringLiteral("RootNO"), VnDocument::ReferenceText(mNamedDiagram), stream);
    if (mTileSize.width() != 0)
        WriteXmlAttribute(QStringLiteral("TileW"), VnDataStreamHex::ToHex(qint32(mTileSize.width())), stream);
    if (mTileSize.height() != 0)
        WriteXmlAttribute(QStringLiteral("TileH"), VnDataStreamHex::ToHex(qint32(mTileSize.height())), stream);
    if (mFlags[ExcludeFromPrinting])
        WriteXmlAttribute(QLatin1String(kExcludeFlag.name), VnDocument::FlagText(true), stream);
    if (mPrintScale != 0.0)
        WriteXmlAttribute(QStringLiteral("PrScl"), VnDataStreamHex::ToHex(mPrintScale), stream);
    if (ordinary && mLowestLinkWidth != 0)
        WriteXmlAttribute(QStringLiteral("LowLinkW"), VnDataStreamHex::ToHex(qint32(mLowestLinkWidth)), stream);
    if (ordinary && !mFlags[ShowClusters] && version > 50)
        WriteXmlAttribute(QLatin1String(kClustersFlag.name), VnDocument::FlagText(false), stream);
    if (version >= 74 && mViewPathSetting != 0)
        WriteXmlAttribute(QStringLiteral("ViewPathSetting"), VnDataStreamHex::ToHex(qint32(mViewPathSetting)), stream);
}

void VnDiagram::WriteChildren(QTextStream& stream)
{
    mRoot->WriteXml(stream);
}

// --- creator

VnSerializable* VnDiagram::RDiagramCreator::Create(const QString& tag, VnDeserializeContext&, void* memory)
{
    if (tag == QLatin1String("VnDiagram"))
        return memory ? new (memory) VnDiagram(mBook, true) : new VnDiagram(mBook, true);
    if (tag == QLatin1String("VnSpreadsheetDiagram"))
        return memory ? new (memory) VnSpreadsheetDiagram(mBook, true) : new VnSpreadsheetDiagram(mBook, true);
    throw VnSystemException(VnSystemException::ClassMethodText(*this, "VnDiagram::RDiagramCreator::Create",
                                                               QStringLiteral("Invalid tag: ") + tag));
}
