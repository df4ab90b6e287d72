#include "document/VnDocument.h"

#include "VnGui.h"
#include "VnNamedObject.h"
#include "base/VnException.h"
#include "books/VnBook.h"
#include "diagrams/VnDiagram.h"
#include "diagrams/VnUnitColorCollection.h"
#include "diagrams/VnUnitColorPalette.h"
#include "document/VnExternalDocuments.h"
#include "document/VnOldDocumentDeserializer.h"
#include "document/VnSetDropSetCommand.h"
#include "gallery/VnGallery.h"
#include "model/VnModel.h"
#include "objects/VnSymbolTable.h"
#include "storage/VnInputStorage.h"
#include "storage/VnObjectIdTable.h"
#include "undo/VnDataStreamHex.h"
#include "undo/VnUndoManager.h"
#include "undo/VnXmlContentHandler.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QTextStream>

#include <utility>

namespace {

// Process-wide reading and writing state; GUI thread only.
VnDocument* gMergeTarget = nullptr;
bool gModelOnly = false;
bool gAddressReferences = true;
bool gOlderBuild = false;

QString& ReadingPathValue()
{
    static QString path;
    return path;
}

}  // namespace

VnDocument::VnDocument(VnGui* gui, const QString& title)
    : mGui(gui)
    , mTitle(title)
    , mGallery(new VnGallery)
    , mExternalDocuments(new VnExternalDocuments(this))
    , mImportedGrids(new VnImportedGridCollection(this))
{
    // Made once the members it asks (the model) are set.
    mUndoManager.reset(new VnUndoManager(static_cast<VnUndoManagerOwner*>(this)));
}

VnDocument::~VnDocument()
{
    // The history goes first: its units refer to books and diagrams.
    if (mModel && mModel->UndoManager() == mUndoManager.get())
        mModel->SetUndoManager(nullptr);
    mUndoManager.reset();
    mOpenDiagrams.clear();
    while (!mOwnedDiagrams.isEmpty())
        delete mOwnedDiagrams.last();
    while (!mOwnedBooks.isEmpty())
        delete mOwnedBooks.last();
    mImportedGrids.reset();
    mUnitColors.reset();
    mPalette.reset();
    mOwnModel.reset();
}

VnModel* VnDocument::Model() const
{
    return mModel;
}

VnModel* VnDocument::CreateModel()
{
    mImportedGrids.reset(new VnImportedGridCollection(this));
    mOwnModel.reset();
    mOwnModel.reset(new VnModel);
    mModel = mOwnModel.get();
    mModel->SetUndoManager(mUndoManager.get());
    mNextObjectId = 1;
    return mModel;
}

VnBook* VnDocument::FindBook(const VnNamedObject* root) const
{
    if (!root)
        return nullptr;
    for (VnBook* book : mBooks)
        if (book->RootObject() == root)
            return book;
    return nullptr;
}

void VnDocument::EnterBook(VnBook* book)
{
    for (int i = 0; i < mBooks.size(); ++i) {
        if (mBooks.at(i) == book)
            return;
        if (mBooks.at(i)->RootObject() == book->RootObject()) {
            mBooks[i] = book;
            return;
        }
    }
    mBooks.append(book);
}

VnBook* VnDocument::HomeBook()
{
    VnNamedObject* top = mModel ? mModel->SymbolTable()->ScopeRootAt(VnSymbolTable::ModelRoot) : nullptr;
    if (!top)
        return nullptr;
    if (VnBook* book = FindBook(top))
        return book;
    return new VnBook(this, top);
}

void VnDocument::ForgetBook(VnBook* book)
{
    mBooks.removeAll(book);
    mOwnedBooks.removeAll(book);
}

void VnDocument::RegisterDiagram(VnDiagram* diagram)
{
    if (!mDiagrams.contains(diagram))
        mDiagrams.append(diagram);
}

void VnDocument::ForgetDiagram(VnDiagram* diagram)
{
    mDiagrams.removeAll(diagram);
    mOwnedDiagrams.removeAll(diagram);
    for (auto it = mOpenDiagrams.begin(); it != mOpenDiagrams.end();) {
        if (it.value() == diagram)
            it = mOpenDiagrams.erase(it);
        else
            ++it;
    }
    if (mHomeDiagram == diagram)
        mHomeDiagram = nullptr;
}

void VnDocument::Adopt(VnBook* book)
{
    if (!mOwnedBooks.contains(book))
        mOwnedBooks.append(book);
}

void VnDocument::Adopt(VnDiagram* diagram)
{
    if (!mOwnedDiagrams.contains(diagram))
        mOwnedDiagrams.append(diagram);
}

int VnDocument::NewObjectId()
{
    if (mModel)
        return int(mModel->RegisterObjectId());
    return mNextObjectId++;
}

void VnDocument::SetOpenDiagram(int view, VnDiagram* diagram)
{
    if (diagram)
        mOpenDiagrams.insert(view, diagram);
    else
        mOpenDiagrams.remove(view);
}

void VnDocument::ClearOpenDiagrams(const VnBook* book)
{
    for (auto it = mOpenDiagrams.begin(); it != mOpenDiagrams.end();) {
        if (!book || it.value()->Book() == book)
            it = mOpenDiagrams.erase(it);
        else
            ++it;
    }
}

bool VnDocument::IsOpen(const VnDiagram* diagram) const
{
    if (mViewMapFlag)
        return false;
    for (const VnDiagram* open : mOpenDiagrams)
        if (open == diagram)
            return true;
    return false;
}

bool VnDocument::ShowsBook(const VnBook* book) const
{
    if (mViewMapFlag || !book)
        return false;
    for (const VnDiagram* open : mOpenDiagrams)
        if (open->Book() == book)
            return true;
    return false;
}

VnDiagram* VnDocument::CurrentDiagram() const
{
    return mOpenDiagrams.value(mGui ? mGui->CurrentViewIndex() : 0, nullptr);
}

VnBook* VnDocument::CurrentBook() const
{
    const VnDiagram* diagram = CurrentDiagram();
    return diagram ? diagram->Book() : nullptr;
}

void VnDocument::ShowBook(VnBook* book)
{
    if (!book) {
        VnDiagram* first = mOpenDiagrams.value(0, nullptr);
        book = first ? first->Book() : nullptr;
    }
    if (!book || !book->CurrentDiagram())
        return;
    int view = mGui ? mGui->CurrentViewIndex() : 0;
    for (auto it = mOpenDiagrams.cbegin(); it != mOpenDiagrams.cend(); ++it) {
        if (it.value()->Book() == book) {
            view = it.key();
            break;
        }
    }
    VnDiagram* diagram = book->CurrentDiagram();
    mOpenDiagrams.insert(view, diagram);
    emit DiagramOpened(*diagram);
}

bool VnDocument::CanEdit() const
{
    return mDesignMode;
}

void VnDocument::SetProgressText(const QString& text)
{
    mProgressText = text;
    emit ProgressTextChanged(text);
}

void VnDocument::ProgressStep()
{
    emit ProgressStepped();
}

QString VnDocument::FilePath() const
{
    return QString();
}

QString VnDocument::ReadingFilePath() const
{
    return ReadingPath();
}

// --- references

QString VnDocument::ReferenceText(const VnSerializable* object)
{
    if (object)
        return AddressText(*object);
    if (CurrentAddressForm() == IdKeys)
        return VnDataStreamHex::ToHex(quint32(0));
    return VnDataStreamHex::ToHex(quint64(0));
}

VnSerializable* VnDocument::ResolveReference(const QByteArray& stored, VnDeserializeContext& context)
{
    QDataStream stream(stored);
    if (gAddressReferences) {
        const quint64 key = VnDeserializeContext::ReadAddressKey(stream);
        if (stream.status() != QDataStream::Ok || key == 0)
            return nullptr;
        return context.MapAddress(key);
    }
    qint32 index = 0;
    stream >> index;
    if (stream.status() != QDataStream::Ok)
        return nullptr;
    int mapped = index;
    context.MapIndex(mapped);
    const VnInputStorage* storage = context.CurrentStorage();
    if (!storage || mapped <= 0)
        return nullptr;
    return storage->Objects().At(uint32_t(mapped));
}

VnSerializable* VnDocument::ResolveReferenceAttribute(const QXmlStreamAttributes& attributes, const QString& name,
                                                      VnDeserializeContext& context)
{
    const QString text = attributes.value(name).toString();
    if (text.isEmpty())
        return nullptr;
    QByteArray bytes;
    HexTextToBytes(text, bytes);
    return ResolveReference(bytes, context);
}

// --- the single-file XML form

const QString& VnDocument::XmlDeclaration()
{
    static const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    return declaration;
}

void VnDocument::WriteSingleFile(QTextStream& stream, int writeVersion)
{
    struct Restore {
        bool live;
        AddressForm form;
        int version;
        ~Restore()
        {
            SetLiveDocument(live);
            SetAddressForm(form);
            SetCurrentWriteVersion(version);
        }
    } restore{SetLiveDocument(false), SetAddressForm(IdKeys), CurrentWriteVersion()};
    SetCurrentWriteVersion(writeVersion);
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(true);
    stream << XmlDeclaration();
    WriteXml(stream);
    stream.flush();
}

std::unique_ptr<VnDocument> VnDocument::ReadSingleFile(const QString& text, const QString& fileName, VnGui* gui)
{
    struct Restore {
        bool live;
        AddressForm form;
        QString path;
        ~Restore()
        {
            SetLiveDocument(live);
            SetAddressForm(form);
            ReadingPathValue() = path;
        }
    } restore{SetLiveDocument(false), SetAddressForm(IdKeys), SetReadingPath(fileName)};
    const auto invalid = [&fileName] {
        return VnUserException(QCoreApplication::translate("VnDocument", "File %1 is not a valid document.")
                                   .arg(QDir::toNativeSeparators(fileName)));
    };
    std::unique_ptr<VnDocument> document;
    {
        VnOldDocumentDeserializer root(gui);
        try {
            ParseXmlText(&root, text);
        } catch (const VnUserException& error) {
            // Damaged XML is no document; refusals of the document's own readers pass on.
            if (!root.Document())
                throw invalid();
            throw;
        }
        document = root.TakeDocument();
    }
    if (!document)
        throw invalid();
    return document;
}

// --- undo manager owner

void VnDocument::WhenTransactionClosed(bool tookEffect)
{
    emit TransactionClosed(tookEffect);
}

void VnDocument::WhenTransactionOpening()
{
    emit TransactionOpening();
}

void VnDocument::WhenTransactionOpened()
{
    emit TransactionOpened();
}

void VnDocument::WhenRevertStarting()
{
    mReverting = true;
}

void VnDocument::WhenRevertFinished()
{
    mReverting = false;
}

// --- process-wide state

VnDocument* VnDocument::MergeTarget()
{
    return gMergeTarget;
}

VnDocument* VnDocument::SetMergeTarget(VnDocument* target)
{
    return std::exchange(gMergeTarget, target);
}

bool VnDocument::ModelOnly()
{
    return gModelOnly;
}

bool VnDocument::SetModelOnly(bool on)
{
    return std::exchange(gModelOnly, on);
}

bool VnDocument::AddressReferences()
{
    return gAddressReferences;
}

bool VnDocument::SetAddressReferences(bool on)
{
    return std::exchange(gAddressReferences, on);
}

QString VnDocument::ReadingPath()
{
    return ReadingPathValue();
}

QString VnDocument::SetReadingPath(const QString& path)
{
    return std::exchange(ReadingPathValue(), path);
}

bool VnDocument::OlderBuild()
{
    return gOlderBuild;
}

bool VnDocument::SetOlderBuild(bool on)
{
    return std::exchange(gOlderBuild, on);
}

VnPtr<VnUndoUnit> VnDocument::DropSetCommand(bool flag)
{
    return VnPtr<VnUndoUnit>(new VnSetDropSetCommand(VnPtr<VnHSelectableSet>(new VnHSelectableSet(mDropSet)), flag, this));
}
