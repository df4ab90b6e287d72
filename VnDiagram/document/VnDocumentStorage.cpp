#include "document/VnDocument.h"

#include "VnNamedObject.h"
#include "application/VnProgramVersion.h"
#include "base/VnException.h"
#include "books/VnBook.h"
#include "diagrams/VnDiagram.h"
#include "diagrams/VnUnitColorCollection.h"
#include "diagrams/VnUnitColorPalette.h"
#include "document/VnExternalDocuments.h"
#include "gallery/VnGallery.h"
#include "model/VnModel.h"
#include "undo/VnCreateCommand.h"
#include "undo/VnDataStreamHex.h"
#include "undo/VnDoTransaction.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QTextStream>

namespace {

// The print settings by attribute, in the order they are written. "PrPapS" is read only.
struct PrintFlag {
    const char* name;
    bool VnDocument::PageSetup::*member;
};
const PrintFlag kPrintFlags[] = {
    {"PrA4LMap", &VnDocument::PageSetup::a4LetterMapping}, {"PrCrM", &VnDocument::PageSetup::cropMarks},
    {"PrTiN", &VnDocument::PageSetup::tileNumbers},        {"PrHC", &VnDocument::PageSetup::horizontalCenter},
    {"PrVC", &VnDocument::PageSetup::verticalCenter},
};
const char* const kMarginNames[VnDocument::MarginCount] = {"PrLM", "PrRM", "PrHM", "PrFM", "PrTM", "PrBM"};
const char* const kHeaderNames[VnDocument::HeaderCount] = {"PrLHead", "PrCHead", "PrRHead",
                                                           "PrLFoot", "PrCFoot", "PrRFoot"};

QVector<int> ReadDock(const QByteArray& value)
{
    QVector<qint32> stored = VnDataStreamHex::ReadValue<QVector<qint32>>(value);
    QVector<int> dock(stored.begin(), stored.end());
    dock.resize(VnDocument::DockEntries);
    return dock;
}

QString DockText(const QVector<int>& dock)
{
    return VnDataStreamHex::ToHex(QVector<qint32>(dock.begin(), dock.end()));
}

}  // namespace

QString VnDocument::FlagText(bool value)
{
    return VnDataStreamHex::ToHex(qint8(value ? 1 : 0));
}

bool VnDocument::ReadFlag(const QByteArray& value)
{
    return VnDataStreamHex::ReadInt8(value) != 0;
}

QString VnDocument::Tag() const
{
    return QStringLiteral("VnDocument");
}

bool VnDocument::HasContents() const
{
    return false;
}

VnSerializable* VnDocument::Member(const QString&, const QString&)
{
    throw VnSystemException(QStringLiteral("VnDocument::Member: Should never be called"));
}

// --- reading

VnDeserializer* VnDocument::CreateElement(const QString& tag, VnDeserializeContext& context,
                                          const QXmlStreamAttributes& attributes)
{
    VnDocument* target = MergeTarget();
    if (tag == QLatin1String("VnModel")) {
        SetProgressText(QCoreApplication::translate("VnDocument", "Loading model"));
        if (!target)
            CreateModel();
        context.SetUndoManager(*mUndoManager);
        return mModel;
    }
    if (tag == QLatin1String("VnGallery")) {
        SetProgressText(QCoreApplication::translate("VnDocument", "Loading gallery"));
        if (target && ModelOnly())
            return Discarder();
        return mGallery.get();
    }
    if (tag == QLatin1String("VnExchangeRateData")) {
        if (target)
            return Discarder();
        return &mExchangeRates;
    }
    if (tag == QLatin1String("VnImportedGridCollection")) {
        SetProgressText(QCoreApplication::translate("VnDocument", "Loading grids"));
        if (target)
            return Discarder();
        return mImportedGrids.get();
    }
    if (tag == QLatin1String("VnBook")) {
        if (target && ModelOnly())
            return Discarder();
        if (VnDeserializer* book = CreateBookElement(context, attributes))
            return book;
        return Discarder();
    }
    if (tag == QLatin1String("VnPictureCollection"))
        return Discarder();
    if (tag == QLatin1String("ContentsColors")) {
        if (target)
            return Discarder();
        mUnitColors.reset(new VnUnitColorCollection(this, true));
        return mUnitColors.get();
    }
    if (tag == QLatin1String("ExtDoc")) {
        SetProgressText(QCoreApplication::translate("VnDocument", "Loading libraries"));
        if (!target)
            mExternalDocuments.reset(new VnExternalDocuments(this));
        return mExternalDocuments.get();
    }
    throw VnSystemException(QStringLiteral("VnDocument::CreateElement:Unknown Tag: ") + tag);
}

VnDeserializer* VnDocument::CreateBookElement(VnDeserializeContext& context, const QXmlStreamAttributes& attributes)
{
    if (mModel && mModel->ChangeDepth() < 1)
        mModel->BeginChange();
    auto* root = dynamic_cast<VnNamedObject*>(ResolveReferenceAttribute(attributes, QStringLiteral("RootNO"), context));
    if (!root)
        return nullptr;
    VnDocument* target = MergeTarget();
    if (!target) {
        auto* book = new VnBook(this);
        book->BindTo(root);
        return book;
    }
    if (VnBook* book = target->FindBook(root))
        return book;
    VnSerializable* created = nullptr;
    VnCreateCommand create(&created, new VnBook::RBookCreator(target), QStringLiteral("VnBook"));
    VnDoTransaction::CurrentOrOwn transaction(target->Model());
    transaction.DoOrThrow(create);
    auto* book = dynamic_cast<VnBook*>(created);
    if (!book)
        return nullptr;
    book->BindTo(root);
    return book;
}

bool VnDocument::HasProperty(const QString& name) const
{
    return name == QLatin1String("Version") || name == QLatin1String("Build") || name == QLatin1String("HomeDia")
        || name == QLatin1String("PathS") || name == QLatin1String("UnColS") || name == QLatin1String("ColS")
        || name == QLatin1String("OpLanS") || name == QLatin1String("UnColP") || name == QLatin1String("DisDN")
        || name == QLatin1String("PrevSO") || name == QLatin1String("KeepWP") || name == QLatin1String("AvoPE")
        || name == QLatin1String("DesEL") || name == QLatin1String("AutoAspect") || name == QLatin1String("AutoLOn")
        || name == QLatin1String("RTFilters") || name == QLatin1String("DocPal") || !AttributeText(name).isNull();
}

void VnDocument::SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context)
{
    if (name == QLatin1String("Version")) {
        const int version = VnDataStreamHex::ReadInt(value);
        if (version > VnDeserializeContext::NewestVersion)
            throw VnUserException(
                QCoreApplication::translate("VnDocument", "You need a newer version of %1 to read this file.")
                    .arg(ProductName()));
        VnDeserializeContext::SetCurrentReadVersion(version);
        if (!MergeTarget())
            mStoredFormatVersion = version;
        return;
    }
    if (name == QLatin1String("Build")) {
        VnDeserializeContext::SetCurrentReadBuild(VnDataStreamHex::ReadInt(value));
        return;
    }
    if (MergeTarget())
        return;
    if (name == QLatin1String("HomeDia")) {
        mStoredHomeDiagram = value;
    } else if (name == QLatin1String("PathS")) {
        mPathSetting = VnDataStreamHex::ReadValue<qint64>(value);
    } else if (name == QLatin1String("UnColS")) {
        mUnitColorScheme = ReadFlag(value) ? 1 : 0;
    } else if (name == QLatin1String("ColS")) {
        mUnitColorScheme = VnDataStreamHex::ReadInt(value);
    } else if (name == QLatin1String("OpLanS")) {
        mLanguageSetting = VnDataStreamHex::ReadString(value);
    } else if (name == QLatin1String("UnColP")) {
        mPalette.reset(new VnUnitColorPalette(this));
        QDataStream stream(value);
        mPalette->Read(stream);
        if (stream.status() != QDataStream::Ok)
            throw VnUserException(QStringLiteral("The stored value is incomplete."));
    } else if (name == QLatin1String("DisDN")) {
        mDisplayFlag = ReadFlag(value);
    } else if (name == QLatin1String("LVaryW")) {
        mLVaryW = ReadFlag(value);
    } else if (name == QLatin1String("PrevSO")) {
        mPrevSO = ReadFlag(value);
    } else if (name == QLatin1String("KeepWP")) {
        mKeepWP = ReadFlag(value);
    } else if (name == QLatin1String("AvoPE")) {
        mAvoPE = ReadFlag(value);
    } else if (name == QLatin1String("DesEL")) {
        mDesEL = VnDataStreamHex::ReadDouble(value);
    } else if (name == QLatin1String("AutoAspect")) {
        mAutoAspect = VnDataStreamHex::ReadDouble(value);
    } else if (name == QLatin1String("AutoLOn")) {
        mAutoLOn = ReadFlag(value);
    } else if (name == QLatin1String("PrOrd")) {
        mPage.order = VnDataStreamHex::ReadInt(value);
    } else if (name == QLatin1String("PrPgOr")) {
        mPage.orientation = VnDataStreamHex::ReadInt(value);
    } else if (name == QLatin1String("PrPapS")) {
        mPage.paperSize = VnDataStreamHex::ReadInt(value);
    } else if (name == QLatin1String("PrResN")) {
        mPage.restartNumbering = ReadFlag(value);
    } else if (name == QLatin1String("PrNumPFr")) {
        mPage.numberPagesForm = VnDataStreamHex::ReadInt(value);
    } else if (name == QLatin1String("StrPprSz")) {
        mPage.storePaperSize = ReadFlag(value);
    } else if (name == QLatin1String("DesignM")) {
        mDesignMode = ReadFlag(value);
        if (!LiveDocument())
            mInitialDesignMode = mDesignMode;
    } else if (name == QLatin1String("DMPass")) {
        mDesignPasswordDigest = VnDataStreamHex::ReadValue<QByteArray>(value);
    } else if (name == QLatin1String("GameView")) {
        mGameView = VnDataStreamHex::ReadValue<quint32>(value);
    } else if (name == QLatin1String("GameDock")) {
        mGameDock = ReadDock(value);
    } else if (name == QLatin1String("AnalysisView")) {
        mAnalysisView = VnDataStreamHex::ReadValue<quint32>(value);
    } else if (name == QLatin1String("AnalysisDock")) {
        mAnalysisDock = ReadDock(value);
    } else if (name == QLatin1String("TemplateFile")) {
        mTemplateFile = VnDataStreamHex::ReadString(value);
    } else if (name == QLatin1String("RTFilters")) {
        VnDataStreamHex::ReadValue<quint32>(value);
    } else if (name == QLatin1String("DocPal")) {
        // Accepted and ignored.
    } else {
        for (const PrintFlag& flag : kPrintFlags) {
            if (name == QLatin1String(flag.name)) {
                mPage.*flag.member = ReadFlag(value);
                return;
            }
        }
        for (int i = 0; i < MarginCount; ++i) {
            if (name == QLatin1String(kMarginNames[i])) {
                mPage.margins[i] = VnDataStreamHex::ReadDouble(value);
                return;
            }
        }
        for (int i = 0; i < HeaderCount; ++i) {
            if (name == QLatin1String(kHeaderNames[i])) {
                mPage.texts[i] = VnDataStreamHex::ReadString(value);
                return;
            }
        }
        VnSerializable::SetProperty(name, value, context);
    }
}

// --- writing

QString VnDocument::AttributeText(const QString& name) const
{
    if (name == QLatin1String("LVaryW"))
        return FlagText(mLVaryW);
    if (name == QLatin1String("GameView"))
        return VnDataStreamHex::ToHex(mGameView);
    if (name == QLatin1String("GameDock"))
        return DockText(mGameDock);
    if (name == QLatin1String("AnalysisView"))
        return VnDataStreamHex::ToHex(mAnalysisView);
    if (name == QLatin1String("AnalysisDock"))
        return DockText(mAnalysisDock);
    if (name == QLatin1String("DesignM"))
        return FlagText(mDesignMode);
    if (name == QLatin1String("DMPass"))
        return VnDataStreamHex::ToHex(mDesignPasswordDigest);
    if (name == QLatin1String("TemplateFile"))
        return VnDataStreamHex::ToHex(mTemplateFile);
    if (name == QLatin1String("StrPprSz"))
        return FlagText(mPage.storePaperSize);
    if (name == QLatin1String("PrOrd"))
        return VnDataStreamHex::ToHex(qint32(mPage.order));
    if (name == QLatin1String("PrPgOr"))
        return VnDataStreamHex::ToHex(qint32(mPage.orientation));
    if (name == QLatin1String("PrPapS"))
        return VnDataStreamHex::ToHex(qint32(mPage.paperSize));
    if (name == QLatin1String("PrResN"))
        return FlagText(mPage.restartNumbering);
    if (name == QLatin1String("PrNumPFr"))
        return VnDataStreamHex::ToHex(qint32(mPage.numberPagesForm));
    for (const PrintFlag& flag : kPrintFlags)
        if (name == QLatin1String(flag.name))
            return FlagText(mPage.*flag.member);
    for (int i = 0; i < MarginCount; ++i)
        if (name == QLatin1String(kMarginNames[i]))
            return VnDataStreamHex::ToHex(mPage.margins[i]);
    for (int i = 0; i < HeaderCount; ++i)
        if (name == QLatin1String(kHeaderNames[i]))
            return VnDataStreamHex::ToHex(mPage.texts[i]);
    return QString();
}

QString VnDocument::PropertyToString(const QString& name) const
{
    const QString text = AttributeText(name);
    if (text.isNull())
        return VnSerializable::PropertyToString(name);
    return text;
}

void VnDocument::WriteAttributes(QTextStream& stream)
{
    const int version = CurrentWriteVersion();
    const auto write = [&stream](const char* name, const QString& text) {
        WriteXmlAttribute(QLatin1String(name), text, stream);
    };
    const auto writeAttribute = [this, &write](const char* name) { write(name, AttributeText(QLatin1String(name))); };
    write("Version", VnDataStreamHex::ToHex(qint32(version)));
    write("Build", VnDataStreamHex::ToHex(qint32(GetProgramVersion().revision)));
    write("HomeDia", ReferenceText(mHomeDiagram));
    write("PathS", VnDataStreamHex::ToHex(qint64(qint32(mPathSetting))));
    if (version < 52)
        write("UnColS", FlagText(mUnitColorScheme == 1));
    else
        write("ColS", VnDataStreamHex::ToHex(qint32(mUnitColorScheme)));
    write("OpLanS", VnDataStreamHex::ToHex(mLanguageSetting));
    {
        QByteArray bytes;
        QDataStream palette(&bytes, QIODevice::WriteOnly);
        (mPalette ? *mPalette : VnUnitColorPalette(const_cast<VnDocument*>(this))).Write(palette);
        write("UnColP", VnDataStreamHex::BytesToHex(bytes));
    }
    write("DisDN", FlagText(mDisplayFlag));
    if (!mLVaryW)
        write("LVaryW", FlagText(false));
    if (!mPrevSO)
        write("PrevSO", FlagText(false));
    if (!mKeepWP)
        write("KeepWP", FlagText(false));
    if (!mAvoPE)
        write("AvoPE", FlagText(false));
    write("DesEL", VnDataStreamHex::ToHex(mDesEL));
    write("AutoAspect", VnDataStreamHex::ToHex(mAutoAspect));
    if (!mAutoLOn)
        write("AutoLOn", FlagText(false));
    writeAttribute("PrOrd");
    writeAttribute("PrPgOr");
    for (const PrintFlag& flag : kPrintFlags)
        writeAttribute(flag.name);
    for (const char* margin : kMarginNames)
        writeAttribute(margin);
    for (const char* text : kHeaderNames)
        writeAttribute(text);
    writeAttribute("PrResN");
    writeAttribute("PrNumPFr");
    if (!mDesignMode)
        writeAttribute("DesignM");
    if (!mDesignPasswordDigest.isEmpty())
        writeAttribute("DMPass");
    writeAttribute("GameView");
    writeAttribute("GameDock");
    writeAttribute("AnalysisView");
    writeAttribute("AnalysisDock");
    if (version >= 51 && mTemplateFile != QLatin1String("Blank document.vnax"))
        writeAttribute("TemplateFile");
}

void VnDocument::WriteChildren(QTextStream& stream)
{
    SetProgressText(QCoreApplication::translate("VnDocument", "Storing gallery"));
    mGallery->WriteXml(stream);
    SetProgressText(QCoreApplication::translate("VnDocument", "Storing model"));
    if (mModel)
        mModel->WriteXml(stream);
    SetProgressText(QCoreApplication::translate("VnDocument", "Storing libraries"));
    mExternalDocuments->WriteXml(stream);
    SetProgressText(QCoreApplication::translate("VnDocument", "Storing grids"));
    mImportedGrids->WriteXml(stream);
    for (VnBook* book : mBooks)
        book->WriteXml(stream);
    if (mUnitColors)
        mUnitColors->WriteXml(stream);
    mExchangeRates.WriteXml(stream);
}
