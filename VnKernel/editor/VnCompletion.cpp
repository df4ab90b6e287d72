#include "editor/VnCompletion.h"

#include "base/VnText.h"

namespace {

// The cost of a name form: preferShort ranks short forms (1 and 3) first.
int CompletionFormCost(int form, bool preferShort)
{
    switch (form) {
    case 0: return preferShort ? 1 : 0;
    case 1: return preferShort ? 0 : 1;
    case 2: return preferShort ? 2 : 0;
    case 3: return preferShort ? 0 : 2;
    case 4: return 4;
    default: return 0;
    }
}

}  // namespace

std::optional<VnNameEntry> BestNameForm(int formPreference, const QString& typed, const VnLocaleInfo* locale,
                                        bool localeTag, const VnNameList& names)
{
    constexpr int NoCost = 8;
    const QString significant = Vn::Kernel::StripIgnorableCharacters(typed);
    const bool preferShort = formPreference == 1;
    std::optional<VnNameEntry> best;
    int bestCost = NoCost;
    for (const VnNameEntry& name : names) {
        const QString text = Vn::Kernel::StripIgnorableCharacters(name.Text());
        if (text.size() < significant.size() ||
            !Vn::Kernel::SameNameIgnoringSpaces(text.left(significant.size()), significant))
            continue;
        int cost = CompletionFormCost(name.Form(), preferShort);
        if (name.Locale() != locale) {
            if (localeTag)
                continue;
            cost += 5;
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = name;
        }
    }
    return best;
}
