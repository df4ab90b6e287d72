#pragma once

#include "tokens/VnToken.h"

#include <QString>
#include <QStringView>

class VnLocaleInfo;
class VnNamedObject;

#include <cstdint>

// One entry of a token sequence or token list: the layout word (what precedes the token in its
// text) and a counted reference to the shared token record.
//
// Layout word: byte 0 spaces, byte 1 line feeds, byte 2 tabs (each saturating at 255), byte 3
// rendering flags (1 default name form, 2 plural, 4 alternative name form).
class VnTokenRef
{
public:
    static constexpr uint32_t DefaultFormFlag = 0x1000000;
    static constexpr uint32_t PluralFlag = 0x2000000;
    static constexpr uint32_t AlternativeFormFlag = 0x4000000;

    constexpr VnTokenRef() noexcept = default;
    // A layout word alone: writers take it wherever a token reference gives the layout.
    constexpr VnTokenRef(uint32_t layout) noexcept : mLayout(layout) {}
    VnTokenRef(uint32_t layout, VnToken token) noexcept : mLayout(layout), mToken(std::move(token)) {}
    // Adopts the record (a new record gains its first reference here).
    VnTokenRef(uint32_t layout, VnToken::RToken* record) noexcept : mLayout(layout), mToken(record) {}

    // The references with the layout words 0 and 1 and no token, passed to writers as the
    // layout of the first token they append.
    static const VnTokenRef Null;
    static const VnTokenRef One;
    // The empty end token with layout word 0.
    static VnTokenRef FromEmptyToken();

    uint32_t Layout() const { return mLayout; }
    void SetLayout(uint32_t layout) { mLayout = layout; }
    const VnToken& Token() const { return mToken; }
    VnToken& Token() { return mToken; }
    const VnToken::RToken& Record() const { return mToken.Record(); }
    int Kind() const { return mToken.Kind(); }
    bool IsKeyword(int id) const { return mToken.IsKeyword(id); }

    // The layout word of a whitespace text: a tab adds a tab, a line feed adds a line feed and
    // resets spaces and tabs, any other character adds a space; each count stops at 255.
    static uint32_t LayoutFromText(QStringView text);
    // The whitespace of a layout word: its line feeds, then its tabs, then its spaces.
    static QString LeadingText(uint32_t layout);
    QString LeadingText() const { return LeadingText(mLayout); }

    // The item comparison of token list equality: the tokens only, layouts ignored.
    static bool Equals(const VnTokenRef& a, const VnTokenRef& b);

    // Name-style bits that the item's flag byte adjusts.
    static constexpr uint32_t PluralStyle = 0x10000;
    // The name style as the item's flags adjust it: the default-form flag clears bits 8-11,
    // the plural flag adds bit 16, the alternative-form flag replaces bits 13-15 by bit 12.
    static uint32_t StyleFor(uint32_t layout, uint32_t nameStyle);
    // The token's text (without leading text) in the locale (null: the default locale) with
    // the name style as the item's flags adjust it, names written for the object relative to
    // the scope; bit 17 of the style quotes text literals.
    QString TokenText(const VnLocaleInfo* locale, uint32_t nameStyle, const VnNamedObject* object = nullptr,
                      const VnNamedObject* scope = nullptr) const;
    // The leading text and the token's text.
    QString FullText(const VnLocaleInfo* locale, uint32_t nameStyle, const VnNamedObject* object = nullptr,
                     const VnNamedObject* scope = nullptr) const;
    // The name of an object as token lists write it: the plural form where the style asks for
    // it and the object has one in the locale, else its name in the locale's language. All
    // token texts of names go through here.
    static QString NameText(const VnNamedObject* named, const VnLocaleInfo* locale, uint32_t nameStyle,
                            const VnNamedObject* object, const VnNamedObject* scope);

private:
    uint32_t mLayout = 0;
    VnToken mToken;
};
