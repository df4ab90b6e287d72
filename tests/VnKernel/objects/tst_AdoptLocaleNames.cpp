#include "VnObjectTestSupport.h"
#include "VnTestLocales.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "formats/VnLocaleInfo.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnReservedWords.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <vector>

namespace {

// A model with a few of its keywords: "(" (a symbol, named in the neutral locale), "," and
// "to" (words, named in English). Each keyword's sink logs its name changes.
struct KeywordModel {
    KeywordModel()
    {
        for (const int id : {VnReservedWords::OpenParen, VnReservedWords::Comma, VnReservedWords::To}) {
            keywords.push_back(std::make_unique<TestObject>(&model, VnNamedObject::KeywordKind, 0u, id));
            model.RegisterPredefinedObject(keywords.back().get());
            sinks.push_back(std::make_unique<LoggingSink>(keywords.back().get(), &log, VnReservedWords::Text(id)));
        }
    }

    VnNamedObject* Keyword(int id) const { return Table().PredefinedObject(VnNamedObject::KeywordKind, id); }
    VnSymbolTable& Table() const { return *model.SymbolTable(); }
    VnLocaleCollection& Locales() const { return *Table().Locales(); }

    VnModel model;
    QStringList log;
    std::vector<std::unique_ptr<TestObject>> keywords;
    std::vector<std::unique_ptr<LoggingSink>> sinks;
};

TEST(AdoptLocaleNames, KeywordsGetTheProgramsNamesInTheNeutralAndTheEnglishLocale)
{
    const struct {
        const char* adopted;
        const char* english;  // the locale the words are named in afterwards
    } cases[] = {
        {"de_DE", "en_GB"},
        {"en_GB", "en_GB"},
        {"en_US", "en_US"},  // the document's English replaces the default locale
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adopted);
        KeywordModel fresh;
        fresh.Locales().AdoptLocale(Locale(c.adopted));
        const VnNamedObject* paren = fresh.Keyword(VnReservedWords::OpenParen);
        const VnNamedObject* to = fresh.Keyword(VnReservedWords::To);
        const VnNamedObject* comma = fresh.Keyword(VnReservedWords::Comma);
        EXPECT_EQ(paren->Names(), VnNameList{VnNameEntry(nullptr, QStringLiteral("("))});
        EXPECT_EQ(to->Names(), VnNameList{VnNameEntry(Locale(c.english), QStringLiteral("to"))});
        EXPECT_EQ(comma->Names(), VnNameList{VnNameEntry(Locale(c.english), QStringLiteral(","))});
        EXPECT_EQ(fresh.Table().EntryCount(), 3);

        // The names resolve through the symbol table, a word also from another language.
        EXPECT_EQ(fresh.Table().Resolve(VnNameEntry(nullptr, QStringLiteral("(")), nullptr, true), paren);
        EXPECT_EQ(fresh.Table().Resolve(VnNameEntry(Locale(c.adopted), QStringLiteral("TO")), nullptr, false), to);
    }
}

TEST(AdoptLocaleNames, DocumentLocalesComeFirstThenTheNeutralThenTheDefaultLocale)
{
    // With an English document locale the words are named before the symbols; otherwise the
    // default locale comes last.
    KeywordModel english;
    english.Locales().InsertLocale(Locale("fr_FR"), true);
    english.Locales().AdoptLocale(Locale("en_US"));
    EXPECT_EQ(english.log, (QStringList{",:name", "to:name", "(:name"}));

    KeywordModel german;
    german.Locales().AdoptLocale(Locale("de_DE"));
    EXPECT_EQ(german.log, (QStringList{"(:name", ",:name", "to:name"}));
}

TEST(AdoptLocaleNames, NamesTheKeywordsHaveStay)
{
    KeywordModel m;
    QStringList& log = m.log;
    VnNamedObject* to = m.Keyword(VnReservedWords::To);
    to->ApplyName(VnNameEntry(Locale("en_GB"), QStringLiteral("up to")), 0);
    to->ApplyName(VnNameEntry(Locale("en_GB"), QStringLiteral("t"), 1), 0);
    log.clear();

    m.Locales().AdoptLocale(Locale("de_DE"));
    EXPECT_EQ(to->Text(Locale("en_GB"), 0), QStringLiteral("up to"));
    EXPECT_EQ(to->Text(Locale("en_GB"), 1), QStringLiteral("t"));
    EXPECT_EQ(log, (QStringList{"(:name", ",:name"}));

    // Adopting again finds every name in place.
    const int entries = m.Table().EntryCount();
    log.clear();
    m.Locales().AdoptLocale(Locale("de_AT"));
    EXPECT_EQ(m.Locales().CurrentLocale(), Locale("de_DE"));
    EXPECT_EQ(m.Table().EntryCount(), entries);
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char(' ')).toStdString();
}

TEST(AdoptLocaleNames, OtherLanguagesAndCollectionsWithoutATable)
{
    // The program carries no German names, and a table without keywords gets none.
    VnModel model;
    TestObject then(&model, VnNamedObject::KeywordKind, 0u, VnReservedWords::Then);
    model.RegisterPredefinedObject(&then);
    VnLocaleInfo::PrepareBuiltInNames(Locale("de_DE"), model.SymbolTable());
    EXPECT_TRUE(then.Names().isEmpty());
    VnLocaleInfo::PrepareBuiltInNames(Locale("en"), model.SymbolTable());
    EXPECT_EQ(then.Names(), VnNameList{VnNameEntry(Locale("en"), QStringLiteral("then"))});
    VnModel empty;
    VnLocaleInfo::PrepareBuiltInNames(Locale("en_GB"), empty.SymbolTable());
    EXPECT_EQ(empty.SymbolTable()->EntryCount(), 0);

    // A collection of no model adopts its locale as before.
    VnLocaleCollection detached(static_cast<VnSymbolTable*>(nullptr));
    VnLocaleInfo::PrepareBuiltInNames(Locale("en_GB"), nullptr);
    detached.AdoptLocale(Locale("de_DE"));
    EXPECT_EQ(detached.CurrentLocale(), Locale("de_DE"));
}

}  // namespace
