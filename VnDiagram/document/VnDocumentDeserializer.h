#pragma once

#include "vnserializable.h"

#include <QHash>

#include <memory>

class VnDocument;
class VnGui;

// The root of a pass that reads a whole document: its one element "VnDocument" becomes a new
// document for the front end, whose undo manager the pass binds. Gallery references map through
// the pass's table of gallery indices. The document stays with the deserializer until taken.
class VnDocumentDeserializer : public VnRootDeserializer
{
public:
    explicit VnDocumentDeserializer(VnGui* gui);
    ~VnDocumentDeserializer() override;

    VnDocument* Document() const { return mDocument; }
    std::unique_ptr<VnDocument> TakeDocument();

    VnDeserializer* CreateElement(const QString& tag, VnDeserializeContext& context,
                                  const QXmlStreamAttributes& attributes) override;
    void RegisterGalleryIndex(int stored, int actual) override;
    int MapGalleryIndex(int index) override;
    // Direct colours stay; an old reference whose index lies beyond the gallery becomes 0x10000.
    void MapGalleryRef(quint32& reference) override;

protected:
    // The pass's document, made by the subclass that reads into an existing one.
    void SetDocument(VnDocument* document, bool owned);

private:
    static VnUndoManager& Placeholder();

    VnGui* mGui;
    VnDocument* mDocument = nullptr;
    std::unique_ptr<VnDocument> mOwned;
    QHash<int, int> mGalleryIndices;
};
