#include "VnNamedObject.h"
#include "editor/VnCompletion.h"

#include <gtest/gtest.h>

#include <vector>

namespace completion_tests {

// The name a completion offers for a typed text, by locale, form and form preference.
TEST(BestNameForm, ChoosesTheCheapestMatchingName)
{
    const VnLocaleInfo* en = VnNamedObject::LocaleByName(QStringLiteral("en_GB"));
    const VnLocaleInfo* de = VnNamedObject::LocaleByName(QStringLiteral("de_DE"));
    ASSERT_NE(en, de);
    const VnNameList population = {VnNameEntry(en, QStringLiteral("Population"), 0),
                                   VnNameEntry(en, QStringLiteral("Pop"), 1),
                                   VnNameEntry(de, QStringLiteral("Bev\u00F6lkerung"), 0)};
    const VnNameList time = {VnNameEntry(de, QStringLiteral("Zeitachse"), 4), VnNameEntry(en, QStringLiteral("Zeit"), 4)};
    const VnNameList twins = {VnNameEntry(en, QStringLiteral("Stock_A"), 0), VnNameEntry(en, QStringLiteral("StockA"), 0)};
    struct Case
    {
        const char* name;
        const VnNameList& names;
        QString typed;
        bool localeTag;
        int preference;  // of the object's kind group: 1 short names
        QString chosen;  // empty: none
    };
    const std::vector<Case> cases = {
        {"the full form first", population, "pop", false, 0, "Population"},
        {"the short form first", population, "POP", false, 1, "Pop"},
        {"a name shorter than the typed text does not match", population, "popu", false, 1, "Population"},
        {"ignorable characters in the typed text", population, "po_ p", false, 0, "Population"},
        {"another locale costs more but is offered", population, "bev", false, 0, "Bev\u00F6lkerung"},
        {"a locale tag excludes other locales", population, "bev", true, 0, ""},
        {"nothing matches", population, "popx", false, 0, ""},
        {"form 4 in the locale", time, "zeit", false, 0, "Zeit"},
        {"form 4 in another locale is never chosen", time, "zeita", false, 0, ""},
        {"on equal cost the earlier name", twins, "stocka", false, 0, "Stock_A"},
        {"an empty text matches every name", population, "", false, 1, "Pop"},
    };
    for (const Case& c : cases) {
        const auto best = BestNameForm(c.preference, c.typed, en, c.localeTag, c.names);
        EXPECT_EQ(best ? best->Text() : QString(), c.chosen) << c.name;
    }
}

}  // namespace completion_tests
