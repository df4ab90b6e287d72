#pragma once

#include "tokens/VnSerializingTokenlist.h"

class QIODevice;

// A token list that writes each token at once to a byte stream in the stored token form
// (VnToken::RToken::Store) and keeps nothing. Packed values are always written in full.
class VnStoringTokenlist : public VnSerializingTokenlist
{
public:
    // device: open for writing; not owned.
    VnStoringTokenlist(VnNamedObject* object, bool typeWriting, QIODevice* device);

    QIODevice* Device() const { return mDevice; }

    // Nothing: every token has been written as it came.
    void Finish() override {}
    void Append(Item item) override;
    VnLogical ElementDisplay() const override { return VnLogical::False; }
    void AppendElementsPlaceholder(bool, int) override {}
    // Writes the token; the depth is not used.
    Item AppendAt(Item item, int depth) override;

private:
    QIODevice* mDevice;
};
