#include "document/VnDocumentDeserializer.h"

#include "base/VnException.h"
#include "document/VnDocument.h"
#include "gallery/VnGallery.h"
#include "undo/VnUndoManager.h"

VnDocumentDeserializer::VnDocumentDeserializer(VnGui* gui)
    : VnRootDeserializer(Placeholder(), VnDeserializeContext::NewestVersion), mGui(gui)
{
}

VnDocumentDeserializer::~VnDocumentDeserializer() = default;

VnUndoManager& VnDocumentDeserializer::Placeholder()
{
    // Bound until the pass has its document; it has no owner and no model.
    static VnUndoManager manager(static_cast<VnUndoManagerOwner*>(nullptr));
    return manager;
}

std::unique_ptr<VnDocument> VnDocumentDeserializer::TakeDocument()
{
    return std::move(mOwned);
}

void VnDocumentDeserializer::SetDocument(VnDocument* document, bool owned)
{
    mOwned.reset(owned ? document : nullptr);
    mDocument = document;
    SetUndoManager(*document->UndoManager());
}

VnDeserializer* VnDocumentDeserializer::CreateElement(const QString& tag, VnDeserializeContext&,
                                                      const QXmlStreamAttributes&)
{
    if (tag != QLatin1String("VnDocument"))
        throw VnSystemException(QStringLiteral("VnDocumentDeserializer::CreateElement:Unknown Tag: ") + tag);
    auto* document = new VnDocument(mGui, QString());
    SetDocument(document, true);
    // Reading is no user action: the history starts when the load completes.
    document->UndoManager()->Enable(false);
    return document;
}

void VnDocumentDeserializer::RegisterGalleryIndex(int stored, int actual)
{
    mGalleryIndices.insert(stored, actual);
}

int VnDocumentDeserializer::MapGalleryIndex(int index)
{
    return mGalleryIndices.value(index, index);
}

void VnDocumentDeserializer::MapGalleryRef(quint32& reference)
{
    if (reference >= 0x1000000u)
        return;
    const int index = MapGalleryIndex(int(reference & 0xFFFFu));
    reference = (reference & 0xFFFF0000u) | (quint32(index) & 0xFFFFu);
    const VnGallery* gallery = mDocument ? mDocument->Gallery() : nullptr;
    if (CurrentReadVersion() <= 17 && index >= (gallery ? gallery->EntryCount() : 0))
        reference = 0x10000u;
}
