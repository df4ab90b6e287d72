#include "tokens/VnToken.h"

#include "VnNamedObject.h"
#include "formats/VnLocaleId.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNameEntry.h"
#include "objects/VnSymbolTable.h"

#include <QByteArrayList>

namespace {

// The locale of a language section after the first: the locale the model's collection has for
// it, else the process-wide locale of that name.
const VnLocaleInfo* SectionLocale(const QString& name, const VnSymbolTable* table)
{
    const VnLocaleInfo* locale = VnNamedObject::LocaleByName(name);
    const VnLocaleCollection* collection = table ? table->Locales() : nullptr;
    if (!collection || !locale || collection->HasLocale(locale))
        return locale;
    const VnLocaleInfo* listed = collection->Find(VnLocaleId::FromString(name), false);
    return listed ? listed : locale;
}

}  // namespace

QList<VnNameEntry> VnToken::RToken::NewNames(const VnSymbolTable* table) const
{
    QList<VnNameEntry> names;
    if (Kind() != NameTextKind || mText.isEmpty())
        return names;
    if (!(mKindWord & NameFormsFlag)) {
        names.append(VnNameEntry(mPayload.configuration, Text(), 0));
        return names;
    }
    if (mText == "?")
        return names;
    // Sections: "forms" for the first language, then "\x04locale\x01forms" for each further
    // one; forms are separated by \x01 in form order.
    const QByteArrayList sections = mText.split('\x04');
    for (int i = 0; i < sections.size(); ++i) {
        QByteArray section = sections[i];
        const VnLocaleInfo* locale = mPayload.configuration;
        if (i > 0) {
            const int end = section.indexOf('\x01');
            const QByteArray name = end < 0 ? section : section.left(end);
            locale = SectionLocale(QString::fromUtf8(name), table);
            section = end < 0 ? QByteArray() : section.mid(end + 1);
        }
        const QByteArrayList forms = section.split('\x01');
        for (int form = 0; form < forms.size() && form <= 4; ++form) {
            if (!forms[form].isEmpty())
                names.append(VnNameEntry(locale, QString::fromUtf8(forms[form]), form));
        }
    }
    return names;
}
