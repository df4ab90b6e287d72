#include "VnEquationTestSupport.h"
#include "VnObjectTestSupport.h"
#include "VnTestLocales.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnEquationLoader.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "types/VnNamedType.h"
#include "undo/VnUndoManager.h"

#include <memory>

#include <gtest/gtest.h>

// Reading structured equation text into a model.

namespace {

using K = VnNamedObject;

class EquationLoaderTest : public ::testing::Test
{
protected:
    EquationLoaderTest() : manager(&model), builtIn0(&model, K::SubmodelKind, 0u, 0) {}

    QVector<VnNamedObject*> Load(const char* text, VnNamedObject* target = nullptr)
    {
        return LoadEquations(model, QString::fromUtf8(text), target);
    }
    QString LoadError(const char* text, VnNamedObject* target = nullptr)
    {
        return UserError([&] { Load(text, target); });
    }
    VnNamedObject* Find(const char* name, VnNamedObject* scope = nullptr)
    {
        return model.SymbolTable()->FindInScope(scope ? scope : &builtIn0,
                                                VnNameEntry(English(), QLatin1String(name)), false);
    }
    // An object of the kind under the parent, named in the name index.
    std::unique_ptr<TestObject> Named(int kind, VnNamedObject* parent, const char* name)
    {
        auto object = std::make_unique<TestObject>(&model, kind);
        object->SetParent(parent);
        QSet<VnNamedObject*> affected;
        model.SymbolTable()->RegisterName(object.get(), VnNameEntry(English(), QLatin1String(name)), affected,
                                          VnSymbolTable::RefuseClash);
        return object;
    }
    static QString DefinitionText(VnNamedObject* object)
    {
        return object->CastToType()->Definition()->Text();
    }

    VnModel model;
    VnUndoManager manager;
    TestObject builtIn0;
};

TEST_F(EquationLoaderTest, EmptyTextAndHeadersChangeNothing)
{
    EXPECT_TRUE(Load("").isEmpty());
    EXPECT_TRUE(Load("vendor kelvaron\nproduct orvo\nversion 7\n\nlanguage de\n").isEmpty());
    // The current locale the text chose ends with the load.
    EXPECT_EQ(model.SymbolTable()->Locales()->CurrentLocale(), English());
    EXPECT_TRUE(model.SymbolTable()->Locales()->HasLocale(Locale("de")));
}

TEST_F(EquationLoaderTest, FailuresNameLineAndPosition)
{
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"version 8\nvar x {\n}\n", "Line 1: Invalid version 8"},
        {"vendor kelvaron\nversion 99999999999999999999999\n", "Line 2: Invalid version 2147483647"},
        {"version x\n", "Line 1, position 9: Natural number expected"},
        {"vendor kelvaron extra\n", "Line 1, position 17: End of line expected"},
        {"foo\n", "Line 1: Unknown key foo"},
        {"vendor kelvaron\n   \nversion 5\n", "Line 2: Unknown key "},
        {"element e {\n}\n", "Line 1: Unknown key element"},
        {"def\n", "Line 1, position 4: { expected"},
        {"def {\n", "Unexpected end of file"},
        {"def {\n  foo x = 1\n}\n", "Line 2: Unknown object type foo"},
        {"def {\n  label x = 1\n}\n", "Line 2: Unknown object type label"},
        {"def {\n  scope label x {\n  }\n}\n", "Line 2: Unknown object type label"},
        {"def {\n  var x 1\n}\n", "Line 2, position 9: = or { expected"},
        {"def {\n  var 1x = 1\n}\n", "Line 2, position 7: Letter expected"},
        {"def {\n  var a&b&c&d&e&f = 1\n}\n", "Line 2: Too many names"},
        {"var _de x {\n}\n", "Line 1, position 8: _ expected"},
        {"lock {\n  var x = auto, structure\n}\n", "Line 2: Unknown lock type auto,"},
        {"var x {\n  lock values, off\n}\n", "Line 2: Unknown lock type values,"},
        {"text {\n  var x = hello\n}\n", "Line 2, position 10: Only labels can have text"},
        {"var x {\n  text\n}\n", "Line 2, position 7: Only labels can have text"},
        {"var x {\n  foo\n}\n", "Line 2: Unknown property type foo"},
        {"var x {\n  def 1\n", "Line 2: Unknown property type "},
        {"version 4\ntrans de {\n}\n", "Line 2: Unknown key "},
        // Kinds the model cannot make here are refused like a refused child.
        {"label Note {\n}\n", "Line 1, position 12: Cannot create object"},
        {"diagram D {\n}\n", "Line 1, position 11: Cannot create object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LoadError(c.text), QString::fromUtf8(c.message));
        EXPECT_EQ(model.SymbolTable()->Locales()->CurrentLocale(), English());
    }
}

TEST_F(EquationLoaderTest, ReadsWhatTheStorerWrites)
{
    const QVector<VnNamedObject*> created = Load("vendor kelvaron\n"
                                                 "product orvo\n"
                                                 "version 7\n"
                                                 "language enGB\n"
                                                 "def {\n"
                                                 "\ttype Colour = red\n"
                                                 "\t_ green\n"
                                                 "\t_blue\n"
                                                 "\tvar Speed = 5\n"
                                                 "}\n"
                                                 "descr {\n"
                                                 "\tvar Speed = How fast\n"
                                                 "\t_it goes.\n"
                                                 "}\n"
                                                 "trans de name {\n"
                                                 "\tvar Speed = Tempo&T\n"
                                                 "}\n");
    VnNamedObject* colour = Find("Colour");
    VnNamedObject* speed = Find("Speed");
    ASSERT_TRUE(colour && speed);
    EXPECT_EQ(created, (QVector<VnNamedObject*>{colour, speed}));
    EXPECT_EQ(colour->Kind(), K::TypeKind);
    EXPECT_EQ(speed->Kind(), K::VariableKind);
    EXPECT_EQ(speed->Parent(), &builtIn0);
    // Continuation lines join with line feeds, without "_" and the one blank after it.
    EXPECT_EQ(DefinitionText(colour), QStringLiteral("red\ngreen\nblue"));
    QString* description = speed->FindDocumentation(0);
    ASSERT_TRUE(description);
    EXPECT_EQ(*description, QStringLiteral("How fast\nit goes."));
    EXPECT_EQ(speed->Text(Locale("de"), 0), QStringLiteral("Tempo"));
    EXPECT_EQ(speed->Text(Locale("de"), 1), QStringLiteral("T"));
    EXPECT_EQ(speed->Text(English(), 0), QStringLiteral("Speed"));
}

TEST_F(EquationLoaderTest, ObjectStatementsAndNestedBlocks)
{
    Load("type Colour {\n"
         "  def red, green\n"
         "  trans de name Farbe\n"
         "  lock structure\n"
         "  note Pick one.\n"
         "  var Shade {\n"
         "    name Hue&H\n"
         "  }\n"
         "}\n"
         "def {\n"
         "  type Size = small, large {\n"
         "    var Inner = 1\n"
         "  }\n"
         "  scope type Size {\n"
         "    var Other = 2\n"
         "  }\n"
         "}\n"
         "type Pick {\n"
         "  def Colour[red]\n"
         "}\n");
    VnNamedObject* colour = Find("Colour");
    ASSERT_TRUE(colour);
    EXPECT_EQ(DefinitionText(colour), QStringLiteral("red, green"));
    // "trans" followed by "name" sets names in the neutral locale; with a locale in that one.
    EXPECT_EQ(colour->Text(Locale("de"), 0), QStringLiteral("Farbe"));
    EXPECT_EQ(colour->DefinitionLockState(), 1);
    ASSERT_TRUE(colour->FindDocumentation(1));
    EXPECT_EQ(*colour->FindDocumentation(1), QStringLiteral("Pick one."));
    // The name property renames the nested variable.
    VnNamedObject* shade = Find("Hue", colour);
    ASSERT_TRUE(shade);
    EXPECT_EQ(shade->Text(English(), 0), QStringLiteral("Hue"));
    EXPECT_EQ(shade->Text(English(), 1), QStringLiteral("H"));

    // A brace later on a type's definition line ends the definition and opens its children.
    VnNamedObject* size = Find("Size");
    ASSERT_TRUE(size);
    EXPECT_EQ(DefinitionText(size), QStringLiteral(" small, large "));
    EXPECT_TRUE(Find("Inner", size));
    EXPECT_TRUE(Find("Other", size));
    // A type definition naming list members goes through the type's own text command.
    VnNamedObject* pick = Find("Pick");
    ASSERT_TRUE(pick);
    EXPECT_EQ(DefinitionText(pick), QStringLiteral("Colour[red]"));
}

TEST_F(EquationLoaderTest, NameForms)
{
    Load("var 'it''s' {\n}\n"
         "var &&Third {\n}\n"
         "var Gross_Margin\xC2\xAD" "2 & GM {\n}\n"
         "var $ {\n}\n"
         "var _neutral_Fixed {\n}\n");
    VnNamedObject* quoted = Find("it's");
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->Text(English(), 0), QStringLiteral("it's"));
    VnNamedObject* third = Find("Third");
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->Text(English(), 0).isEmpty());
    EXPECT_EQ(third->Text(English(), 2), QStringLiteral("Third"));
    VnNamedObject* margin = Find("GM");
    ASSERT_TRUE(margin);
    EXPECT_EQ(margin->Text(English(), 0), QString::fromUtf8("Gross_Margin\xC2\xAD" "2"));
    EXPECT_TRUE(Find("$"));
    VnNamedObject* fixed = model.SymbolTable()->FindInScope(&builtIn0, VnNameEntry(Neutral(), QStringLiteral("Fixed")), true);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->Text(Neutral(), 0), QStringLiteral("Fixed"));
}

TEST_F(EquationLoaderTest, LockWords)
{
    struct Case {
        const char* words;
        int state;
        bool automatic;
    } cases[] = {
        {"auto structure", 1, false}, {"values structure", 3, false}, {"structure values", 3, false},
        {"off structure", 1, false},  {"off", 0, false},               {"values", 3, false},
        {"auto", 0, true},            {"", 0, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const QByteArray name = "v" + QByteArray::number(++n);
        // First a state that differs from the expected one.
        const QByteArray text = "lock {\n  var " + name + " = " + (c.state == 3 ? "off" : "values") + "\n}\n"
                                + "lock {\n  var " + name + " = " + c.words + "\n}\n";
        Load(text.constData());
        VnNamedObject* object = Find(name.constData());
        ASSERT_TRUE(object);
        EXPECT_EQ(object->HasAutoDefinitionLock(), c.automatic);
        if (!c.automatic) {
            EXPECT_EQ(object->DefinitionLockState(), c.state);
        }
    }
    Load("var Locked {\n  lock  values   structure \n}\n");
    ASSERT_TRUE(Find("Locked"));
    EXPECT_EQ(Find("Locked")->DefinitionLockState(), 3);
}

TEST_F(EquationLoaderTest, TransLinesByVersion)
{
    Load("version 3\ntrans de {\n  var x = Geschwindigkeit\n}\n");
    ASSERT_TRUE(Find("x"));
    EXPECT_EQ(Find("x")->Text(Locale("de"), 0), QStringLiteral("Geschwindigkeit"));
    Load("version 4\ntrans de name {\n  var y = Menge\n}\ntrans name {\n  var y = Neutral\n}\n");
    ASSERT_TRUE(Find("y"));
    EXPECT_EQ(Find("y")->Text(Locale("de"), 0), QStringLiteral("Menge"));
    EXPECT_EQ(Find("y")->Text(Neutral(), 0), QStringLiteral("Neutral"));
}

TEST_F(EquationLoaderTest, ExistingObjectsAreUsed)
{
    const auto speed = Named(K::VariableKind, &builtIn0, "Speed");
    const auto note = Named(K::LabelKind, &builtIn0, "Note");
    EXPECT_TRUE(Load("descr {\n  var Speed = fast\n}\ntext {\n  label Note = Read\n  _ me\n}\n").isEmpty());
    ASSERT_TRUE(speed->FindDocumentation(0));
    EXPECT_EQ(*speed->FindDocumentation(0), QStringLiteral("fast"));
    EXPECT_EQ(model.DocumentationMap().LabelText(note.get()), QStringLiteral("Read\nme"));
    // An empty label text is still refused for a variable.
    EXPECT_EQ(LoadError("text {\n  var Speed =\n}\n"), QStringLiteral("Line 2, position 14: Only labels can have text"));
}

TEST_F(EquationLoaderTest, TopLevelSubmodelsMapOntoBuiltIns)
{
    // The first unknown top-level submodel is built-in submodel 0; a second with other names
    // is built-in submodel 2 when the model has one, else a new top-level submodel.
    const QVector<VnNamedObject*> created = Load("submodel Main {\n  var a {\n  }\n}\n");
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0], Find("a"));

    const QVector<VnNamedObject*> made = Load("submodel Main {\n}\nsubmodel Other {\n  var c {\n  }\n}\n");
    VnNamedObject* other = nullptr;
    for (VnNamedObject* object : made)
        if (object->Kind() == K::SubmodelKind)
            other = object;
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Parent(), nullptr);
    EXPECT_LT(other->PredefinedId(), 0);
    EXPECT_TRUE(Find("c", other));

    TestObject builtIn2(&model, K::SubmodelKind, 0u, 2);
    const QVector<VnNamedObject*> second = Load("submodel Main {\n}\nsubmodel Again {\n  var b {\n  }\n}\n");
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0], Find("b", &builtIn2));
}

TEST_F(EquationLoaderTest, TargetChecksCreation)
{
    const auto label = Named(K::LabelKind, &builtIn0, "Note");
    EXPECT_EQ(LoadError("var x {\n}\n", label.get()), QStringLiteral("Line 1, position 7: Cannot create object"));
    const auto holder = Named(K::VariableKind, &builtIn0, "Holder");
    const QVector<VnNamedObject*> created = Load("var x {\n}\n", holder.get());
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0]->Parent(), holder.get());
    // Under a target, what its rules refuse is left alone.
    model.SetUserMode(VnNamedObject::GameMode);
    EXPECT_EQ(LoadError("var y {\n}\n", holder.get()), QStringLiteral("Line 1, position 7: Cannot create object"));
}

TEST_F(EquationLoaderTest, LongLinesAreReadInPieces)
{
    // Lines are read at most 1048576 characters at a time; the rest is the next line.
    const QByteArray text = "vendor " + QByteArray(1048576 - 7, 'a') + "extra\n";
    EXPECT_EQ(LoadError(text.constData()), QStringLiteral("Line 2: Unknown key extra"));
}

TEST_F(EquationLoaderTest, ChangesAreRecordedInTheCallersTransaction)
{
    const QVector<VnNamedObject*> created = Load("var Speed {\n  lock values\n  trans de name Tempo\n}\n");
    ASSERT_EQ(created.size(), 1);
    VnNamedObject* speed = created[0];
    EXPECT_EQ(speed->DefinitionLockState(), 3);
    ASSERT_TRUE(manager.Undo());
    // The names and the lock go with the transaction; the object stays with the model.
    EXPECT_TRUE(speed->Names().isEmpty());
    EXPECT_FALSE(Find("Speed"));
    EXPECT_FALSE(speed->HasAutoDefinitionLock());
    EXPECT_EQ(speed->DefinitionLockState(), 0);
}

TEST_F(EquationLoaderTest, FailureKeepsLocaleAndLoadDepth)
{
    EXPECT_EQ(LoadError("language de\nvar x {\n  bad\n}\n"), QStringLiteral("Line 3: Unknown property type bad"));
    EXPECT_EQ(model.SymbolTable()->Locales()->CurrentLocale(), English());
    EXPECT_EQ(model.LoadDepth(), 0);
}

}  // namespace
