#include "VnTestLocales.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnBaseBuiltInNamesHandler.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNameForms.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "types/VnNamedType.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using O = VnNamedObject;

// A predefined diagram of the model.
class BuiltInDiagramStub : public VnNamedObject
{
public:
    BuiltInDiagramStub(VnModel* model, int32_t number) : VnNamedObject(model, 0, number, model->RegisterObjectId())
    {
        WhenCreated();
    }
    ~BuiltInDiagramStub() override { WhenDestroyed(); }
    int Kind() const override { return DiagramKind; }
};

class BuiltInNamesFiles : public ::testing::Test
{
protected:
    BuiltInNamesFiles()
        : shippedFolder(dir.filePath(QStringLiteral("shipped"))), workingFolder(dir.filePath(QStringLiteral("working"))),
          manager(&model), locales(model.SymbolTable()->Locales())
    {
        QDir().mkpath(shippedFolder);
        QDir().mkpath(workingFolder);
        model.SetBuiltInNamesFolders(shippedFolder, workingFolder);
        // Undo finds the names' locales among the document's.
        locales->InsertLocale(Locale("de_DE"), true);
        locales->InsertLocale(Locale("de_AT"), true);
        model.CreateBuiltInSubmodels();
        model.EnsureBuiltInTypes();
        diagram = new BuiltInDiagramStub(&model, 1);
        model.AdoptObject(diagram);
        SetForms(diagram, English(), {"main"});
        manager.DiscardFrom(nullptr);
    }

    const VnLocaleInfo* English() const { return locales->PrimaryLocale(); }
    VnNamedObject* Submodel(int number) const { return model.PredefinedObject(O::SubmodelKind, number); }
    VnNamedObject* Type(int number) const { return model.PredefinedObject(O::TypeKind, number); }
    void SetForms(VnNamedObject* object, const VnLocaleInfo* locale, std::initializer_list<const char*> texts)
    {
        VnNameForms forms(locale);
        int form = 0;
        for (const char* text : texts)
            forms.SetForm(form++, QString::fromUtf8(text));
        O::SetNamesCommand command(object, forms, 0);
        VnDoTransaction::CurrentOrOwn transaction(&model);
        transaction.DoOrThrow(command);
    }
    QString Working(const char* language) const { return model.WorkingNamesFilePath(QLatin1String(language)); }
    QString Shipped(const char* language) const { return model.BuiltInNamesFilePath(QLatin1String(language)); }
    static void Write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static QByteArray FileOf(const QByteArray& lines)
    {
        return QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                          "<!DOCTYPE translation [\n"
                          "\t<!-- The root ELEMENT: translation -->\n"
                          "\t<!ELEMENT translation (name*)>\n"
                          "\t<!-- Elements -->\n"
                          "\t<!ELEMENT name EMPTY>\n"
                          "\t<!-- Attributes -->\n"
                          "\t<!ATTLIST translation lan CDATA #REQUIRED>\n"
                          "\t<!ATTLIST name id ID #REQUIRED>\n"
                          "\t<!ATTLIST name si CDATA #IMPLIED>\n"
                          "\t<!ATTLIST name pl CDATA #IMPLIED>\n"
                          "\t<!ATTLIST name shsi CDATA #IMPLIED>\n"
                          "\t<!ATTLIST name shpl CDATA #IMPLIED>\n"
                          "]>\n"
                          "<translation lan=\"de\">\n")
               + lines + "</translation>\n";
    }
    // The bare names file of the lines.
    static QByteArray Translation(const QByteArray& lines)
    {
        return "<translation lan=\"de\">\n" + lines + "</translation>\n";
    }

    QTemporaryDir dir;
    const QString shippedFolder;
    const QString workingFolder;
    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection* locales;
    VnNamedObject* diagram = nullptr;
};

TEST_F(BuiltInNamesFiles, StoreWritesTheNamesOfTheLanguageInTableOrder)
{
    ASSERT_TRUE(dir.isValid());
    // Two dialects of one language share the file; the first name of a form wins.
    SetForms(Submodel(1), Locale("de_DE"), {"global", "", "Globale"});
    SetForms(Submodel(1), Locale("de_AT"), {"globalAT", "gl"});
    SetForms(Type(VnNamedType::RealId), Locale("de_DE"), {"reell & \"<x>\""});
    // Empty names and other languages write nothing.
    SetForms(Submodel(0), Locale("fr_FR"), {"modèle"});

    manager.DiscardFrom(nullptr);
    locales->StoreBuiltInNames(Locale("de_AT"));
    EXPECT_EQ(Read(Working("de")),
              FileOf("\t<name id=\"t_2\" si=\"reell &amp; &quot;&lt;x&gt;&quot;\"/>\n"
                     "\t<name id=\"s_1\" si=\"global\" pl=\"Globale\" shsi=\"gl\"/>\n"));
    // No file before: nothing to undo.
    EXPECT_EQ(manager.UndoCount(), 0);
}

TEST_F(BuiltInNamesFiles, EnglishAndTheNeutralLocaleHaveNoFile)
{
    ASSERT_TRUE(dir.isValid());
    locales->StoreBuiltInNames(English());
    locales->StoreBuiltInNames(nullptr);
    EXPECT_TRUE(QDir(workingFolder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(locales->LoadBuiltInNames(English(), true));
    EXPECT_TRUE(locales->LoadBuiltInNames(nullptr, false));
}

TEST_F(BuiltInNamesFiles, UndoingAStoreBringsThePreviousFileBack)
{
    ASSERT_TRUE(dir.isValid());
    Write(Working("de"), "previous");
    SetForms(Submodel(1), Locale("de_DE"), {"global"});
    manager.DiscardFrom(nullptr);
    locales->StoreBuiltInNames(Locale("de_DE"));
    EXPECT_EQ(Read(Working("de")), FileOf("\t<name id=\"s_1\" si=\"global\"/>\n"));
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Read(Working("de")), QByteArray("previous"));
}

TEST_F(BuiltInNamesFiles, LoadReplacesTheLocalesNamesAndStoredNamesReadBackUnchanged)
{
    ASSERT_TRUE(dir.isValid());
    const VnLocaleInfo* german = Locale("de_DE");
    SetForms(Type(VnNamedType::RealId), german, {"reell & \"<x>\"", "re"});
    SetForms(Submodel(1), german, {"global"});
    locales->StoreBuiltInNames(german);

    // Names given since, and a name the file does not list.
    SetForms(Type(VnNamedType::RealId), german, {"anders"});
    SetForms(Type(VnNamedType::TextId), german, {"Zeichen"});
    // A diagram that has a name in the locale keeps it.
    SetForms(diagram, german, {"Haupt"});
    const QByteArray file = Read(Working("de"));
    Write(Working("de"), file.left(file.indexOf("</translation>")) + "\t<name id=\"d_1\" si=\"Diagramm\"/>\n"
                                                                     "\t<name id=\"d_0\" si=\"fehlt\"/>\n"
                                                                     "\t<name id=\"x_1\" si=\"fremd\"/>\n"
                                                                     "</translation>\n");

    for (const bool undoable : {true, false}) {
        SCOPED_TRACE(undoable);
        EXPECT_TRUE(locales->LoadBuiltInNames(german, undoable));
        EXPECT_EQ(Type(VnNamedType::RealId)->Text(german, 0), QStringLiteral("reell & \"<x>\""));
        EXPECT_EQ(Type(VnNamedType::RealId)->Text(german, 1), QStringLiteral("re"));
        EXPECT_EQ(Submodel(1)->Text(german, 0), QStringLiteral("global"));
        EXPECT_TRUE(Type(VnNamedType::TextId)->Text(german, 0).isEmpty());
        EXPECT_EQ(diagram->Text(german, 0), QStringLiteral("Haupt"));
        // English names stay.
        EXPECT_EQ(Type(VnNamedType::RealId)->Text(English(), 0), QStringLiteral("real"));
        SetForms(Type(VnNamedType::TextId), german, {"Zeichen"});
    }
}

TEST_F(BuiltInNamesFiles, AnUndoableLoadIsUndone)
{
    ASSERT_TRUE(dir.isValid());
    const VnLocaleInfo* german = Locale("de_DE");
    SetForms(Submodel(1), german, {"alt"});
    Write(Working("de"), Translation("\t<name id=\"s_1\" si=\"neu\"/>\n\t<name id=\"t_3\" si=\"Text\"/>\n"));
    manager.DiscardFrom(nullptr);
    {
        VnDoTransaction::CurrentOrOwn transaction(&model);
        EXPECT_TRUE(locales->LoadBuiltInNames(german, true));
    }
    EXPECT_EQ(Submodel(1)->Text(german, 0), QStringLiteral("neu"));
    EXPECT_EQ(Type(VnNamedType::TextId)->Text(german, 0), QStringLiteral("Text"));
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Submodel(1)->Text(german, 0), QStringLiteral("alt"));
    EXPECT_TRUE(Type(VnNamedType::TextId)->Text(german, 0).isEmpty());
}

TEST_F(BuiltInNamesFiles, LoadingAllReadsTheFileIntoEveryListedLocaleOfItsLanguage)
{
    ASSERT_TRUE(dir.isValid());
    Write(Working("de"), Translation("\t<name id=\"s_1\" si=\"Globale\"/>\n"));
    locales->LoadAllBuiltInNames();
    EXPECT_EQ(Submodel(1)->Text(Locale("de_DE"), 0), QStringLiteral("Globale"));
    EXPECT_EQ(Submodel(1)->Text(Locale("de_AT"), 0), QStringLiteral("Globale"));
    EXPECT_EQ(Submodel(1)->Text(English(), 0), QStringLiteral("globals"));
}

TEST_F(BuiltInNamesFiles, AMissingFileChangesNothingAndAMalformedOneRaises)
{
    ASSERT_TRUE(dir.isValid());
    const VnLocaleInfo* german = Locale("de_DE");
    SetForms(Submodel(1), german, {"global"});
    EXPECT_FALSE(locales->LoadBuiltInNames(german, true));
    EXPECT_EQ(Submodel(1)->Text(german, 0), QStringLiteral("global"));

    Write(Working("de"), "<translation lan=\"de\"><name id=\"s_1\" si=\"x\"></translation>");
    EXPECT_NE(UserError([&] { locales->LoadBuiltInNames(german, false); }), QStringLiteral("<no exception>"));
}

TEST_F(BuiltInNamesFiles, LanguagesThatAreNoLanguageCodesAreRefused)
{
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"../x", "_/../../etc", "e_DE", "abcdefghi"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(locales->StoreBuiltInNames(Locale(name)), VnUserException);
        EXPECT_THROW(locales->LoadBuiltInNames(Locale(name), true), VnUserException);
        EXPECT_THROW(locales->RestoreBuiltInNames(Locale(name)), VnUserException);
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(workingFolder).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(manager.UndoCount(), 0);
}

TEST_F(BuiltInNamesFiles, RestoreInstallsTheShippedFileAndReloadsAsOneUndoableStep)
{
    ASSERT_TRUE(dir.isValid());
    const VnLocaleInfo* german = Locale("de_DE");
    const QByteArray shipped = Translation("\t<name id=\"s_1\" si=\"Globale\"/>\n");
    const QByteArray edited = Translation("\t<name id=\"s_1\" si=\"meins\"/>\n");
    Write(Shipped("de"), shipped);
    Write(Working("de"), edited);
    ASSERT_TRUE(locales->LoadBuiltInNames(german, false));
    manager.DiscardFrom(nullptr);

    locales->RestoreBuiltInNames(german);
    EXPECT_EQ(Read(Working("de")), shipped);
    EXPECT_EQ(Submodel(1)->Text(german, 0), QStringLiteral("Globale"));
    EXPECT_EQ(manager.UndoCount(), 1);
    EXPECT_EQ(manager.GetLastUndoDescription(), QStringLiteral("restore builtin names"));

    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Read(Working("de")), edited);
    EXPECT_EQ(Submodel(1)->Text(german, 0), QStringLiteral("meins"));
}

TEST_F(BuiltInNamesFiles, AFailedRestoreLeavesFileNamesAndHistoryAlone)
{
    ASSERT_TRUE(dir.isValid());
    const VnLocaleInfo* german = Locale("de_DE");
    const QByteArray edited = Translation("\t<name id=\"s_1\" si=\"meins\"/>\n");
    Write(Working("de"), edited);
    ASSERT_TRUE(locales->LoadBuiltInNames(german, false));
    manager.DiscardFrom(nullptr);

    EXPECT_EQ(UserError([&] { locales->RestoreBuiltInNames(german); }),
              QStringLiteral("Cannot read original file %1.").arg(Shipped("de")));
    EXPECT_EQ(Read(Working("de")), edited);
    EXPECT_EQ(Submodel(1)->Text(german, 0), QStringLiteral("meins"));
    EXPECT_EQ(manager.UndoCount(), 0);
}

TEST_F(BuiltInNamesFiles, TheBaseHandlerDecodesIdsAndForms)
{
    struct Recorder : VnSymbolTable::BaseBuiltInNamesHandler {
        using BaseBuiltInNamesHandler::BaseBuiltInNamesHandler;
        void ApplyNames(int kind, int32_t number, const VnNameForms& names) override
        {
            seen.append(QStringLiteral("%1:%2:%3|%4|%5|%6")
                            .arg(kind)
                            .arg(number)
                            .arg(names.Form(0), names.Form(1), names.Form(2), names.Form(3)));
        }
        QStringList seen;
    } recorder(Locale("de_DE"));
    QXmlStreamReader reader(QByteArray("<translation lan=\"de\">"
                                       "<name id=\"k_3\" si=\"a\" shsi=\"b\" pl=\"c\" shpl=\"d\"/>"
                                       "<name id=\"u_156\" si=\"&amp;\"/>"
                                       "<name id=\"q_1\" si=\"x\"/>"
                                       "<name id=\"v_x\" si=\"y\"/>"
                                       "</translation>"));
    recorder.Read(reader);
    EXPECT_EQ(recorder.seen, QStringList({"0:3:a|b|c|d", "2:156:&|||", "14:1:x|||", "6:-1:y|||"}));
}

}  // namespace
