#include "VnObjectTestSupport.h"
#include "VnTestLocales.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "formats/VnLocaleInfo.h"
#include "model/VnModel.h"
#include "objects/VnNameForms.h"
#include "objects/VnSymbolTable.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

const VnLocaleInfo* German() { return VnNamedObject::LocaleByName(QStringLiteral("de_DE")); }
const VnLocaleInfo* French() { return VnNamedObject::LocaleByName(QStringLiteral("fr_FR")); }

VnNameForms Forms(const VnLocaleInfo* locale, const std::array<const char*, 5>& texts)
{
    VnNameForms forms(locale);
    for (int i = 0; i < VnNameForms::FormCount; ++i)
        forms.SetForm(i, QString::fromUtf8(texts[static_cast<size_t>(i)]));
    return forms;
}

// --- name forms as one text

TEST(NameFormsText, WrittenAndReadBack)
{
    const struct {
        const VnLocaleInfo* locale;
        std::array<const char*, 5> forms;
        const char* text;
        const char* prefixed;
    } cases[] = {
        {English(), {"Sales", "sls", "Sales", "sls", ""}, "Sales&sls&Sales&sls", "_en_Sales&sls&Sales&sls"},
        {English(), {"A", "", "C", "", ""}, "A&&C", "_en_A&&C"},
        {English(), {"", "", "", "D", ""}, "&&&D", "_en_&&&D"},
        {English(), {"", "b", "", "", ""}, "&b", "_en_&b"},
        {German(), {"Umsatzsteuer", "USt", "", "", ""}, "Umsatzsteuer&USt", "_de_Umsatzsteuer&USt"},
        {German(), {"Größe", "", "Größen", "", ""}, "Größe&&Größen", "_de_Größe&&Größen"},
        {French(), {"coût", "", "", "", ""}, "coût", "_fr_coût"},
        {French(), {"taux d'intérêt", "taux", "", "", ""}, "'taux d''intérêt'&taux",
         "_fr_'taux d''intérêt'&taux"},
        {English(), {"Growth rate", "a&b", "'x", "", ""}, "'Growth rate'&'a&b'&'''x'",
         "_en_'Growth rate'&'a&b'&'''x'"},
        {English(), {"€", "%", "1st", "", ""}, "€&%&'1st'", "_en_€&%&'1st'"},
        {nullptr, {"", "Kelvin", "", "", ""}, "&Kelvin", "__&Kelvin"},
        {English(), {"", "", "", "", ""}, "", "_en_"},
    };
    for (const auto& c : cases) {
        const VnNameForms forms = Forms(c.locale, c.forms);
        EXPECT_EQ(forms.ToText(false), QString::fromUtf8(c.text));
        EXPECT_EQ(forms.ToText(true), QString::fromUtf8(c.prefixed));

        VnNameForms read(c.locale);
        read.FromText(forms.ToText(false));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(read.Form(i), forms.Form(i)) << c.text << " form " << i;
        EXPECT_EQ(read.Locale(), c.locale);
    }
}

TEST(NameFormsText, GeneratedFormIsWrittenButNeverRead)
{
    const VnNameForms forms = Forms(English(), {"", "", "", "", "Variable7"});
    EXPECT_EQ(forms.ToText(false), QStringLiteral("&&&&Variable7"));
    VnNameForms read(English());
    EXPECT_THROW(read.FromText(forms.ToText(false)), VnUserException);
}

TEST(NameFormsText, Reading)
{
    const struct {
        const char* text;
        std::array<const char*, 4> forms;
    } cases[] = {
        {"'a&b'&c", {"a&b", "c", "", ""}},
        {"it's", {"it's", "", "", ""}},
        {"'it''s'", {"it's", "", "", ""}},
        {"'ab'c&d", {"abc", "d", "", ""}},  // a quote followed by anything else closes
        {"a&&&d", {"a", "", "", "d"}},
        {"&&", {"", "", "", ""}},
        {"''", {"", "", "", ""}},
        {"'open&ended", {"open&ended", "", "", ""}},
        {"a'&'b", {"a'", "b", "", ""}},
        {"", {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        VnNameForms forms = Forms(English(), {"x", "x", "x", "x", "generated"});
        forms.FromText(QString::fromUtf8(c.text));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(forms.Form(i), QString::fromUtf8(c.forms[static_cast<size_t>(i)])) << c.text << " form " << i;
        EXPECT_TRUE(forms.Form(4).isEmpty()) << c.text;
    }
}

TEST(NameFormsText, TooManyForms)
{
    VnNameForms forms = Forms(English(), {"keep", "", "", "", ""});
    try {
        forms.FromText(QStringLiteral("a&b&c&d&e"));
        FAIL() << "no exception";
    } catch (const VnUserException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Too many name forms."));
    }
    // The record is left as it was.
    EXPECT_EQ(forms.Form(0), QStringLiteral("keep"));
    EXPECT_NO_THROW(forms.FromText(QStringLiteral("a&b&c&'d&e'")));
    EXPECT_EQ(forms.Form(3), QStringLiteral("d&e"));
}

// --- normalised names and numbering templates

TEST(NameNormalization, Names)
{
    const struct {
        const char* text;
        const char* normalized;
    } cases[] = {
        {"  Sales__tax \n", "Sales_tax"},
        {"Sales \n tax", "Sales tax"},
        {"Sales\n tax", "Sales tax"},
        {"Sales\u00AD\u00ADtax", "Sales\u00ADtax"},
        {"Sales\t_ tax", "Sales\ttax"},
        {"_Umsatz_", "Umsatz"},
        {"\u00A0prix\u00A0unitaire\u00A0", "prix\u00A0unitaire"},
        {"a", "a"},
        {" \n_\u00AD ", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VnNamedObject::NormalizeName(QString::fromUtf8(c.text)), QString::fromUtf8(c.normalized))
            << c.text;
}

TEST(NameNormalization, EntryKeepsLocaleAndForm)
{
    const VnNameEntry entry(German(), QStringLiteral("  Umsatz steuer  "), 3);
    const VnNameEntry normalized = VnNamedObject::NormalizedEntry(entry);
    EXPECT_EQ(normalized.Locale(), German());
    EXPECT_EQ(normalized.Form(), 3);
    EXPECT_EQ(normalized.Text(), QStringLiteral("Umsatz steuer"));
}

TEST(NumberingPattern, Templates)
{
    const struct {
        const char* name;
        const char* pattern;
    } cases[] = {
        {"Cost12", "Cost%1"},
        {"Cost", "Cost %1"},
        {"Run 2 of 10", "Run 2 of %1"},
        {"%1 copy", "%1 copy"},
        {"element %1", "element %1"},
        {"7", "%1"},
        {"x1y", "x%1y"},
        {"Kosten 2024 Q3", "Kosten 2024 Q%1"},
        {"", " %1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VnNamedObject::NumberingPattern(QString::fromUtf8(c.name)), QString::fromUtf8(c.pattern))
            << c.name;
    EXPECT_EQ(VnNamedObject::NumberingPattern(QStringLiteral("Cost12")).arg(3), QStringLiteral("Cost3"));
}

// --- name clashes

// A small model: a root and a built-ins root, a context submodel under the root, a submodel
// beside it, a component function and a scenario.
class NameClashTest : public ::testing::Test
{
protected:
    NameClashTest()
    {
        mRoot = Make(VnNamedObject::SubmodelKind, nullptr);
        mBuiltIns = Make(VnNamedObject::SubmodelKind, nullptr);
        Table().SetScopeRoot(VnSymbolTable::ModelRoot, mRoot);
        Table().SetScopeRoot(VnSymbolTable::BuiltInsRoot, mBuiltIns);
        mContext = Make(VnNamedObject::SubmodelKind, mRoot);
        mOutside = Make(VnNamedObject::SubmodelKind, mRoot);
        mFunction = Make(VnNamedObject::ComponentKind, mRoot, VnNamedObject::ComponentFunction);
        mInFunction = Make(VnNamedObject::VariableKind, mFunction, VnNamedObject::ChildOfComponent);
        mScenario = Make(VnNamedObject::SubmodelKind, mRoot, VnNamedObject::ScenarioSubmodel);
        mBuiltInGroup = Make(VnNamedObject::SubmodelKind, mBuiltIns);
    }

    VnSymbolTable& Table() { return *mModel.SymbolTable(); }

    TestObject* Make(int kind, VnNamedObject* parent, uint32_t flags = 0)
    {
        mObjects.push_back(std::make_unique<TestObject>(&mModel, kind, flags));
        mObjects.back()->SetParent(parent);
        return mObjects.back().get();
    }

    // A variable under the parent carrying the name, entered in the name index.
    TestObject* Named(VnNamedObject* parent, const VnLocaleInfo* locale, const char* text, uint32_t flags = 0)
    {
        TestObject* object = Make(VnNamedObject::VariableKind, parent, flags);
        const VnNameEntry entry(locale, QString::fromUtf8(text));
        object->SetName(entry);
        Table().InsertEntry(object, entry);
        return object;
    }

    VnModel mModel;
    std::vector<std::unique_ptr<TestObject>> mObjects;
    TestObject* mRoot;
    TestObject* mBuiltIns;
    TestObject* mContext;
    TestObject* mOutside;
    TestObject* mFunction;
    TestObject* mInFunction;
    TestObject* mScenario;
    TestObject* mBuiltInGroup;
};

TEST_F(NameClashTest, NameUsedOnceNeverClashes)
{
    const TestObject* single = Named(mContext, English(), "Unique");
    for (const VnLocaleInfo* locale : {English(), German(), static_cast<const VnLocaleInfo*>(nullptr)}) {
        for (int mode = 0; mode <= 2; ++mode) {
            for (bool exact : {false, true}) {
                bool ambiguous = true;
                bool hidden = true;
                EXPECT_FALSE(Table().QualificationNeeded(VnNameEntry(English(), QStringLiteral("unique")), exact,
                                                         locale, single, mRoot, mOutside, mode, &ambiguous,
                                                         &hidden));
                EXPECT_FALSE(ambiguous);
                EXPECT_FALSE(hidden);
            }
        }
    }
}

TEST_F(NameClashTest, Cases)
{
    // Siblings of one name in one locale.
    TestObject* alpha1 = Named(mContext, English(), "Alpha");
    Named(mContext, English(), "Alpha");
    // One under the context, one under the root; names equivalent but not equal.
    TestObject* beta1 = Named(mContext, English(), "Sales tax");
    TestObject* beta2 = Named(mRoot, English(), "sales_TAX");
    // The same name in two locales.
    TestObject* delta1 = Named(mContext, German(), "Delta");
    TestObject* delta2 = Named(mRoot, English(), "Delta");
    Named(mContext, English(), "Echo");
    TestObject* echo2 = Named(mRoot, German(), "Echo");
    // Neutral names match only exactly.
    Named(mContext, nullptr, "FOXTROT");
    TestObject* foxtrot2 = Named(mRoot, English(), "Foxtrot");
    TestObject* golf1 = Named(mContext, nullptr, "Golf");
    TestObject* golf2 = Named(mRoot, English(), "Golf");
    // Objects marked for deletion do not count.
    TestObject* hotel1 = Named(mContext, English(), "Hotel");
    TestObject* hotel2 = Named(mRoot, English(), "Hotel");
    hotel1->MarkForDeletion();
    // Only objects under the scope count in mode 2.
    Named(mOutside, English(), "India");
    TestObject* india2 = Named(mContext, English(), "India");
    // Inside a component function.
    Named(mFunction, English(), "Juliet", VnNamedObject::ChildOfComponent);
    TestObject* juliet2 = Named(mRoot, English(), "Juliet");
    // A scenario copy.
    TestObject* kilo1 = Named(mScenario, English(), "Kilo", VnNamedObject::ScenarioCopy);
    TestObject* kilo2 = Named(mOutside, English(), "Kilo");
    // Built-ins.
    TestObject* lima1 = Named(mBuiltIns, English(), "Lima");
    TestObject* lima2 = Named(mBuiltInGroup, English(), "Lima");
    // Siblings in two locales.
    TestObject* mike1 = Named(mContext, German(), "Mike");
    TestObject* mike2 = Named(mContext, English(), "Mike");

    const VnLocaleInfo* en = English();
    const VnLocaleInfo* de = German();
    const struct {
        const char* label;
        const VnNamedObject* candidate;
        const VnLocaleInfo* entryLocale;
        const char* text;
        const VnLocaleInfo* locale;
        bool exact;
        const VnNamedObject* context;
        const VnNamedObject* scope;
        int mode;
        bool clash;
        bool ambiguous;
        bool hidden;
    } cases[] = {
        {"sibling of the same name", alpha1, en, "Alpha", en, false, nullptr, nullptr, 1, true, true, false},
        {"sole child of its parent", beta1, en, "Sales tax", en, false, nullptr, nullptr, 1, false, false, false},
        {"nearest to the context", beta1, en, "Sales tax", en, false, mContext, nullptr, 0, false, false, false},
        {"hidden by a child of the context", beta2, en, "sales_TAX", en, false, mContext, nullptr, 0, true, false,
         true},
        {"other locale is farther", delta2, en, "Delta", en, false, mContext, nullptr, 0, false, false, false},
        {"own locale, nearer", delta1, de, "Delta", de, false, mContext, nullptr, 0, false, false, false},
        {"better locale but farther", delta1, de, "Delta", en, false, mContext, nullptr, 0, false, true, false},
        {"better locale and nearer", echo2, de, "Echo", en, false, mContext, nullptr, 0, true, true, true},
        {"locale-exact skips other locales", echo2, de, "Echo", en, true, mContext, nullptr, 0, false, false,
         false},
        {"neutral name of other case", foxtrot2, en, "Foxtrot", en, false, mContext, nullptr, 0, false, false,
         false},
        {"neutral name farther in locale", golf2, en, "Golf", en, false, mContext, nullptr, 0, false, false,
         false},
        {"neutral name hides another locale", golf2, en, "Golf", de, false, mContext, nullptr, 0, true, true, true},
        {"neutral candidate", golf1, nullptr, "Golf", nullptr, false, mContext, nullptr, 0, false, false, false},
        {"marked for deletion", hotel2, en, "Hotel", en, false, mContext, nullptr, 0, false, false, false},
        {"outside the scope", india2, en, "India", en, false, mOutside, mContext, 2, false, false, false},
        {"any scope", india2, en, "India", en, false, mOutside, mContext, 0, true, false, true},
        {"component function seen from outside", juliet2, en, "Juliet", en, false, mContext, nullptr, 0, false,
         false, false},
        {"component function seen from inside", juliet2, en, "Juliet", en, false, mFunction, nullptr, 0, true,
         false, true},
        {"inside the component function, the root's child is nearer", juliet2, en, "Juliet", en, false, mInFunction, nullptr, 0, false,
         false, false},
        {"scenario copy is farther", kilo2, en, "Kilo", en, false, mContext, nullptr, 0, false, false, false},
        {"scenario copy is hidden", kilo1, en, "Kilo", en, false, mContext, nullptr, 0, true, false, true},
        {"child of the built-ins root", lima1, en, "Lima", en, false, mContext, nullptr, 0, false, false, false},
        {"deeper under the built-ins root", lima2, en, "Lima", en, false, mContext, nullptr, 0, true, false, true},
        {"sibling in another locale", mike2, en, "Mike", en, false, nullptr, nullptr, 1, false, false, false},
        {"sibling in the locale under test", mike1, de, "Mike", en, false, nullptr, nullptr, 1, true, true, false},
    };
    for (const auto& c : cases) {
        bool ambiguous = !c.ambiguous;
        bool hidden = !c.hidden;
        const bool clash =
            Table().QualificationNeeded(VnNameEntry(c.entryLocale, QString::fromUtf8(c.text)), c.exact, c.locale,
                                        c.candidate, c.scope, c.context, c.mode, &ambiguous, &hidden);
        EXPECT_EQ(clash, c.clash) << c.label;
        EXPECT_EQ(ambiguous, c.ambiguous) << c.label;
        EXPECT_EQ(hidden, c.hidden) << c.label;
    }
}

TEST_F(NameClashTest, ScenarioOfTheContext)
{
    // Seen from inside the scenario, the copy is near and the outside object is the other
    // scenario.
    TestObject* copy = Named(mScenario, English(), "Oscar", VnNamedObject::ScenarioCopy);
    TestObject* outside = Named(mOutside, English(), "Oscar");
    TestObject* inner = Make(VnNamedObject::VariableKind, copy, VnNamedObject::ScenarioCopy);
    bool ambiguous = false;
    bool hidden = false;
    EXPECT_FALSE(Table().QualificationNeeded(VnNameEntry(English(), QStringLiteral("Oscar")), false, English(), copy,
                                             nullptr, inner, 0, &ambiguous, &hidden));
    EXPECT_TRUE(Table().QualificationNeeded(VnNameEntry(English(), QStringLiteral("Oscar")), false, English(),
                                            outside, nullptr, inner, 0, &ambiguous, &hidden));
    EXPECT_TRUE(hidden);
}

}  // namespace
