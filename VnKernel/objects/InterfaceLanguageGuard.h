#pragma once

#include <QStringList>
#include <QVector>

class VnLocaleCollection;
class VnLocaleInfo;

// For the lifetime of one operation of the document in the languages of a set of locales: the
// first locale becomes the collection's current locale and the locales, in order, the
// application's user-interface languages. Both are restored at the end of the scope, also when
// an exception leaves it. Guards nest and end in reverse order. Used by the GUI thread only.
class InterfaceLanguageGuard
{
public:
    // The locales must not be empty, and the collection must have the first one.
    InterfaceLanguageGuard(VnLocaleCollection* collection, const QVector<const VnLocaleInfo*>& locales);
    InterfaceLanguageGuard(const InterfaceLanguageGuard&) = delete;
    InterfaceLanguageGuard& operator=(const InterfaceLanguageGuard&) = delete;
    ~InterfaceLanguageGuard();

private:
    VnLocaleCollection* mCollection;
    const VnLocaleInfo* mLocale;
    QStringList mLanguages;
};
