#include "model/VnModel.h"

#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnSetTextCommand.h"
#include "undo/VnDoTransaction.h"

void VnModel::SetDefinitionText(VnNamedObject* object, const QString& text)
{
    const VnLocaleCollection* locales = mSymbolTable ? mSymbolTable->Locales() : nullptr;
    const VnLocaleInfo* locale = locales ? locales->CurrentLocale() : nullptr;
    VnSetTextCommand command(object, text, locale);
    // Inside a change the change reports a failure; on its own the text is a change of its own.
    if (VnDoTransaction* transaction = VnDoTransaction::Current(this)) {
        transaction->DoOrThrow(command);
        return;
    }
    VnDoTransaction::CurrentOrOwn own(this);
    own.Do(command);
}
