#include "formats/VnLocaleInfo.h"

#include "VnNamedObject.h"
#include "formats/VnLocaleId.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnReservedWords.h"

void VnLocaleInfo::PrepareBuiltInNames(const VnLocaleInfo* locale, VnSymbolTable* table)
{
    if (!table)
        return;
    const bool neutral = locale == nullptr;
    if (!neutral && VnLocaleId::Of(locale).Language() != QLatin1String("en"))
        return;
    for (int id = 0; id < VnReservedWords::Count; ++id) {
        // A keyword is named either in the neutral locale (the symbols) or in English.
        if (VnReservedWords::IsNeutral(id) != neutral)
            continue;
        VnNamedObject* keyword = table->PredefinedObject(VnNamedObject::KeywordKind, id);
        if (!keyword || !keyword->Text(locale, 0).isEmpty())
            continue;
        keyword->ApplyName(VnNameEntry(locale, VnReservedWords::Text(id), 0), 0);
    }
}
