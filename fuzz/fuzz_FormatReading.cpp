// Reading numbers, dates and times by format. The first byte picks the type (mixed, points in
// seconds, points in months), the locale and the reading flags; the rest is UTF-16 text, split
// into several texts at U+FFFF. Texts that cannot be read are refused with a user error; an
// internal error or a crash is a finding.
#include "formats/VnFormatCollection.h"

#include "base/VnException.h"
#include "formats/VnLocaleInfo.h"
#include "types/VnMixedType.h"

#include "VnFuzzInput.h"
#include "VnKernel/formats/VnFormatTestSupport.h"

#include <QLocale>
#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const VnLocaleInfo english(QLocale(QLocale::English, QLocale::UnitedKingdom));
    static const VnLocaleInfo german(QLocale(QLocale::German, QLocale::Germany));
    static const VnPtr<VnType> seconds = VnFormatTest::SecondsType();
    static const VnPtr<VnType> months = VnFormatTest::MonthsType();
    const uint8_t selector = data[0];
    const VnType* types[3] = {VnMixedType::Instance(), seconds.get(), months.get()};
    const VnType* type = types[(selector & 3) % 3];
    const VnLocaleInfo* locale = (selector & 4) ? &german : &english;
    const bool mayAsk = selector & 8;
    const bool singleEntry = selector & 16;

    const QStringList texts = FuzzText(data + 1, size - 1).split(QChar(0xFFFF));
    for (const QString& text : texts)
        VnFormatCollection::TryReadValue(nullptr, text, type, locale, mayAsk, singleEntry);

    // Texts of several shapes in one collection share its formats.
    VnFormatCollection collection(locale, mayAsk, singleEntry);
    for (const QString& text : texts) {
        try {
            collection.IsPointInTime(nullptr, text, type);
            collection.ReadValue(nullptr, text, type);
        } catch (const VnUserException&) {
        }
    }
    VnFormatCollection all(locale, mayAsk, singleEntry);
    all.ReadValues(nullptr, texts, type);
    return 0;
}
