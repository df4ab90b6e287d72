#include "VnObjectTestSupport.h"
#include "VnTestLocales.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "formats/VnLocaleId.h"
#include "formats/VnModelOwner.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

// Roles of the locales of a document (primary, current, neutral) and what the model's owner
// hears when they change.

namespace {

class NoticeOwner : public QObject, public VnModelOwner
{
public:
    int ChooseFormat(VnFormatChoices&) override { return -1; }
    void LocaleAdded(const VnLocaleId& id) override { notices << QStringLiteral("added ") + id.LocaleName(); }
    void LocaleRemoved(const VnLocaleId& id) override { notices << QStringLiteral("removed ") + id.LocaleName(); }
    void LocaleReplaced(const VnLocaleId& previous, const VnLocaleId& replacement) override
    {
        notices << QStringLiteral("replaced ") + previous.LocaleName() + QStringLiteral(" by ") + replacement.LocaleName();
    }
    void CurrentLocaleChanged(int code) override { notices << QStringLiteral("current %1").arg(code); }

    QStringList notices;
};

class LocaleRolesTest : public ::testing::Test
{
protected:
    LocaleRolesTest() : model(&owner), manager(&model), locales(*model.SymbolTable()->Locales()) {}

    // The notices so far, emptied.
    QStringList Take() { return std::exchange(owner.notices, {}); }

    NoticeOwner owner;
    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection& locales;
};

TEST_F(LocaleRolesTest, MakingALocaleCurrent)
{
    const VnLocaleInfo* german = locales.InsertLocale(Locale("de_DE"), true);
    Take();

    // The current locale again: nothing, not even a notice.
    locales.SetCurrentLocale(locales.CurrentLocale());
    EXPECT_TRUE(Take().isEmpty());

    locales.SetCurrentLocale(Locale("de_DE"));
    EXPECT_EQ(locales.CurrentLocale(), german);
    EXPECT_EQ(Take(), QStringList({QStringLiteral("current 0")}));

    // A locale of empty language that is not listed: the neutral locale.
    locales.SetCurrentLocale(nullptr);
    EXPECT_EQ(locales.CurrentLocale(), locales.NeutralLocale());
    EXPECT_EQ(Take(), QStringList({QStringLiteral("current 0")}));

    // The primary locale counts as the document's even while unlisted.
    locales.SetCurrentLocale(English());
    EXPECT_EQ(locales.CurrentLocale(), English());

    // Another dialect of a listed language is not the listed locale.
    Take();
    EXPECT_THROW(locales.SetCurrentLocale(Locale("de_AT")), VnSystemException);
    EXPECT_THROW(locales.SetCurrentLocale(Locale("fr")), VnSystemException);
    EXPECT_EQ(locales.CurrentLocale(), English());
    EXPECT_TRUE(Take().isEmpty());
}

TEST_F(LocaleRolesTest, CurrentLocaleChangeInsideAModelChangeIsMarked)
{
    locales.InsertLocale(Locale("de_DE"), true);
    model.SetChangeDepth(1);
    locales.SetCurrentLocale(Locale("de_DE"));
    EXPECT_TRUE(model.LocaleChanged());
    model.SetChangeDepth(0);
    model.SetLocaleChanged(false);
    locales.SetCurrentLocale(English());
    EXPECT_FALSE(model.LocaleChanged());
}

TEST_F(LocaleRolesTest, InsertingLocales)
{
    // Empty language: the neutral locale, nothing inserted, nothing heard.
    EXPECT_EQ(locales.InsertLocale(nullptr, true), locales.NeutralLocale());
    EXPECT_TRUE(locales.Locales().isEmpty());
    EXPECT_TRUE(Take().isEmpty());

    EXPECT_EQ(locales.InsertLocale(Locale("fr_FR"), true), Locale("fr_FR"));
    EXPECT_EQ(Take(), QStringList({QStringLiteral("added fr_FR")}));
    EXPECT_FALSE(locales.PrimaryAcquired());

    // The primary locale itself.
    EXPECT_EQ(locales.InsertLocale(English(), true), English());
    EXPECT_TRUE(locales.PrimaryAcquired());
    EXPECT_EQ(Take(), QStringList({QStringLiteral("added en_GB")}));
    EXPECT_EQ(locales.Locales(), QVector<const VnLocaleInfo*>({Locale("fr_FR"), English()}));
}

TEST_F(LocaleRolesTest, AnotherDialectOfThePrimaryLanguageTakesItsRoleEverywhere)
{
    TestObject object(&model, VnNamedObject::VariableKind);
    object.ApplyName(VnNameEntry(English(), QStringLiteral("Colour"), 0), 1);
    object.ApplyName(VnNameEntry(English(), QStringLiteral("C"), 1), 1);
    const VnLocaleInfo* american = Locale("en_US");
    // A name of the new locale of a form the old one has gives way.
    object.ApplyName(VnNameEntry(american, QStringLiteral("Color"), 0), 1);
    Take();

    EXPECT_EQ(locales.InsertLocale(american, true), american);
    EXPECT_EQ(locales.PrimaryLocale(), american);
    EXPECT_EQ(locales.CurrentLocale(), american);
    EXPECT_TRUE(locales.PrimaryAcquired());
    EXPECT_EQ(Take(), QStringList({QStringLiteral("replaced en_GB by en_US"), QStringLiteral("added en_US")}));
    EXPECT_EQ(object.Text(american, 0), QStringLiteral("Colour"));
    EXPECT_EQ(object.Text(american, 1), QStringLiteral("C"));
    EXPECT_TRUE(object.Text(English(), 0).isEmpty());
    EXPECT_EQ(object.Names().size(), 2);

    // The name index follows the names.
    const VnSymbolTable& table = *model.SymbolTable();
    EXPECT_EQ(table.EntryCount(), 2);
    EXPECT_EQ(table.Resolve(VnNameEntry(american, QStringLiteral("colour")), nullptr, true), &object);
    EXPECT_EQ(table.Resolve(VnNameEntry(american, QStringLiteral("Color")), nullptr, true), nullptr);
}

TEST_F(LocaleRolesTest, RemovingTheCurrentLocaleMakesTheFirstCurrent)
{
    locales.InsertLocale(Locale("de_DE"), true);
    locales.InsertLocale(Locale("fr_FR"), true);
    locales.InsertLocale(Locale("it_IT"), true);
    locales.SetCurrentLocale(Locale("it_IT"));
    Take();

    VnDoTransaction::CurrentOrOwn transaction(&model);
    locales.RemoveLocale(Locale("it_IT"));
    // The primary locale counts last; the first listed locale is the lowest of the others.
    EXPECT_EQ(locales.CurrentLocale(), Locale("de_DE"));
    EXPECT_EQ(Take(), QStringList({QStringLiteral("current 0"), QStringLiteral("removed it_IT")}));

    model.SymbolTable()->SetListsPrimaryByOwnNumber(true);
    EXPECT_EQ(locales.FirstLocale(), English());
    model.SymbolTable()->SetListsPrimaryByOwnNumber(false);

    // A locale the document does not list: nothing changes.
    locales.RemoveLocale(Locale("sv_SE"));
    EXPECT_TRUE(Take().isEmpty());
    EXPECT_EQ(locales.Locales().size(), 2);
}

TEST_F(LocaleRolesTest, RemovingEnglishClearsThePrimaryAcquiredMark)
{
    locales.InsertLocale(English(), true);
    ASSERT_TRUE(locales.PrimaryAcquired());
    VnDoTransaction::CurrentOrOwn transaction(&model);
    locales.RemoveLocale(English());
    EXPECT_FALSE(locales.PrimaryAcquired());
}

TEST_F(LocaleRolesTest, ReplacingALocale)
{
    const VnLocaleInfo* german = locales.InsertLocale(Locale("de_DE"), true);
    locales.SetCurrentLocale(german);
    TestObject object(&model, VnNamedObject::VariableKind);
    object.ApplyName(VnNameEntry(german, QStringLiteral("Farbe"), 0), 1);
    Take();

    // The same object, the same dialect, a locale the document lacks: nothing.
    locales.ReplaceLocale(german, german);
    locales.ReplaceLocale(german, Locale("fr_DE"));
    locales.ReplaceLocale(Locale("it_IT"), Locale("it_CH"));
    EXPECT_EQ(locales.Locales(), QVector<const VnLocaleInfo*>({german}));
    EXPECT_TRUE(Take().isEmpty());

    const VnLocaleInfo* swiss = Locale("de_CH");
    locales.ReplaceLocale(german, swiss);
    EXPECT_EQ(locales.Locales(), QVector<const VnLocaleInfo*>({swiss}));
    EXPECT_EQ(locales.CurrentLocale(), swiss);
    EXPECT_EQ(object.Text(swiss, 0), QStringLiteral("Farbe"));
    EXPECT_EQ(Take(), QStringList({QStringLiteral("replaced de_DE by de_CH"), QStringLiteral("current 0")}));

    // The primary locale hands on its role.
    locales.ReplaceLocale(English(), Locale("en_AU"));
    EXPECT_EQ(locales.PrimaryLocale(), Locale("en_AU"));
}

TEST_F(LocaleRolesTest, DeletingALocaleIsUndoneWithItsNames)
{
    const VnLocaleInfo* german = locales.InsertLocale(Locale("de_DE"), true);
    TestObject object(&model, VnNamedObject::VariableKind);
    object.ApplyName(VnNameEntry(English(), QStringLiteral("Colour"), 0), 1);
    object.ApplyName(VnNameEntry(german, QStringLiteral("Farbe"), 0), 1);
    Take();
    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        locales.DeleteLocale(german);
    }
    EXPECT_TRUE(locales.Locales().isEmpty());
    EXPECT_TRUE(object.Text(german, 0).isEmpty());
    EXPECT_EQ(Take(), QStringList({QStringLiteral("removed de_DE")}));

    while (manager.Undo()) {
    }
    EXPECT_EQ(locales.Locales(), QVector<const VnLocaleInfo*>({german}));
    // The name comes back in its own locale, not in the default one.
    EXPECT_EQ(object.Text(german, 0), QStringLiteral("Farbe"));
    EXPECT_EQ(Take(), QStringList({QStringLiteral("added de_DE")}));

    while (manager.Redo()) {
    }
    EXPECT_TRUE(locales.Locales().isEmpty());
    EXPECT_TRUE(object.Text(german, 0).isEmpty());
    EXPECT_EQ(object.Text(English(), 0), QStringLiteral("Colour"));
}

TEST_F(LocaleRolesTest, ReleasedAcquisitionComesBackWithRedo)
{
    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        EXPECT_EQ(locales.FindOrAcquireLocale(Id("nl", "NL")), Locale("nl_NL"));
    }
    ASSERT_TRUE(manager.Undo());
    EXPECT_TRUE(locales.Locales().isEmpty());
    Take();
    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(locales.Locales(), QVector<const VnLocaleInfo*>({Locale("nl_NL")}));
    EXPECT_EQ(Take(), QStringList({QStringLiteral("added nl_NL")}));
}

}  // namespace
