#include "types/VnListType.h"

#include "VnNamedObject.h"
#include "formats/VnLocaleInfo.h"
#include "values/VnInteger.h"

namespace {

// A comparison of two codes: exact three-valued when either is special, and taken only when
// it yields true.
bool Holds(VnLogical (*compare)(VnInteger, VnInteger), VnEnumeration a, VnEnumeration b)
{
    return compare(VnInteger(a.code), VnInteger(b.code)) == VnLogical::True;
}

VnEnumeration EnumerationOf(const VnValue& value)
{
    return value ? value->ToEnumeration() : VnEnumeration(VnCode32::Empty);
}

}  // namespace

QString VnListType::ValueText(VnEnumeration first, VnEnumeration last, const DisplayContext& context) const
{
    const int32_t n = Cardinality();
    if (n > 0 && Holds(VnInteger::EqualExact, first, VnEnumeration(0)) &&
        Holds(VnInteger::EqualExact, last, VnEnumeration(n - 1)) &&
        Holds(VnInteger::LessOrEqualExact, first, last)) {
        // The whole list: the name of the first element's parent (the list's named type when flat).
        const VnNamedObject* element = ElementObjectAt(0);
        const VnNamedObject* parent = element ? element->Parent() : nullptr;
        if (parent)
            return parent->Name(context.locale ? context.locale->Locale().name() : QLocale().name());
    }
    QString text = ElementName(first.code, context);
    if (VnInteger::NotEqualExact(VnInteger(first.code), VnInteger(last.code)) != VnLogical::False) {
        const VnLocaleInfo locale = context.locale ? *context.locale : VnLocaleInfo();
        text += QLatin1Char(' ') + locale.BuiltInNameText(21, context.nameStyle) + QLatin1Char(' ') +
                ElementName(last.code, context);
    }
    return text;
}

QString VnListType::ValueText(const VnValue& first, const VnValue& last, const DisplayContext& context) const
{
    return ValueText(EnumerationOf(first), EnumerationOf(last), context);
}
