#include "formats/VnModelOwner.h"

#include "model/VnModel.h"

VnModelOwner* VnModelOwner::Of(const VnModel* model)
{
    return model ? dynamic_cast<VnModelOwner*>(model->parent()) : nullptr;
}

void VnModelOwner::LocaleAdded(const VnLocaleId&) {}

void VnModelOwner::LocaleRemoved(const VnLocaleId&) {}

void VnModelOwner::LocaleReplaced(const VnLocaleId&, const VnLocaleId&) {}

void VnModelOwner::CurrentLocaleChanged(int) {}

void VnModelOwner::NamedObjectCreated(VnNamedObject&) {}

void VnModelOwner::NamedObjectDestroyed(VnNamedObject&) {}
