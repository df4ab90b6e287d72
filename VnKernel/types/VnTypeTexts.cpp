#include "types/VnType.h"

#include "tokens/VnTokenlist.h"
#include "types/VnListType.h"
#include "types/VnTypeTexts.h"

template <class T>
QString Vn::Kernel::TokenText(const VnType& type, const T& value, const VnType::DisplayContext& context)
{
    const uint32_t word = static_cast<uint32_t>(context.options);
    VnTokenlist list(const_cast<VnNamedObject*>(context.owner), context.locale, (word & VnTokenlist::SpecialWordsBit) != 0);
    list.SetFormatWord(word);
    type.ToTokens(list, value);
    return list.Text();
}

template QString Vn::Kernel::TokenText(const VnType&, const VnInteger&, const VnType::DisplayContext&);
template QString Vn::Kernel::TokenText(const VnType&, const VnReal&, const VnType::DisplayContext&);
template QString Vn::Kernel::TokenText(const VnType&, const VnLogical&, const VnType::DisplayContext&);
template QString Vn::Kernel::TokenText(const VnType&, const VnEnumeration&, const VnType::DisplayContext&);
template QString Vn::Kernel::TokenText(const VnType&, const VnError&, const VnType::DisplayContext&);
template QString Vn::Kernel::TokenText(const VnType&, const QString&, const VnType::DisplayContext&);

QString VnType::ValueToText(const VnType& type, VnLogical value, const DisplayContext& context)
{
    return Vn::Kernel::TokenText(type, value, context);
}

QString VnType::ValueToText(const VnType& type, const QString& value, const DisplayContext& context)
{
    return Vn::Kernel::TokenText(type, value, context);
}

QString VnType::ValueToText(const VnType& type, VnError value, const DisplayContext& context)
{
    return Vn::Kernel::TokenText(type, value, context);
}

QString VnType::ValueToText(const VnType& type, VnEnumeration value, const DisplayContext& context)
{
    return Vn::Kernel::TokenText(type, value, context);
}

QString VnType::DefinitionText(const VnNamedObject* owner, const VnLocaleInfo* locale, int options) const
{
    VnTokenlist list(const_cast<VnNamedObject*>(owner), locale, (options & VnTokenlist::SpecialWordsBit) != 0);
    GetTypeTokens(list);
    return list.Text();
}

QString VnType::NameText(const VnNamedObject* owner, const VnLocaleInfo* locale, int options) const
{
    VnTokenlist list(const_cast<VnNamedObject*>(owner), locale, (options & VnTokenlist::SpecialWordsBit) != 0);
    ReferenceTokens(list);
    return list.Text();
}

QString VnListType::ValueText(VnEnumeration value, const DisplayContext& context) const
{
    return ValueToText(*this, value, context);
}

QString VnListType::ValueText(const VnValue& value, const DisplayContext& context) const
{
    return ValueToText(*this, value ? value->ToEnumeration() : VnEnumeration(), context);
}
