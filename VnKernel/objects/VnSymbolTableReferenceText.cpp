#include "objects/VnSymbolTable.h"

#include "VnNamedObject.h"
#include "formats/VnLocaleInfo.h"

// Writing a chosen name entry as a context refers to it.

QString VnSymbolTable::ReferenceText(const VnNamedObject* object, const VnNameEntry& entry,
                                     const VnLocaleInfo* locale, uint32_t style, const VnNamedObject* context,
                                     const VnNamedObject* contextParent, int* ownLength, bool* quoted) const
{
    const bool needsQuotes = VnLocaleInfo::NameNeedsQuoting(entry.Text());
    QString own = VnLocaleInfo::QuotedPlainName(entry.Text());
    // Read untagged, a name is taken in the locale; one of another locale may then find
    // another object.
    bool tagged = false;
    if (entry.Locale() && entry.Locale() != locale
        && Resolve(VnNameEntry(locale, entry.Text()), contextParent, false) != object) {
        own = QLatin1Char('_') + VnNamedObject::LocaleName(entry.Locale()).section(QLatin1Char('_'), 0, 0)
              + QLatin1Char('_') + own;
        tagged = true;
    }
    if (ownLength)
        *ownLength = own.size();
    if (quoted)
        *quoted = needsQuotes;

    const VnNamedObject* parent = object->Parent();
    // An unnamed parent (a scope root) cannot be written in front.
    if ((style & QualificationMask) == 0 || !parent || parent == contextParent || parent->Names().isEmpty()
        || Resolve(entry, contextParent, tagged) == object)
        return own;
    uint32_t parentStyle = style & ~uint32_t(ProgressMask);
    return FormatName(parent, locale, parentStyle, nullptr, context) + QLatin1Char('.') + own;
}
