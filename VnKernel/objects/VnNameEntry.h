#pragma once

#include <QList>
#include <QString>

#include <functional>

class VnLocaleInfo;

// One name of a named object: its locale (null for the language-neutral name), its text and
// its form (0 to 3 the long and short, singular and plural names a user writes, 4 the
// generated name).
class VnNameEntry
{
public:
    VnNameEntry() = default;
    VnNameEntry(const VnLocaleInfo* locale, const QString& text, int form = 0)
        : mLocale(locale), mText(text), mForm(form)
    {
    }

    const VnLocaleInfo* Locale() const { return mLocale; }
    void SetLocale(const VnLocaleInfo* locale) { mLocale = locale; }
    const QString& Text() const { return mText; }
    void SetText(const QString& text) { mText = text; }
    int Form() const { return mForm; }
    void SetForm(int form) { mForm = form; }

    bool IsEmpty() const { return mText.isEmpty(); }

    // Same locale and texts equal ignoring case; the form is not compared.
    bool operator==(const VnNameEntry& other) const;
    bool operator!=(const VnNameEntry& other) const { return !(*this == other); }
    // An order consistent with ==: by locale, then by lower-cased text (sorting copies of two
    // name lists makes them comparable as sets).
    bool operator<(const VnNameEntry& other) const;

private:
    const VnLocaleInfo* mLocale = nullptr;
    QString mText;
    int mForm = 0;
};

using VnNameList = QList<VnNameEntry>;
