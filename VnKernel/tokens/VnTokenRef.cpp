#include "tokens/VnTokenRef.h"

#include "VnNamedObject.h"
#include "formats/VnLocaleInfo.h"

#include <algorithm>

const VnTokenRef VnTokenRef::Null{0u};
const VnTokenRef VnTokenRef::One{1u};

VnTokenRef VnTokenRef::FromEmptyToken()
{
    return VnTokenRef(0, VnToken::EmptyRecord());
}

uint32_t VnTokenRef::LayoutFromText(QStringView text)
{
    uint32_t spaces = 0;
    uint32_t lineFeeds = 0;
    uint32_t tabs = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            lineFeeds = std::min(lineFeeds + 1, 255u);
            spaces = 0;
            tabs = 0;
        } else if (c == QLatin1Char('\t')) {
            tabs = std::min(tabs + 1, 255u);
        } else {
            spaces = std::min(spaces + 1, 255u);
        }
    }
    return spaces | lineFeeds << 8 | tabs << 16;
}

QString VnTokenRef::LeadingText(uint32_t layout)
{
    return QString(static_cast<int>((layout >> 8) & 0xFF), QLatin1Char('\n')) +
           QString(static_cast<int>((layout >> 16) & 0xFF), QLatin1Char('\t')) +
           QString(static_cast<int>(layout & 0xFF), QLatin1Char(' '));
}

bool VnTokenRef::Equals(const VnTokenRef& a, const VnTokenRef& b)
{
    return a.Record() == b.Record();
}

uint32_t VnTokenRef::StyleFor(uint32_t layout, uint32_t nameStyle)
{
    if (layout & DefaultFormFlag)
        nameStyle &= ~0xF00u;
    if (layout & PluralFlag)
        nameStyle |= PluralStyle;
    if (layout & AlternativeFormFlag)
        nameStyle = (nameStyle & ~0xE000u) | 0x1000u;
    return nameStyle;
}

QString VnTokenRef::TokenText(const VnLocaleInfo* locale, uint32_t nameStyle, const VnNamedObject* object,
                              const VnNamedObject* scope) const
{
    const VnToken::RToken& record = Record();
    if (record.Kind() == VnToken::RToken::NameKind)
        return NameText(record.Object(), locale, StyleFor(mLayout, nameStyle), object, scope);
    return record.AsText(locale, nameStyle);
}

QString VnTokenRef::FullText(const VnLocaleInfo* locale, uint32_t nameStyle, const VnNamedObject* object,
                             const VnNamedObject* scope) const
{
    return LeadingText() + TokenText(locale, nameStyle, object, scope);
}

QString VnTokenRef::NameText(const VnNamedObject* named, const VnLocaleInfo* locale, uint32_t nameStyle,
                             const VnNamedObject*, const VnNamedObject*)
{
    if (!named)
        return QString();
    if (nameStyle & PluralStyle) {
        const QString plural = named->Text(locale, VnNamedObject::NameForm(true, true));
        if (!plural.isEmpty())
            return plural;
    }
    // Names are not qualified by the object and scope yet: the bare name in the language.
    return named->Name(locale ? locale->Locale().name() : QLocale().name());
}
