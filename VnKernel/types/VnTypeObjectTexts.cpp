#include "VnNamedObject.h"

#include "base/VnException.h"
#include "tokens/VnTokenlist.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "types/VnType.h"
#include "types/VnTypeDefinition.h"

QString VnNamedObject::Text(const VnLocaleInfo*, uint32_t, uint32_t) const
{
    throw VnSystemException(__LINE__, "include/VnNamedObject",
                            Vn::Kernel::NeverCalledText(QStringLiteral("VnNamedObject::Text")));
}

QString VnNamedType::Text(const VnLocaleInfo* locale, uint32_t nameStyle, uint32_t options) const
{
    return Definition()->TextWithOptions(locale, nameStyle, options);
}

void VnTypeDefinition::WalkReferencedObjects(Walker& walker) const
{
    VnDefinition::WalkReferencedObjects(walker);
    if (!walker.WantsElementDefinitions() || !mCompiledType || mCompiledType->Kind() != VnType::ListKind)
        return;
    for (int32_t position = mCompiledType->ElementCount() - 1; position >= 0; --position) {
        const VnNamedElement* element = mCompiledType->ElementPtrAt(position);
        if (element)
            element->Definition()->WalkReferencedObjects(walker);
    }
}

bool VnTypeDefinition::RefersToVariable() const
{
    for (const VnTokenRef& item : mTokens->Items()) {
        if (item.Kind() != VnToken::RToken::NameKind)
            continue;
        const VnNamedObject* object = item.Record().Object();
        if (object && object->Kind() == VnNamedObject::VariableKind)
            return true;
    }
    return false;
}
