#pragma once

#include "vnserializable.h"

class VnDocument;

// The units of the model with the colours given to them, stored as "ContentsColors"; its
// entries are not built yet.
class VnUnitColorCollection : public VnSerializable
{
public:
    VnUnitColorCollection(VnDocument* owner, bool beingRead) : mOwner(owner), mBeingRead(beingRead) {}

    VnDocument* Owner() const { return mOwner; }
    bool IsBeingRead() const { return mBeingRead; }

    QString Tag() const override;
    bool HasChildren() const override;
    bool HasContents() const override;
    void EndElement(VnDeserializeContext& context) override;

private:
    VnDocument* mOwner;
    bool mBeingRead;
};
