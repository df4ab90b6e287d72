#pragma once

#include "vnserializable.h"

// The document's style gallery, stored as "VnGallery"; its entries are not built yet.
class VnGallery : public VnSerializable
{
public:
    int EntryCount() const { return 0; }
    // Set when the gallery changed in a way the diagrams must show; cleared by the document.
    bool PendingChange() const { return mPendingChange; }
    void SetPendingChange(bool pending) { mPendingChange = pending; }

    QString Tag() const override;
    bool HasChildren() const override;
    bool HasContents() const override;

private:
    bool mPendingChange = false;
};
