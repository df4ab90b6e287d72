#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "tokens/VnDefinition.h"

void VnNamedObject::StoreText(const QString& text, const VnLocaleInfo* locale)
{
    if (mModel)
        mModel->MarkChanged(this);
    if (VnDefinition* definition = VnDefinition::DefinitionOf(this))
        definition->SetTextInLocale(text, locale);
}
