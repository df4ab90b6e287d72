#pragma once

#include "objects/VnNameEntry.h"

#include <QString>

#include <optional>

class VnLocaleInfo;

// Of an object's names, the one a completion offers for a typed text: among the names whose
// first significant characters (all but "_", the soft hyphen and white space) equal the typed
// text ignoring case, the cheapest; a name in another locale costs 5 (with localeTag it is not
// considered), the form as the form preference of the object's kind group ranks it (1: short
// forms first; form 4 costs 4). Nothing costs 8 or more; on equal cost the earlier name wins.
std::optional<VnNameEntry> BestNameForm(int formPreference, const QString& typed, const VnLocaleInfo* locale,
                                        bool localeTag, const VnNameList& names);
