#pragma once

#include "vnserializable.h"

class VnDocument;

// The libraries (external documents) of a document, stored as "ExtDoc"; its entries are not
// built yet.
class VnExternalDocuments : public VnSerializable
{
public:
    explicit VnExternalDocuments(VnDocument* document) : mDocument(document) {}

    VnDocument* Document() const { return mDocument; }

    QString Tag() const override;
    bool HasChildren() const override;
    bool HasContents() const override;

private:
    VnDocument* mDocument;
};
