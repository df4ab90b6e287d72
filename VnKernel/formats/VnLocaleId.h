#pragma once

#include <QString>

class VnLocaleInfo;

// A locale as commands and files name it: a language text ("en", "de") and a region or
// dialect text ("GB"); both empty for the language-neutral locale.
class VnLocaleId
{
public:
    VnLocaleId() = default;
    VnLocaleId(const QString& language, const QString& region) : mLanguage(language), mRegion(region) {}

    const QString& Language() const { return mLanguage; }
    const QString& Region() const { return mRegion; }

    bool operator==(const VnLocaleId& other) const
    {
        return mLanguage == other.mLanguage && mRegion == other.mRegion;
    }
    bool operator!=(const VnLocaleId& other) const { return !(*this == other); }

    // The language directly followed by the region ("enGB").
    QString ToString() const;
    // Underscores removed, the leading lower-case letters are the language, one "-" is
    // skipped and the upper-case letters after it are the region ("en_GB" and "en-GB").
    static VnLocaleId FromString(const QString& text);
    // The id of a locale object; empty for the neutral locale (null).
    static VnLocaleId Of(const VnLocaleInfo* locale);
    // The locale name under which the process-wide registry keeps the locale ("en_GB", "de").
    QString LocaleName() const;
    // Whether the text is a language code: 2 to 8 ASCII letters.
    static bool IsLanguageCode(const QString& text);

private:
    QString mLanguage;
    QString mRegion;
};
