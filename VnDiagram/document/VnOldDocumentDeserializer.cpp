#include "document/VnOldDocumentDeserializer.h"

VnOldDocumentDeserializer::VnOldDocumentDeserializer(VnGui* gui) : VnDocumentDeserializer(gui) {}

void VnOldDocumentDeserializer::RegisterAddress(const QByteArray& stored, VnSerializable* object)
{
    if (object && object->MapsAddress())
        mAddresses.insert(ReadAddressKey(stored), object);
}

VnSerializable* VnOldDocumentDeserializer::MapAddress(quint64 key)
{
    // Only the objects of this pass: a stored key never reaches any other object.
    return mAddresses.value(key, nullptr);
}
