#include "objects/VnSymbolTable.h"

#include "VnNamedObject.h"
#include "formats/VnLocaleId.h"
#include "formats/VnModelOwner.h"
#include "model/VnModel.h"

// The symbol table's part in changes of the locale collection.

void VnSymbolTable::NotifyCurrentLocaleChanged(int code)
{
    if (!mModel)
        return;
    if (mModel->ChangeDepth() > 0)
        mModel->SetLocaleChanged(true);
    if (VnModelOwner* host = VnModelOwner::Of(mModel))
        host->CurrentLocaleChanged(code);
}

void VnSymbolTable::ReplaceLocaleEverywhere(const VnLocaleInfo* previous, const VnLocaleInfo* replacement)
{
    if (previous == replacement || !mModel)
        return;
    if (VnModelOwner* host = VnModelOwner::Of(mModel))
        host->LocaleReplaced(VnLocaleId::Of(previous), VnLocaleId::Of(replacement));
    for (int kind = 0; kind < VnNamedObject::KindCount; ++kind) {
        for (VnNamedObject* object : mModel->ObjectsOfKind(kind))
            object->ReplaceNameLocale(previous, replacement);
    }
}
