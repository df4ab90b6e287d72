#include "books/VnBook.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "diagrams/VnDiagram.h"
#include "diagrams/VnSpreadsheetDiagram.h"
#include "document/VnDocument.h"
#include "undo/VnCreateCommand.h"
#include "undo/VnDataStreamHex.h"
#include "undo/VnDeleteCommand.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnTransaction.h"
#include "undo/VnUndoManager.h"

#include <QTextStream>

#include <new>

VnBook::VnBook(VnDocument* document) : mDocument(document), mPending(true)
{
    mDocument->Adopt(this);
    mId = mDocument->NewObjectId();
}

VnBook::VnBook(VnDocument* document, VnNamedObject* root) : mDocument(document), mPending(false)
{
    mDocument->Adopt(this);
    mId = mDocument->NewObjectId();
    BindTo(root);
}

VnBook::~VnBook()
{
    for (VnDiagram* diagram : mDiagrams)
        if (diagram->Book() == this)
            diagram->SetBook(nullptr);
    mSink.reset();
    mDocument->ForgetBook(this);
}

VnDiagram* VnBook::DiagramOf(const VnNamedObject* namedDiagram) const
{
    for (VnDiagram* diagram : mDiagrams)
        if (diagram->NamedDiagram() == namedDiagram)
            return diagram;
    return nullptr;
}

void VnBook::BindTo(VnNamedObject* root, bool enter)
{
    mRoot = root;
    mSink.reset(root ? new RootSink(root, this) : nullptr);
    if (enter && root)
        mDocument->EnterBook(this);
}

void VnBook::RootSink::ObjectDestroyed()
{
    Detach();
    mBook->mRoot = nullptr;
}

void VnBook::InsertDiagram(int index, VnDiagram* diagram)
{
    mDiagrams.insert(qBound(0, index, mDiagrams.size()), diagram);
    diagram->SetBook(this);
}

void VnBook::AppendDiagram(VnDiagram* diagram)
{
    InsertDiagram(mDiagrams.size(), diagram);
}

void VnBook::RemoveDiagram(VnDiagram* diagram)
{
    mDiagrams.removeAll(diagram);
    if (mCurrent == diagram)
        mCurrent = nullptr;
}

QString VnBook::Tag() const
{
    return QStringLiteral("VnBook");
}

bool VnBook::WritesAddress() const
{
    return true;
}

bool VnBook::HasChildren() const
{
    return !VnDocument::LiveDocument() && !mDiagrams.isEmpty();
}

bool VnBook::HasContents() const
{
    return false;
}

bool VnBook::HasProperty(const QString& name) const
{
    return name == QLatin1String("Id") || name == QLatin1String("CurrDia") || name == QLatin1String("RootNO");
}

VnSerializable* VnBook::Member(const QString&, const QString&)
{
    throw VnSystemException(QStringLiteral("VnBook::Member: Should never be called"));
}

VnRCreator* VnBook::Creator()
{
    return new RBookCreator(mDocument);
}

// --- reading

VnDeserializer* VnBook::CreateElement(const QString& tag, VnDeserializeContext& context,
                                      const QXmlStreamAttributes& attributes)
{
    const bool spreadsheet = tag == QLatin1String("VnSpreadsheetDiagram");
    if (!spreadsheet && tag != QLatin1String("VnDiagram"))
        throw VnSystemException(QStringLiteral("VnBook::CreateElement:Unknown Tag: ") + tag);
    VnDiagram* diagram = nullptr;
    if (!VnDocument::MergeTarget()) {
        diagram = spreadsheet ? new VnSpreadsheetDiagram(this, true) : new VnDiagram(this, true);
    } else {
        diagram = MergeDiagram(tag, context, attributes);
        if (!diagram)
            return mDocument->Discarder();
    }
    AppendDiagram(diagram);
    mDocument->RegisterDiagram(diagram);
    return diagram;
}

VnDiagram* VnBook::MergeDiagram(const QString& tag, VnDeserializeContext& context, const QXmlStreamAttributes& attributes)
{
    auto* named = dynamic_cast<VnNamedObject*>(
        VnDocument::ResolveReferenceAttribute(attributes, QStringLiteral("RootNO"), context));
    // Only diagrams of named diagrams the user made are merged.
    if (!named || named->PredefinedId() != -1)
        return nullptr;
    VnUndoManager* manager = mDocument->UndoManager();
    VnDoTransaction::CurrentOrOwn transaction(mDocument->Model());
    bool wasCurrent = false;
    if (VnDiagram* old = DiagramOf(named)) {
        wasCurrent = mCurrent == old;
        // Undo puts the replaced diagram back where it was.
        manager->Add(VnPtr<VnUndoUnit>(new InsertDiagramCommand(this, old, mDiagrams.indexOf(old))));
        VnDeleteCommand remove(old, true);
        transaction.DoOrThrow(remove);
    }
    VnSerializable* created = nullptr;
    VnCreateCommand create(&created, new VnDiagram::RDiagramCreator(this), tag);
    transaction.DoOrThrow(create);
    auto* diagram = dynamic_cast<VnDiagram*>(created);
    if (!diagram)
        return nullptr;
    manager->Add(VnPtr<VnUndoUnit>(new RemoveDiagramCommand(this, diagram)));
    if (wasCurrent)
        mCurrent = diagram;
    return diagram;
}

void VnBook::SetProperty(const QString& name, const QByteArray& value, VnDeserializeContext& context)
{
    VnDocument* target = VnDocument::MergeTarget();
    if (name == QLatin1String("Id")) {
        QDataStream stream(value);
        quint32 id = 0;
        stream >> id;
        mId = int(id);
    } else if (name == QLatin1String("CurrDia")) {
        if (!target || !target->FindBook(mRoot))
            mStoredCurrent = value;
    } else if (name == QLatin1String("RootNO")) {
        if (!target && VnDocument::LiveDocument() && !mRoot)
            BindTo(VnDocument::ResolveReferenceAs<VnNamedObject>(value, context));
    } else {
        VnSerializable::SetProperty(name, value, context);
    }
}

void VnBook::EndElement(VnDeserializeContext& context)
{
    if (mPending) {
        mCurrent = mStoredCurrent.isEmpty() ? nullptr : VnDocument::ResolveReferenceAs<VnDiagram>(mStoredCurrent, context);
        if (mCurrent && !mDiagrams.contains(mCurrent))
            mCurrent = nullptr;
        if (!mCurrent && !mDiagrams.isEmpty())
            mCurrent = mDiagrams.first();
        mStoredCurrent.clear();
        mPending = false;
    }
    VnUndoManager* manager = mDocument->UndoManager();
    if (manager && !manager->IsReplaying())
        manager->Add(VnPtr<VnUndoUnit>(new CurrentCheckCommand(this, false)));
}

// --- writing

void VnBook::WriteAttributes(QTextStream& stream)
{
    if (VnDocument::LiveDocument())
        WriteXmlAttribute(QStringLiteral("Id"), VnDataStreamHex::ToHex(quint32(mId)), stream);
    WriteXmlAttribute(QStringLiteral("CurrDia"), VnDocument::ReferenceText(mCurrent), stream);
    WriteXmlAttribute(QStringLiteral("RootNO"), VnDocument::ReferenceText(mRoot), stream);
}

void VnBook::WriteChildren(QTextStream& stream)
{
    if (VnDocument::LiveDocument())
        return;
    for (VnDiagram* diagram : mDiagrams)
        diagram->WriteXml(stream);
}

// --- creators

VnSerializable* VnBook::RBookCreator::Create(const QString&, VnDeserializeContext&, void* memory)
{
    if (memory)
        return new (memory) VnBook(mDocument);
    return new VnBook(mDocument);
}
