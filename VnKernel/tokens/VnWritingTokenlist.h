#pragma once

#include "tokens/VnFormattingTokenlist.h"

#include <cstdint>

class VnDefinitionWriter;

// A formatting token list that writes each laid-out token straight into its writer's document,
// in the character format of the token's class, and keeps no text of its own. With a positive
// limit it stops (VnTruncateException) at the first line break, and before any token once more
// than the limit was written; what was written stays in the document.
class VnWritingTokenlist : public VnFormattingTokenlist
{
public:
    // options: the name style (bit 18 the equation-form flag). Takes the writer's element
    // display mode.
    VnWritingTokenlist(VnNamedObject* owner, const VnLocaleInfo* locale, uint32_t options, VnDefinitionWriter* writer);

    // Writes out the pending items, closing an open number-and-unit group; appends no end item.
    void Finish() override;
    VnLogical ElementDisplay() const override;
    void SetElementDisplay(VnLogical mode) override;
    // Lifts the limit, writes out the pending items and lets the writer write its placeholder.
    void AppendElementsPlaceholder(bool isData, int count) override;
    // Writes the item out at once unless a unit may still follow a number.
    Item AppendAt(Item item, int depth) override;

    // Writes every pending item in order and empties the pending list.
    void Flush();
    // Writes the item's line breaks, indentation and text, each checked against the limit.
    void WriteItem(const Item& item);
    // The token class an item is written in.
    int TokenClassOf(const Item& item, const QString& text) const;

private:
    VnDefinitionWriter* mWriter;
};
