#pragma once

#include "tokens/VnFormattingTokenlist.h"

#include <cstdint>

// A formatting token list that stops after a number of lines (VnTruncateException on the item
// that would start one line too many) and writes its text line by line, each line cut to a
// width with an ellipsis. A suffix marked with MarkSuffix (the unit after the elements of an
// array) is always written at the end, and the last line leaves room for it.
class VnClippingTokenlist : public VnFormattingTokenlist
{
public:
    // Widths count UTF-16 code units. Bit 19 of the name style leaves out type arguments
    // after special values.
    VnClippingTokenlist(VnNamedObject* owner, const VnLocaleInfo* locale, uint32_t nameStyle,
                        const VnNumberFormat& format, int32_t maxWidth, int32_t maxLines);

    int32_t LineBreaks() const { return mLineBreaks; }
    // The item index at which building stopped; -1 while it has not.
    int32_t ClipIndex() const { return mClipIndex; }
    int32_t SuffixIndex() const { return mSuffixIndex; }

    void Clear() override;
    int MarkSuffix() override;
    Item AppendAt(Item item, int depth) override;

    using VnFormattingTokenlist::WriteText;
    // The lines collected, each cut to the width with "…"; "…" after the last line when
    // building stopped early; then the suffix.
    QString WriteText();

private:
    int32_t mMaxWidth;
    int32_t mMaxLines;
    int32_t mLineBreaks = 0;
    int32_t mClipIndex = -1;
    int32_t mSuffixIndex = -1;
};
