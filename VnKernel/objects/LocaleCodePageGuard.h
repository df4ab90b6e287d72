#pragma once

#include <QLocale>

class QTextCodec;
class VnLocaleCollection;
class VnLocaleId;
class VnLocaleInfo;

// For the lifetime of one operation that exchanges text with other programs (clipboard, drag
// and drop, comma-separated files): when the collection's current locale has a Windows code
// page of 1250 to 1258, the process's default QLocale becomes that locale and the codec for
// locale text that code page. Everything is restored at the end of the scope, also when an
// exception leaves it. Guards nest and end in reverse order. Used by the GUI thread only.
class LocaleCodePageGuard
{
public:
    explicit LocaleCodePageGuard(VnLocaleCollection* collection);
    LocaleCodePageGuard(const LocaleCodePageGuard&) = delete;
    LocaleCodePageGuard& operator=(const LocaleCodePageGuard&) = delete;
    ~LocaleCodePageGuard();

    // A locale that becomes the collection's current locale when the guard ends (when the
    // collection still has it); null leaves the current locale as it is then.
    void SetLocaleToRestore(const VnLocaleInfo* locale) { mLocaleToRestore = locale; }

    // The Windows ANSI code page of a locale: 1250 to 1258, 874, 932, 936, 949 or 950; -1 for
    // a locale that has none (unknown languages, the neutral locale, Unicode-only scripts).
    // For sr, az, uz and zh the region decides the script.
    static int AnsiCodePage(const VnLocaleId& id);

private:
    VnLocaleCollection* mCollection;
    const VnLocaleInfo* mLocaleToRestore = nullptr;
    const VnLocaleInfo* mLocale;
    QLocale mDefaultLocale;
    // The codec for locale text before the guard; null when the guard changed nothing.
    QTextCodec* mCodec = nullptr;
};
