#pragma once

#include "tokens/VnTokenlist.h"

// A token list that keeps only the first and the last token other than end tokens: the source
// range of a term is resolved by letting the term write its tokens into one.
class VnGetFirstLastTokenlist : public VnTokenlist
{
public:
    // In the primary locale of the owner's model, equation form.
    explicit VnGetFirstLastTokenlist(VnNamedObject* owner);

    // The first list item when the first token is still wanted, then items from the last one
    // backwards until one that is not an end token has been taken.
    void AppendList(const QVector<Item>& items) override;
    void AppendTokens(const VnTokenlist& sequence) override;
    // End tokens are dropped; any other token becomes the last one, and the first one while
    // that is still wanted.
    void Append(Item item) override;

    Item First() const { return mFirst; }
    Item Last() const { return mLast; }
    // How many items Append has been given.
    int AppendCount() const { return mAppendCount; }

private:
    bool mFirstPending = true;
    Item mFirst;
    Item mLast;
    int mAppendCount = 0;
};
