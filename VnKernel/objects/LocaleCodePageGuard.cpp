#include "objects/LocaleCodePageGuard.h"

#include "formats/VnLocaleId.h"
#include "objects/VnLocaleCollection.h"

#include <QTextCodec>

namespace {

struct LanguageCodePage {
    const char* language;
    int codePage;
};

const LanguageCodePage kLanguageCodePages[] = {
    {"bs", 1250},  {"cs", 1250},  {"hr", 1250},  {"hu", 1250},  {"pl", 1250},  {"ro", 1250},  {"sk", 1250},
    {"sl", 1250},  {"sq", 1250},  {"tk", 1250},  {"ba", 1251},  {"be", 1251},  {"bg", 1251},  {"kk", 1251},
    {"ky", 1251},  {"mk", 1251},  {"mn", 1251},  {"ru", 1251},  {"sah", 1251}, {"tg", 1251},  {"tt", 1251},
    {"uk", 1251},  {"af", 1252},  {"br", 1252},  {"ca", 1252},  {"co", 1252},  {"cy", 1252},  {"da", 1252},
    {"de", 1252},  {"en", 1252},  {"es", 1252},  {"eu", 1252},  {"fi", 1252},  {"fil", 1252}, {"fo", 1252},
    {"fr", 1252},  {"fy", 1252},  {"ga", 1252},  {"gd", 1252},  {"gl", 1252},  {"id", 1252},  {"is", 1252},
    {"it", 1252},  {"kl", 1252},  {"lb", 1252},  {"ms", 1252},  {"nb", 1252},  {"nl", 1252},  {"nn", 1252},
    {"no", 1252},  {"oc", 1252},  {"pt", 1252},  {"rm", 1252},  {"se", 1252},  {"sv", 1252},  {"sw", 1252},
    {"xh", 1252},  {"zu", 1252},  {"el", 1253},  {"tr", 1254},  {"he", 1255},  {"yi", 1255},  {"ar", 1256},
    {"ckb", 1256}, {"fa", 1256},  {"prs", 1256}, {"ug", 1256},  {"ur", 1256},  {"et", 1257},  {"lt", 1257},
    {"lv", 1257},  {"vi", 1258},  {"th", 874},   {"ja", 932},   {"ko", 949},
};

// Languages written in more than one script: the region decides, as the default script of the
// language in that region does (an empty region: the language's default script).
struct RegionCodePage {
    const char* language;
    const char* region;
    int codePage;
};

const RegionCodePage kRegionCodePages[] = {
    {"sr", "", 1251},   {"sr", "RS", 1251}, {"sr", "BA", 1251}, {"sr", "XK", 1251}, {"sr", "ME", 1250},
    {"az", "", 1254},   {"az", "AZ", 1254}, {"uz", "", 1254},   {"uz", "UZ", 1254}, {"zh", "", 936},
    {"zh", "CN", 936},  {"zh", "SG", 936},  {"zh", "TW", 950},  {"zh", "HK", 950},  {"zh", "MO", 950},
};

bool IsRegionDependent(const QString& language)
{
    for (const RegionCodePage& entry : kRegionCodePages) {
        if (language == QLatin1String(entry.language))
            return true;
    }
    return false;
}

}  // namespace

int LocaleCodePageGuard::AnsiCodePage(const VnLocaleId& id)
{
    const QString& language = id.Language();
    if (IsRegionDependent(language)) {
        for (const RegionCodePage& entry : kRegionCodePages) {
            if (language == QLatin1String(entry.language) && id.Region() == QLatin1String(entry.region))
                return entry.codePage;
        }
        return -1;
    }
    for (const LanguageCodePage& entry : kLanguageCodePages) {
        if (language == QLatin1String(entry.language))
            return entry.codePage;
    }
    return -1;
}

LocaleCodePageGuard::LocaleCodePageGuard(VnLocaleCollection* collection)
    : mCollection(collection), mLocale(collection->CurrentLocale())
{
    const VnLocaleId id = VnLocaleId::Of(mLocale);
    const int codePage = AnsiCodePage(id);
    if (codePage < 1250 || codePage > 1258)
        return;
    QTextCodec* codec = QTextCodec::codecForName("Windows-" + QByteArray::number(codePage));
    if (!codec)
        return;
    mCodec = QTextCodec::codecForLocale();
    QString name = id.Language();
    if (!id.Region().isEmpty())
        name += QLatin1Char('_') + id.Region().toUpper();
    QLocale::setDefault(QLocale(name));
    QTextCodec::setCodecForLocale(codec);
}

LocaleCodePageGuard::~LocaleCodePageGuard()
{
    if (mLocaleToRestore && mCollection->HasLocale(mLocaleToRestore))
        mCollection->SetCurrentLocale(mLocaleToRestore);
    if (mCodec) {
        QLocale::setDefault(mDefaultLocale);
        QTextCodec::setCodecForLocale(mCodec);
    }
}
