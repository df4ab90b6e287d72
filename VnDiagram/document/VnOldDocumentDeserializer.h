#pragma once

#include "document/VnDocumentDeserializer.h"

#include <QHash>

// The root of a pass over the single-file XML form: stored "_Addr" keys map to the objects
// read in this pass; any other nonzero key maps to null.
class VnOldDocumentDeserializer : public VnDocumentDeserializer
{
public:
    explicit VnOldDocumentDeserializer(VnGui* gui);

    void RegisterAddress(const QByteArray& stored, VnSerializable* object) override;
    VnSerializable* MapAddress(quint64 key) override;

private:
    QHash<quint64, VnSerializable*> mAddresses;
};
