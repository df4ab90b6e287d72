#include "document/VnNewDocumentDeserializer.h"

#include "document/VnDocument.h"

VnNewDocumentDeserializer::VnNewDocumentDeserializer(VnDocument* document, VnGui* gui) : VnDocumentDeserializer(gui)
{
    SetDocument(document, false);
}

void VnNewDocumentDeserializer::RegisterIndex(int stored, VnSerializable* object)
{
    RegisterStoredIndex(mIndices, stored, object);
}

void VnNewDocumentDeserializer::MapIndex(int& index)
{
    index = index >= 0 && index < mIndices.size() ? mIndices.at(index) : 0;
}
