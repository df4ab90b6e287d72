#include "VnEquationTestSupport.h"
#include "VnTestLocales.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "model/VnNamedSubmodel.h"
#include "model/VnNamedVariable.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnStoreEquationsOptions.h"
#include "objects/VnSymbolTable.h"
#include "types/VnNamedType.h"
#include "undo/VnUndoManager.h"
#include "units/VnNamedUnit.h"

#include <gtest/gtest.h>

// Equation text written from a model, read into a fresh model and written again.

namespace {

using K = VnNamedObject;

// Both models have their built-in submodels and know German besides British English.
struct RoundTripModel
{
    RoundTripModel() : manager(&model)
    {
        model.CreateBuiltInSubmodels();
        model.SymbolTable()->Locales()->InsertLocale(Locale("de_DE"), true);
    }
    VnNamedObject* Root() const { return model.PredefinedObject(K::SubmodelKind, 0); }
    VnNamedObject* Find(VnNamedObject* scope, const VnLocaleInfo* locale, const char* name)
    {
        return model.SymbolTable()->FindInScope(scope, VnNameEntry(locale, QString::fromUtf8(name)), locale != English());
    }

    VnModel model;
    VnUndoManager manager;
};

// The written model, made of the model's own classes under its root:
//   submodel Sales: type Colour (German name, locked, a note), variable price (German name,
//   locked structure, a description), a variable named in German only and one named in
//   no language;
//   type 'net it''s'&&kgs with a definition of four lines and a rich description;
//   unit kg; component Machine holding the variable speed and the type Gear.
// The variables carry no definition: a variable read from text has none that could take the
// definition text, so only type definitions travel.
class EquationRoundTripTest : public ::testing::Test
{
protected:
    EquationRoundTripTest()
    {
        VnModel& model = source.model;
        VnNamedObject* root = source.Root();
        sales = model.CreateNamedSubmodel(root, 0);
        NameObject(*sales, "Sales");
        colour = Own(new VnNamedType(sales, 0), "Colour");
        colour->StoreText(QStringLiteral("red, green"), English());
        NameObject(*colour, "Farbe", German());
        colour->SetLockState(K::LockSettingOn);
        price = Own(new VnNamedVariable(&model, sales, 0), "price");
        NameObject(*price, "Preis", German());
        NameObject(*price, "Preise", German(), 2);
        price->SetLockState(K::LockSettingStructure);
        VnNamedObject* amount = Own(new VnNamedVariable(&model, sales, 0), nullptr);
        NameObject(*amount, "Menge", German());
        VnNamedObject* fixed = Own(new VnNamedVariable(&model, sales, 0), nullptr);
        NameObject(*fixed, "Fixed", Neutral());

        weight = Own(new VnNamedType(root, 0), nullptr);
        NameObject(*weight, "net it's");
        NameObject(*weight, "kgs", English(), 2);
        weight->StoreText(QStringLiteral("one\n two\n\nthree "), English());
        Own(new VnNamedUnit(root, 0), "kg");
        machine = Own(new VnNamedComponent(&model, root, 0), "Machine");
        speed = Own(new VnNamedVariable(&model, machine, K::ChildOfComponent), "speed");
        Own(new VnNamedType(machine, K::ChildOfComponent), "Gear")->StoreText(QStringLiteral("1 to 5"), English());

        // Continuation lines that start with blanks of their own, an empty line and a line
        // that starts with the continuation mark.
        model.DocumentationMap().SetDocumentation(price, 0, QStringLiteral("Line one\n indented"));
        model.DocumentationMap().SetDocumentation(colour, 1, QStringLiteral("A note\n\tTabbed\n \tmixed"));
        model.DocumentationMap().SetDocumentation(weight, 0, QStringLiteral("<p>Rich</p>\n\n_x"));
        model.DocumentationMap().SetDocumentation(speed, 1, QStringLiteral("fast"));
    }

    VnNamedObject* Own(VnNamedObject* object, const char* name)
    {
        source.model.AdoptObject(object);
        if (name)
            NameObject(*object, name);
        return object;
    }
    static const VnLocaleInfo* German() { return Locale("de_DE"); }

    static VnStoreEquationsOptions FullOptions()
    {
        VnStoreEquationsOptions options = PlainEquationOptions();
        options.includeTranslations = true;
        options.includeDescriptions = true;
        options.includeNotes = true;
        options.includeLockSettings = true;
        return options;
    }

    // Writes the source, loads the text into the fresh model and answers both texts, each
    // written in the current locale.
    std::pair<QString, QString> RoundTrip(const VnStoreEquationsOptions& options, const VnLocaleInfo* current,
                                          RoundTripModel& fresh)
    {
        source.model.SymbolTable()->Locales()->SetCurrentLocale(current);
        fresh.model.SymbolTable()->Locales()->SetCurrentLocale(current);
        const QString first = EquationListing(source.model, options);
        LoadEquations(fresh.model, first);
        return {first, EquationListing(fresh.model, options)};
    }

    RoundTripModel source;
    RoundTripModel copy;
    VnNamedObject* sales = nullptr;
    VnNamedObject* colour = nullptr;
    VnNamedObject* price = nullptr;
    VnNamedObject* weight = nullptr;
    VnNamedObject* machine = nullptr;
    VnNamedObject* speed = nullptr;
};

TEST_F(EquationRoundTripTest, TheSecondTextEqualsTheFirst)
{
    struct Case {
        const char* what;
        int arrangement;
        const char* locale;
    };
    const Case cases[] = {
        {"by sections in English", VnStoreEquationsOptions::ByProperties, "en_GB"},
        {"by sections in German", VnStoreEquationsOptions::ByProperties, "de_DE"},
        {"by objects in English", VnStoreEquationsOptions::ByObjects, "en_GB"},
        {"by objects in German", VnStoreEquationsOptions::ByObjects, "de_DE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VnStoreEquationsOptions options = FullOptions();
        options.arrangement = c.arrangement;
        RoundTripModel fresh;
        const auto [first, second] = RoundTrip(options, Locale(c.locale), fresh);
        EXPECT_EQ(second, first);
    }
}

TEST_F(EquationRoundTripTest, TheSectionsNameEveryObject)
{
    const QString text = RoundTrip(FullOptions(), English(), copy).first;
    EXPECT_EQ(text, QStringLiteral("vendor kelvaron\n"
                                   "product orvo\n"
                                   "version 6\n"
                                   "language enGB\n"
                                   "def {\n"
                                   "\tsubmodel model {\n"
                                   "\t\ttype 'net it''s'&&kgs = one\n"
                                   "\t\t_  two\n"
                                   "\t\t_\n"
                                   "\t\t_three \n"
                                   "\t\tcomponent Machine = \n"
                                   "\t\tcomponent Machine {\n"
                                   "\t\t\ttype Gear = 1 to 5\n"
                                   "\t\t\tvar speed = \n"
                                   "\t\t}\n"
                                   "\t\tsubmodel Sales {\n"
                                   "\t\t\ttype Colour = red, green\n"
                                   "\t\t\tvar _deDE_Menge = \n"
                                   "\t\t\tvar _neutral_Fixed = \n"
                                   "\t\t\tvar price = \n"
                                   "\t\t}\n"
                                   "\t\tunit kg = \n"
                                   "\t}\n"
                                   "}\n"
                                   "lock {\n"
                                   "\tsubmodel model {\n"
                                   "\t\ttype 'net it''s'&&kgs = off\n"
                                   "\t\tcomponent Machine {\n"
                                   "\t\t\ttype Gear = off\n"
                                   "\t\t\tvar speed = off\n"
                                   "\t\t}\n"
                                   "\t\tsubmodel Sales {\n"
                                   "\t\t\ttype Colour = structure values\n"
                                   "\t\t\tvar _deDE_Menge = off\n"
                                   "\t\t\tvar _neutral_Fixed = off\n"
                                   "\t\t\tvar price = structure\n"
                                   "\t\t}\n"
                                   "\t}\n"
                                   "}\n"
                                   "descr {\n"
                                   "\tsubmodel model {\n"
                                   "\t\ttype 'net it''s'&&kgs = <p>Rich</p>\n"
                                   "\t\t_\n"
                                   "\t\t__x\n"
                                   "\t\tsubmodel Sales {\n"
                                   "\t\t\tvar price = Line one\n"
                                   "\t\t\t_  indented\n"
                                   "\t\t}\n"
                                   "\t}\n"
                                   "}\n"
                                   "note {\n"
                                   "\tsubmodel model {\n"
                                   "\t\tcomponent Machine {\n"
                                   "\t\t\tvar speed = fast\n"
                                   "\t\t}\n"
                                   "\t\tsubmodel Sales {\n"
                                   "\t\t\ttype Colour = A note\n"
                                   "\t\t\t_ \tTabbed\n"
                                   "\t\t\t_  \tmixed\n"
                                   "\t\t}\n"
                                   "\t}\n"
                                   "}\n"
                                   "trans deDE name {\n"
                                   "\tsubmodel model {\n"
                                   "\t\tsubmodel Sales {\n"
                                   "\t\t\ttype Colour = Farbe\n"
                                   "\t\t\tvar price = Preis&&Preise\n"
                                   "\t\t}\n"
                                   "\t}\n"
                                   "}\n"));
}

TEST_F(EquationRoundTripTest, LoadedObjectsMatchTheirOriginals)
{
    RoundTrip(FullOptions(), English(), copy);
    VnNamedObject* root = copy.Root();
    ASSERT_TRUE(root);
    VnNamedObject* loadedSales = copy.Find(root, English(), "Sales");
    ASSERT_TRUE(loadedSales);
    VnNamedObject* loadedMachine = copy.Find(root, English(), "Machine");
    ASSERT_TRUE(loadedMachine);
    struct Case {
        VnNamedObject* original;
        VnNamedObject* parent;
        const VnLocaleInfo* locale;
        const char* name;
    };
    const Case cases[] = {
        {sales, root, English(), "Sales"},
        {colour, loadedSales, English(), "Colour"},
        {price, loadedSales, English(), "price"},
        {price, loadedSales, German(), "Preis"},
        {nullptr, loadedSales, German(), "Menge"},
        {nullptr, loadedSales, Neutral(), "Fixed"},
        {weight, root, English(), "kgs"},
        {machine, root, English(), "Machine"},
        {speed, loadedMachine, English(), "speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VnNamedObject* loaded = copy.Find(c.parent, c.locale, c.name);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->Parent(), c.parent);
        if (!c.original)
            continue;
        EXPECT_EQ(loaded->Kind(), c.original->Kind());
        EXPECT_EQ(loaded->EffectiveLockSetting(), c.original->EffectiveLockSetting());
        for (const VnLocaleInfo* locale : {English(), German(), Neutral()}) {
            for (int form = 0; form < 5; ++form)
                EXPECT_EQ(loaded->Text(locale, form), c.original->Text(locale, form)) << form;
        }
        for (int kind = 0; kind < 2; ++kind) {
            const QString* original = c.original->FindDocumentation(kind);
            const QString* read = loaded->FindDocumentation(kind);
            EXPECT_EQ(read ? *read : QString(), original ? *original : QString()) << kind;
        }
        if (c.original->Kind() == K::TypeKind) {
            EXPECT_EQ(loaded->CastToType()->Definition()->Text(), c.original->CastToType()->Definition()->Text());
        }
    }
    EXPECT_EQ(loadedSales->Kind(), K::SubmodelKind);
    EXPECT_EQ(loadedMachine->Kind(), K::ComponentKind);
}

TEST_F(EquationRoundTripTest, TextInAnotherLanguageMakesTheSameModel)
{
    // Written in German and read into a model whose current locale is English, the model
    // writes in English what the source writes in English.
    VnLocaleCollection& locales = *source.model.SymbolTable()->Locales();
    for (const int arrangement : {VnStoreEquationsOptions::ByProperties, VnStoreEquationsOptions::ByObjects}) {
        SCOPED_TRACE(arrangement);
        VnStoreEquationsOptions options = FullOptions();
        options.arrangement = arrangement;
        locales.SetCurrentLocale(German());
        const QString german = EquationListing(source.model, options);
        locales.SetCurrentLocale(English());
        RoundTripModel fresh;
        LoadEquations(fresh.model, german);
        EXPECT_EQ(EquationListing(fresh.model, options), EquationListing(source.model, options));
    }
}

TEST_F(EquationRoundTripTest, ASelectionReadIntoATargetIsWrittenAlike)
{
    const QString first = EquationListing(source.model, FullOptions(), {colour, price});
    VnNamedObject* target = copy.model.CreateNamedSubmodel(copy.Root(), 0);
    NameObject(*target, "Sales");
    const QVector<VnNamedObject*> created = LoadEquations(copy.model, first, target);
    ASSERT_EQ(created.size(), 2);
    for (VnNamedObject* object : created)
        EXPECT_EQ(object->Parent(), target);
    EXPECT_EQ(EquationListing(copy.model, FullOptions(), created), first);
}

}  // namespace
