#include "objects/VnNameEntry.h"

bool VnNameEntry::operator==(const VnNameEntry& other) const
{
    return mLocale == other.mLocale && mText.toLower() == other.mText.toLower();
}

bool VnNameEntry::operator<(const VnNameEntry& other) const
{
    if (mLocale != other.mLocale)
        return std::less<const VnLocaleInfo*>()(mLocale, other.mLocale);
    return mText.toLower() < other.mText.toLower();
}
