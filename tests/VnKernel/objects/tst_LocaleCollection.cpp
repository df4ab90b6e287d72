#include "VnObjectTestSupport.h"
#include "VnTestLocales.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "formats/VnLocaleId.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "objects/VnNamedObjectCommands.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class LocaleCollectionTest : public ::testing::Test
{
protected:
    LocaleCollectionTest() : manager(&model), locales(*model.SymbolTable()->Locales()) {}

    void Run(VnUndoUnit& command)
    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        transaction.DoOrThrow(command);
    }

    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection& locales;
};

TEST(LocaleId, FromStringAndLanguageCodes)
{
    struct Case {
        const char* text;
        const char* language;
        const char* region;
    };
    const Case cases[] = {{"en_GB", "en", "GB"}, {"de-AT", "de", "AT"}, {"fr", "fr", ""}, {"", "", ""}, {"zh_Hans", "zh", "H"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const VnLocaleId id = VnLocaleId::FromString(QLatin1String(c.text));
        EXPECT_EQ(id.Language(), QLatin1String(c.language));
        EXPECT_EQ(id.Region(), QLatin1String(c.region));
    }
    EXPECT_EQ(Id("en", "GB").ToString(), QStringLiteral("enGB"));
    EXPECT_EQ(VnLocaleId::Of(Locale("de_AT")), Id("de", "AT"));
    EXPECT_EQ(VnLocaleId::Of(nullptr), VnLocaleId());
}

TEST_F(LocaleCollectionTest, NewCollectionUsesBritishEnglish)
{
    EXPECT_TRUE(locales.Locales().isEmpty());
    EXPECT_EQ(VnLocaleId::Of(locales.DefaultLocale()), Id("en", "GB"));
    EXPECT_EQ(locales.CurrentLocale(), locales.DefaultLocale());
    EXPECT_EQ(locales.Owner(), model.SymbolTable());
    EXPECT_THROW(locales.SetCurrentLocale(Locale("fr")), VnSystemException);
}

TEST_F(LocaleCollectionTest, FindByLanguage)
{
    locales.Insert(Locale("de_DE"), true);
    locales.Insert(Locale("de_AT"), true);
    locales.Insert(Locale("fr_FR"), true);
    struct Case {
        VnLocaleId id;
        bool fallback;
        const VnLocaleInfo* expected;
    };
    const Case cases[] = {
        {Id("de", "AT"), false, Locale("de_DE")},  // the earlier locale of the language
        {Id("fr"), false, Locale("fr_FR")},
        {Id("en"), true, locales.DefaultLocale()},
        {Id("en", "US"), true, locales.DefaultLocale()},
        {Id("en"), false, nullptr},
        {Id("it"), true, nullptr},
        {VnLocaleId(), false, nullptr},  // the neutral locale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.ToString().toStdString() + (c.fallback ? " with fallback" : ""));
        EXPECT_EQ(locales.Find(c.id, c.fallback), c.expected);
    }
}

TEST_F(LocaleCollectionTest, InsertKeepsOneEntryAndEnglishReplacesTheDefault)
{
    TestObject object(&model, VnNamedObject::VariableKind);
    const VnLocaleInfo* british = locales.DefaultLocale();
    object.SetName(VnNameEntry(british, QStringLiteral("Colour"), 0));

    EXPECT_EQ(locales.Insert(nullptr, true), nullptr);
    EXPECT_EQ(locales.Insert(Locale("de"), true), Locale("de"));
    EXPECT_EQ(locales.Insert(Locale("de"), true), Locale("de"));
    EXPECT_EQ(locales.Locales().size(), 1);

    const VnLocaleInfo* american = Locale("en_US");
    EXPECT_EQ(locales.Insert(american, true), american);
    EXPECT_EQ(locales.DefaultLocale(), american);
    EXPECT_EQ(locales.CurrentLocale(), american);
    EXPECT_EQ(object.Text(american, 0), QStringLiteral("Colour"));
    EXPECT_TRUE(object.Text(british, 0).isEmpty());
}

TEST_F(LocaleCollectionTest, AcquisitionIsUndoneAtTheEndOfTheChangeAndRedone)
{
    const VnLocaleInfo* french = Locale("fr");
    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        EXPECT_EQ(locales.Add(french, false), french);
    }
    ASSERT_EQ(locales.Locales(), QVector<const VnLocaleInfo*>({french}));
    ASSERT_EQ(manager.UndoCount(), 1);

    ASSERT_TRUE(manager.Undo());
    EXPECT_TRUE(locales.Locales().isEmpty());
    EXPECT_TRUE(model.QueuedLocaleReleases().isEmpty());
    EXPECT_EQ(manager.RedoCount(), 1);
    EXPECT_EQ(manager.UndoCount(), 0);

    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(locales.Find(Id("fr"), false), french);
    EXPECT_EQ(manager.UndoCount(), 1);
    ASSERT_TRUE(manager.Undo());
    EXPECT_TRUE(locales.Locales().isEmpty());
}

TEST_F(LocaleCollectionTest, QuietAddAndFindOrAcquire)
{
    locales.Add(Locale("it"), true);
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_EQ(locales.FindOrAcquire(Id("it", "CH")), Locale("it"));
    EXPECT_EQ(manager.UndoCount(), 0);
    const VnLocaleInfo* acquired = locales.FindOrAcquire(Id("nl", "BE"));
    EXPECT_EQ(acquired, Locale("nl_BE"));
    EXPECT_EQ(locales.Locales().size(), 2);
    EXPECT_EQ(manager.UndoCount(), 1);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(locales.Locales(), QVector<const VnLocaleInfo*>({Locale("it")}));
}

TEST_F(LocaleCollectionTest, DeletingALocaleRemovesItsNamesEachUndoable)
{
    const VnLocaleInfo* de = Locale("de");
    const VnLocaleInfo* en = locales.DefaultLocale();
    locales.Insert(de, true);
    TestObject a(&model, VnNamedObject::VariableKind);
    TestObject b(&model, VnNamedObject::LabelKind);
    TestObject index(&model, VnNamedObject::IndexKind);
    // Through the name operation, so that the name index holds the names.
    for (TestObject* object : {&a, &b, &index}) {
        object->ApplyName(VnNameEntry(en, QStringLiteral("Name"), 0), 0);
        object->ApplyName(VnNameEntry(de, QStringLiteral("Name de"), 0), 0);
        object->ApplyName(VnNameEntry(de, QStringLiteral("N de"), 1), 0);
    }
    QStringList log;
    LoggingSink sink(&a, &log, QStringLiteral("a"));

    VnLocaleCollection::DeleteLocaleCommand command(&locales, Id("de"));
    Run(command);
    EXPECT_TRUE(locales.Locales().isEmpty());
    for (TestObject* object : {&a, &b, &index}) {
        EXPECT_EQ(object->Names().size(), 1);
        EXPECT_EQ(object->Text(en, 0), QStringLiteral("Name"));
    }
    // Its own two names; b losing the same names tells a as name(inherited).
    EXPECT_EQ(log.count(QStringLiteral("a:name")), 2);
    EXPECT_EQ(model.LoadDepth(), 0);
    // One entry: six removals and the locale.
    ASSERT_EQ(manager.UndoCount(), 1);
    const VnParentUndoUnit* entry = manager.UndoUnitAt(0)->AsParentUndoUnit();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ChildCount(), 7);

    // The locale comes back first (newest first), so that the names find it.
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(locales.Locales(), QVector<const VnLocaleInfo*>({de}));
    EXPECT_EQ(manager.UndoCount(), 0);
    for (TestObject* object : {&a, &b, &index}) {
        EXPECT_EQ(object->Text(de, 0), QStringLiteral("Name de"));
        EXPECT_EQ(object->Text(de, 1), QStringLiteral("N de"));
        EXPECT_EQ(object->Names().size(), 3);
    }

    while (manager.Redo()) {
    }
    EXPECT_TRUE(locales.Locales().isEmpty());
    EXPECT_EQ(a.Names().size(), 1);
}

TEST_F(LocaleCollectionTest, InsertAndDeleteCommandsAlternate)
{
    VnLocaleCollection::InsertLocaleCommand insert(&locales, Id("sv", "SE"));
    Run(insert);
    EXPECT_EQ(locales.Locales(), QVector<const VnLocaleInfo*>({Locale("sv_SE")}));
    ASSERT_TRUE(manager.Undo());
    EXPECT_TRUE(locales.Locales().isEmpty());
    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(locales.Locales(), QVector<const VnLocaleInfo*>({Locale("sv_SE")}));
}

// Which objects lose their English names when the English locale leaves the document.
TEST_F(LocaleCollectionTest, DeletingEnglishKeepsTheNamesTheModelNeeds)
{
    const VnLocaleInfo* en = locales.DefaultLocale();
    const VnLocaleInfo* de = Locale("de");
    struct Case {
        const char* name;
        int kind;
        uint32_t flags;
        int32_t predefinedId;
        bool german;
        bool loses;
    };
    const Case cases[] = {
        {"keyword", VnNamedObject::KeywordKind, 0, -1, true, false},
        {"unknown", VnNamedObject::UnknownKind, 0, -1, true, false},
        {"temporary", VnNamedObject::TemporaryKind, 0, -1, true, false},
        {"function", VnNamedObject::FunctionKind, 0, 5, true, false},
        {"special function", VnNamedObject::FunctionKind, 0, -2, true, true},
        {"component", VnNamedObject::ComponentKind, 0, -1, true, true},
        {"component function", VnNamedObject::ComponentKind, VnNamedObject::ComponentFunction, -1, true, false},
        {"submodel", VnNamedObject::SubmodelKind, 0, -1, true, true},
        {"submodel without German", VnNamedObject::SubmodelKind, 0, -1, false, false},
        {"predefined submodel", VnNamedObject::SubmodelKind, 0, 1, true, false},
        {"predefined diagram", VnNamedObject::DiagramKind, 0, 0, true, false},
        {"variable", VnNamedObject::VariableKind, 0, -1, true, true},
        {"label", VnNamedObject::LabelKind, 0, -1, true, true},
        {"label without German", VnNamedObject::LabelKind, 0, -1, false, false},
        {"probe", VnNamedObject::ProbeKind, 0, 3, true, true},
        {"index", VnNamedObject::IndexKind, 0, -1, false, true},
    };
    std::vector<std::unique_ptr<TestObject>> objects;
    for (const Case& c : cases) {
        objects.push_back(std::make_unique<TestObject>(&model, c.kind, c.flags, c.predefinedId));
        objects.back()->SetName(VnNameEntry(en, QLatin1String(c.name), 0));
        if (c.german)
            objects.back()->SetName(VnNameEntry(de, QLatin1String(c.name) + QStringLiteral(" de"), 0));
    }
    VnDoTransaction::CurrentOrOwn transaction(&model);
    locales.DeleteLocaleNames(en);
    for (size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(objects[i]->Text(en, 0).isEmpty(), cases[i].loses);
        if (cases[i].german) {
            EXPECT_FALSE(objects[i]->Text(de, 0).isEmpty());
        }
    }
}

TEST_F(LocaleCollectionTest, RestoringABuiltInNamesFileIsUndoable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("BuiltInNames_de.xml"));
    auto write = [&](const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    };
    auto read = [&]() {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };

    // Made before the restore changes the file; the file did not exist then.
    VnLocaleCollection::RestoreBuiltInFileCommand before(path);
    EXPECT_TRUE(before.Content().isEmpty());
    write("<names>restored</names>");
    VnPtr<VnUndoUnit> recorded(new VnLocaleCollection::RestoreBuiltInFileCommand(path));
    write("<names>edited</names>");

    Run(*recorded);
    EXPECT_EQ(read(), QByteArray("<names>restored</names>"));
    ASSERT_EQ(manager.UndoCount(), 1);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(read(), QByteArray("<names>edited</names>"));
    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(read(), QByteArray("<names>restored</names>"));

    Run(before);
    EXPECT_EQ(read(), QByteArray());
}

TEST_F(LocaleCollectionTest, FailedRestoreRaisesAndRecordsNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("missing/BuiltInNames_de.xml"));
    VnLocaleCollection::RestoreBuiltInFileCommand command(path);
    EXPECT_THROW(Run(command), VnUserException);
    EXPECT_EQ(manager.UndoCount(), 0);
    EXPECT_FALSE(QFile::exists(path));
    // Through the transaction the failure is reported, not swallowed.
    VnDoTransaction::CurrentOrOwn transaction(&model);
    EXPECT_FALSE(transaction.Do(command));
    EXPECT_EQ(manager.UndoCount(), 0);
}

TEST_F(LocaleCollectionTest, NamesFilePathsTakeOnlyLanguageCodes)
{
    EXPECT_TRUE(model.BuiltInNamesFilePath(QStringLiteral("de")).endsWith(QStringLiteral("builtin_de.xml")));
    EXPECT_TRUE(model.WorkingNamesFilePath(QStringLiteral("haw")).endsWith(QStringLiteral("builtin_haw.xml")));
    const char* const refused[] = {"", "d", "abcdefghi", "../../etc/passwd", "de/x", "de-DE", "d1", "..", "de\\x"};
    for (const char* language : refused) {
        SCOPED_TRACE(language);
        EXPECT_THROW(model.BuiltInNamesFilePath(QLatin1String(language)), VnUserException);
        EXPECT_THROW(model.WorkingNamesFilePath(QLatin1String(language)), VnUserException);
    }
}

}  // namespace
