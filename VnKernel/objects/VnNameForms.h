#pragma once

#include "objects/VnNameEntry.h"

#include <QString>
#include <QVector>

#include <array>

class VnLocaleInfo;

// The five name forms of one locale carried together (forms 0 to 3 as a user writes them,
// 4 the generated name).
class VnNameForms
{
public:
    static constexpr int FormCount = 5;

    explicit VnNameForms(const VnLocaleInfo* locale = nullptr) : mLocale(locale) {}

    const VnLocaleInfo* Locale() const { return mLocale; }
    const QString& Form(int form) const { return mTexts[form]; }
    void SetForm(int form, const QString& text) { mTexts[form] = text; }

    // Empties the five texts and sets the locale.
    void Clear(const VnLocaleInfo* locale = nullptr);
    // The name of one form in this record's locale.
    VnNameEntry NameOfForm(int form) const;
    // One entry for every non-empty form of every record, in record order and form order.
    static VnNameList Expand(const QVector<VnNameForms>& records);

    // The forms as one text: the non-empty forms quoted as names in equations, each preceded
    // by as many "&" as bring the separators to its form number; with the language prefix,
    // "_", the language of the record's locale and "_" first.
    QString ToText(bool languagePrefix) const;
    // Reads forms 0 to 3 from such a text (without prefix); the locale stays. "&" outside
    // quotes ends a form; a quote that starts a form opens quoting, in which "''" stands for
    // a quote and any other quote closes. Raises VnUserException for a fifth form.
    void FromText(const QString& text);

    // Records of one locale compare by the concatenation of their five texts under that
    // locale's collation; records of different locales by language name, then dialect name.
    bool operator<(const VnNameForms& other) const;

private:
    std::array<QString, FormCount> mTexts;
    const VnLocaleInfo* mLocale;
};
