#pragma once

#include "document/VnDocumentDeserializer.h"

#include <QVector>

// The context of a package read into a document: stored object indices map to the ids of the
// objects registered for them; an index beyond the table maps to 0.
class VnNewDocumentDeserializer : public VnDocumentDeserializer
{
public:
    VnNewDocumentDeserializer(VnDocument* document, VnGui* gui);

    void RegisterIndex(int stored, VnSerializable* object) override;
    void MapIndex(int& index) override;

private:
    QVector<int> mIndices;
};
