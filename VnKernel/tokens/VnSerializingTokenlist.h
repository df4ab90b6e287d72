#pragma once

#include "tokens/VnTokenlist.h"

// A token list that keeps every token as it arrives: no keyword dispatch, no depth, no layout
// added and no end item made. Definitions recorded for undo write themselves into one.
class VnSerializingTokenlist : public VnTokenlist
{
public:
    // In the primary locale of the object's model, equation form.
    VnSerializingTokenlist(VnNamedObject* object, bool typeWriting);

    // Adds the pending end item, when there is one.
    void Finish() override;
    // An end token becomes the pending item; any other item is added as it is.
    void Append(Item item) override;
};
