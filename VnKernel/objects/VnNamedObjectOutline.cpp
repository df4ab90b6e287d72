#include "VnNamedObject.h"

#include "base/VnException.h"
#include "tokens/VnTokenlist.h"
#include "types/VnListType.h"
#include "types/VnNamedElement.h"

void VnNamedObject::GenerateOutline()
{
    throw VnSystemException(__LINE__, "VnKernel/VnNamedObject",
                            Vn::Kernel::NeverCalledText(QStringLiteral("VnNamedObject::GenerateOutline")));
}

QString VnNamedObject::ObjectDisplayText(const VnLocaleInfo* locale, uint32_t options) const
{
    // The token list only reads the objects it is given.
    VnNamedObject* self = const_cast<VnNamedObject*>(this);
    VnTokenlist tokens(self, locale);
    tokens.SetFormatWord(options);
    tokens.Add(VnTokenRef(), self);
    return tokens.Text();
}

VnNamedElement* VnNamedObject::ElementAtOwnOrdinal()
{
    auto* element = dynamic_cast<VnNamedElement*>(this);
    VnListType* list = element ? element->List() : nullptr;
    if (!list)
        return nullptr;
    const int32_t ordinal = element->Ordinal();
    // Ordinals above 0x7FFFFFFD are the special values.
    if (ordinal < 0 || ordinal > 0x7FFFFFFD || ordinal >= list->ElementCount())
        return nullptr;
    return list->ElementPtrAt(ordinal);
}
