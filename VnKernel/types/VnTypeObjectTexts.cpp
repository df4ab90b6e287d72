#include "VnNamedObject.h"

#include "base/VnException.h"
#include "tokens/VnTokenlist.h"
#include "types/VnNamedType.h"
#include "types/VnTypeDefinition.h"

QString VnNamedObject::Text(const VnLocaleInfo*, uint32_t, uint32_t) const
{
    throw VnSystemException(__LINE__, "include/VnNamedObject",
                            Vn::Kernel::NeverCalledText(QStringLiteral("VnNamedObject::Text")));
}

QString VnNamedType::Text(const VnLocaleInfo* locale, uint32_t nameStyle, uint32_t options) const
{
    const VnTypeDefinition* definition = Definition();
    // Text not yet parsed has no tokens to render.
    if (definition->HasUnparsedText())
        return definition->Text();
    VnTokenlist tokens(const_cast<VnNamedType*>(this), locale, (options & VnTokenlist::SpecialWordsBit) != 0);
    tokens.SetFormatWord(nameStyle);
    definition->WriteText(tokens);
    return tokens.Text();
}
