#pragma once

#include "tokens/VnTokenlist.h"

#include <QChar>

#include <cstdint>

// A token list that writes plain equation text in a name style: with the separating-spaces bit
// it puts one space where two tokens written directly after each other would read as one (a
// number and a number, a number and a name like "e2", two names), and it marks the last unit
// name after a number that asks for a plural as plural.
class VnFormattingTokenlist : public VnTokenlist
{
public:
    // Name-style bits read here.
    static constexpr uint32_t SeparatingSpacesStyle = 0x40000;
    static constexpr uint32_t OmitTypeStyle = 0x80000;
    static constexpr uint32_t NoSoftHyphensStyle = 0x200000;

    // Bit 18 of the style is the equation-form flag; the locale's default number format.
    VnFormattingTokenlist(VnNamedObject* owner, const VnLocaleInfo* locale, uint32_t nameStyle);
    VnFormattingTokenlist(VnNamedObject* owner, const VnLocaleInfo* locale, uint32_t nameStyle,
                          const VnNumberFormat& format);

    uint32_t NameStyle() const { return FormatWord(); }

    void Clear() override;
    Item AppendAt(Item item, int depth) override;
    // Marks a pending plural, finishes the list and writes each item's leading text and token
    // text in the name style (as the item's flags adjust it); with bit 21 without soft hyphens.
    QString WriteText(const VnNamedObject* object, const VnNamedObject* scope) override;

protected:
    // A number that asked for a plural was followed by unit names: the last one becomes plural.
    void MarkPendingPlural();
    // A number that asked for a plural was appended: a unit that follows may still change
    // the items from the number on.
    bool NumberUnitPending() const { return mPendingPlural; }
    // The items written in the name style, without marking or finishing.
    QString ItemsText(const VnNamedObject* object, const VnNamedObject* scope) const;

private:
    void ResetFormatting();

    bool mPendingPlural = false;
    bool mUnitSeen = false;
    bool mAfterNumber = false;
    bool mAfterName = false;
    QChar mLastCharacter = QLatin1Char(' ');
};
