#include "VnEquationTestSupport.h"
#include "VnObjectTestSupport.h"
#include "VnTestLocales.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "editor/VnSyntaxFormats.h"
#include "editor/VnTokenClass.h"
#include "model/VnModel.h"
#include "model/VnNamedVariable.h"
#include "objects/VnEquationStorer.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnStoreEquationsOptions.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnTokenlist.h"
#include "values/VnError.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"
#include "values/VnValue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace equation_export_tests {

using eqs::EquationStorer;

// A definition that writes the tokens a test gives it.
class ListingDefinition : public VnDefinition
{
public:
    ListingDefinition(VnNamedObject* owner, std::function<void(VnTokenlist&)> write)
        : VnDefinition(owner), mWrite(std::move(write))
    {
    }
    ~ListingDefinition() override { Unregister(); }
    void WriteTokens(VnTokenlist& tokens) const override { mWrite(tokens); }
    bool HasTokens() const override { return true; }
    bool HasUnparsedText() const override { return false; }

private:
    std::function<void(VnTokenlist&)> mWrite;
};

VnStoreEquationsOptions HtmlWithoutStyleSheets()
{
    VnStoreEquationsOptions options = PlainEquationOptions();
    options.format = VnStoreEquationsOptions::HtmlFormat;
    options.linkLocalStyleSheet = options.linkRemoteStyleSheet = options.embedLocalStyleSheet = false;
    return options;
}

const char* const sHead = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<html>\n"
                          "<head>\n"
                          "\t<title>Kelvaron Orvo Equations</title>\n"
                          "\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>\n";

// A model: submodel Sales holding the variables price (2*cost) and cost (10), and the
// top-level variable growth (0.5). Names are British English, the model's current locale.
class EquationExportTest : public ::testing::Test
{
protected:
    EquationExportTest()
        : locales(*model.SymbolTable()->Locales()),
          sales(&model, VnNamedObject::SubmodelKind),
          price(&model, &sales, 0),
          cost(&model, &sales, 0),
          growth(&model, nullptr, 0)
    {
        NameObject(sales, "Sales");
        NameObject(price, "price");
        NameObject(cost, "cost");
        NameObject(growth, "growth");
        Define(price, [this](VnTokenlist& t) {
            t.AppendInteger(VnTokenRef::Null, 2);
            t.Append(t.MakeItem(VnTokenlist::MultiplyName, VnTokenRef::Null));
            t.Add(VnTokenRef::Null, &cost);
        });
        Define(cost, [](VnTokenlist& t) { t.AppendInteger(VnTokenRef::Null, 10); });
        Define(growth, [](VnTokenlist& t) { t.AppendReal(VnTokenRef::Null, 0.5); });
    }

    static void Define(VnNamedVariable& variable, std::function<void(VnTokenlist&)> write)
    {
        variable.SetVariableDefinition(std::make_unique<ListingDefinition>(&variable, std::move(write)));
    }

    QString Listing(const VnStoreEquationsOptions& options, const QVector<VnNamedObject*>& selection = {})
    {
        return EquationListing(model, options, selection);
    }

    VnModel model;
    VnLocaleCollection& locales;
    TestObject sales;
    VnNamedVariable price;
    VnNamedVariable cost;
    VnNamedVariable growth;
};

const QString sHeader5 = QStringLiteral("vendor kelvaron\nproduct orvo\nversion 5\nlanguage enGB\n");

TEST_F(EquationExportTest, DefinitionsByPropertiesWithScopeLines)
{
    EXPECT_EQ(Listing(PlainEquationOptions()), sHeader5 + QStringLiteral("def {\n"
                                                                 "\tsubmodel Sales {\n"
                                                                 "\t\tvar cost = 10\n"
                                                                 "\t\tvar price = 2*cost\n"
                                                                 "\t}\n"
                                                                 "\tvar growth = 0.5\n"
                                                                 "}\n"));
}

TEST_F(EquationExportTest, SelectionWritesOnlySelectedObjectsInsideTheirScopes)
{
    // The common ancestor of price and growth is the top of the tree: Sales is a scope.
    EXPECT_EQ(Listing(PlainEquationOptions(), {&price, &growth}), sHeader5 + QStringLiteral("def {\n"
                                                                                   "\tsubmodel Sales {\n"
                                                                                   "\t\tvar price = 2*cost\n"
                                                                                   "\t}\n"
                                                                                   "\tvar growth = 0.5\n"
                                                                                   "}\n"));
    // A single selected object is written relative to its parent, the root of the walk.
    EXPECT_EQ(Listing(PlainEquationOptions(), {&cost}), sHeader5 + QStringLiteral("def {\n"
                                                                         "\tvar cost = 10\n"
                                                                         "}\n"));
}

TEST_F(EquationExportTest, UserObjectsComeBeforeBuiltInOnesAtTheTop)
{
    VnNamedVariable zed(&model, nullptr, 0, 30);
    VnNamedVariable alpha(&model, nullptr, 0, 35);
    NameObject(zed, "zed");
    NameObject(alpha, "Alpha");
    Define(zed, [](VnTokenlist& t) { t.AppendInteger(VnTokenRef::Null, 3); });
    Define(alpha, [](VnTokenlist& t) { t.AppendInteger(VnTokenRef::Null, 5); });
    VnStoreEquationsOptions options = PlainEquationOptions();
    options.includePredefinedReadOnly = true;
    EXPECT_EQ(Listing(options), sHeader5 + QStringLiteral("def {\n"
                                                          "\tsubmodel Sales {\n"
                                                          "\t\tvar cost = 10\n"
                                                          "\t\tvar price = 2*cost\n"
                                                          "\t}\n"
                                                          "\tvar growth = 0.5\n"
                                                          "\tvar zed = 3\n"
                                                          "\tvar Alpha = 5\n"
                                                          "}\n"));
}

TEST_F(EquationExportTest, WrittenNamesChooseTheirList)
{
    locales.InsertLocale(Locale("de_DE"), true);
    const VnLocaleInfo* german = Locale("de_DE");
    struct Entry {
        const char* text;
        const VnLocaleInfo* locale;
        int form;
    };
    struct Case {
        const char* what;
        std::vector<Entry> names;
        const char* written;
    };
    const std::vector<Case> cases = {
        {"the preferred locale wins", {{"Preis", german, 0}, {"price", English(), 0}}, "price"},
        {"another language is prefixed", {{"Preis", german, 0}}, "_deDE_Preis"},
        {"a name without language beats other languages", {{"Preis", german, 0}, {"p", Neutral(), 0}},
         "_neutral_p"},
        {"forms are joined with ampersands", {{"unit", English(), 0}, {"units", English(), 2}}, "unit&&units"},
        {"a third form alone", {{"kgs", English(), 2}}, "&&kgs"},
        {"names that need quotes are quoted", {{"net price", English(), 0}}, "'net price'"},
        {"no names at all", {}, ""},
    };
    for (const Case& c : cases) {
        TestObject object(&model, VnNamedObject::VariableKind);
        for (const Entry& entry : c.names)
            NameObject(object, entry.text, entry.locale, entry.form);
        EXPECT_EQ(EquationStorer::WrittenName(object, English(), &locales), QString::fromUtf8(c.written)) << c.what;
    }
}

TEST_F(EquationExportTest, VersionFollowsLabelTextsAndLocks)
{
    struct Row {
        bool labelTexts;
        bool lockSettings;
        const char* version;
    };
    const Row rows[] = {{true, true, "7"}, {true, false, "7"}, {false, true, "6"}, {false, false, "5"}};
    for (const Row& row : rows) {
        VnStoreEquationsOptions options = PlainEquationOptions();
        options.includeLabelTexts = row.labelTexts;
        options.includeLockSettings = row.lockSettings;
        EXPECT_TRUE(Listing(options).contains(QStringLiteral("\nversion %1\n").arg(QLatin1String(row.version))))
            << row.version;
    }
}

TEST_F(EquationExportTest, LockSectionWritesTheLockWords)
{
    for (VnNamedObject* object : {static_cast<VnNamedObject*>(&price), static_cast<VnNamedObject*>(&cost)})
        object->SetFlag(VnNamedObject::LockAuto, true);
    growth.SetFlag(VnNamedObject::LockOn, true);
    VnStoreEquationsOptions options = PlainEquationOptions();
    options.includeLockSettings = true;
    QString listing = Listing(options);
    EXPECT_TRUE(listing.endsWith(QStringLiteral("lock {\n\tvar growth = structure values\n}\n"))) << listing.toStdString();

    growth.SetFlag(VnNamedObject::LockOn, false);
    growth.SetFlag(VnNamedObject::LockStructure, true);
    cost.SetFlag(VnNamedObject::LockAuto, false);
    listing = Listing(options);
    EXPECT_TRUE(listing.endsWith(QStringLiteral("lock {\n"
                                                "\tsubmodel Sales {\n"
                                                "\t\tvar cost = off\n"
                                                "\t}\n"
                                                "\tvar growth = structure\n"
                                                "}\n")))
        << listing.toStdString();
}

TEST_F(EquationExportTest, DescriptionLinesContinueAndLoseCarriageReturns)
{
    model.DocumentationMap().SetDocumentation(&growth, 0, QStringLiteral("Line one\r\nLine two\r\n indented"));
    model.DocumentationMap().SetDocumentation(&cost, 1, QStringLiteral("Check <b> & co"));
    VnStoreEquationsOptions options = PlainEquationOptions();
    options.includeDescriptions = true;
    options.includeNotes = true;
    const QString listing = Listing(options);
    EXPECT_TRUE(listing.endsWith(QStringLiteral("descr {\n"
                                                "\tvar growth = Line one\n"
                                                "\t_Line two\n"
                                                "\t_  indented\n"
                                                "}\n"
                                                "note {\n"
                                                "\tsubmodel Sales {\n"
                                                "\t\tvar cost = Check <b> & co\n"
                                                "\t}\n"
                                                "}\n")))
        << listing.toStdString();
    // No scenario copy has a scenario description: that section is left out.
    EXPECT_FALSE(listing.contains(QStringLiteral("scenariodescr")));
}

TEST_F(EquationExportTest, LabelTextsNeedTheWholeModelOrASelection)
{
    TestObject label(&model, VnNamedObject::LabelKind);
    label.SetParent(&sales);
    NameObject(label, "Note");
    label.SetFlag(VnNamedObject::LockAuto, true);
    model.DocumentationMap().SetLabelText(&label, QStringLiteral("<p>Read me</p>"));
    VnStoreEquationsOptions options = PlainEquationOptions();
    options.includeLabelTexts = true;
    // A label's values cannot be modified: it qualifies only when everything does.
    EXPECT_TRUE(Listing(options).endsWith(QStringLiteral("text {\n}\n")));
    options.wholeModel = true;
    const QString listing = Listing(options);
    EXPECT_TRUE(listing.startsWith(QStringLiteral("vendor kelvaron\nproduct orvo\nversion 7\n")));
    EXPECT_TRUE(listing.endsWith(QStringLiteral("text {\n"
                                                "\tsubmodel Sales {\n"
                                                "\t\tlabel Note = <p>Read me</p>\n"
                                                "\t}\n"
                                                "}\n")))
        << listing.toStdString();
}

TEST_F(EquationExportTest, RichTextsAreWrittenPlainOnRequest)
{
    model.DocumentationMap().SetDocumentation(&growth, 0, QStringLiteral("<p>Rate <b>per</b> year</p>"));
    VnStoreEquationsOptions options = PlainEquationOptions();
    options.includeDescriptions = true;
    EXPECT_TRUE(Listing(options).contains(QStringLiteral("\tvar growth = <p>Rate <b>per</b> year</p>\n")));
    options.storeRichText = false;
    EXPECT_TRUE(Listing(options).contains(QStringLiteral("\tvar growth = Rate per year\n")));
}

TEST_F(EquationExportTest, LongLiteralListsContinueAtTheListWidth)
{
    const VnInteger values[] = {100, 200, 300, 400, 500, 600, 700};
    Define(growth, [&values](VnTokenlist& t) { t.AppendPackedValues(VnTokenRef::Null, values, 7); });
    VnStoreEquationsOptions options = PlainEquationOptions();
    options.listWidth = 30;
    const QString listing = Listing(options);
    // "var growth = " takes 13 columns; an element is written while column + length + 2 stays
    // below the width.
    EXPECT_TRUE(listing.contains(QStringLiteral("\tvar growth = 100, 200, 300\n"
                                                "\t_ , 400, 500, 600, 700\n")))
        << listing.toStdString();
}

TEST_F(EquationExportTest, LiteralListElementsByValueKind)
{
    const VnInteger integers[] = {-3, 1234567};
    const VnReal reals[] = {0.25, -1e6};
    const VnLogical logicals[] = {VnLogical(VnCode32::Empty), VnLogical(VnCode32::Error)};
    const VnError errors[] = {VnError(1)};
    struct Case {
        const char* what;
        std::function<void(VnTokenlist&)> write;
        const char* written;
    };
    const std::vector<Case> cases = {
        {"integers", [&](VnTokenlist& t) { t.AppendPackedValues(VnTokenRef::Null, integers, 2); }, "-3, 1234567"},
        // Reals keep every digit: the list's number format is exact.
        {"reals", [&](VnTokenlist& t) { t.AppendPackedValues(VnTokenRef::Null, reals, 2); },
         "0.25000000000000000, -1.00000000000000000e+6"},
        {"empty and other logicals", [&](VnTokenlist& t) { t.AppendPackedValues(VnTokenRef::Null, logicals, 2); },
         "?, ??"},
        {"errors", [&](VnTokenlist& t) { t.AppendPackedValues(VnTokenRef::Null, errors, 1); }, "?"},
    };
    for (const Case& c : cases) {
        Define(growth, c.write);
        EXPECT_EQ(Listing(PlainEquationOptions(), {&growth}),
                  sHeader5 + QStringLiteral("def {\n\tvar growth = %1\n}\n").arg(QString::fromUtf8(c.written)))
            << c.what;
    }
}

TEST_F(EquationExportTest, LongDefinitionsContinueAtTheTokenWidth)
{
    VnStoreEquationsOptions options = PlainEquationOptions();
    options.tokenWidth = 16;
    const QString listing = Listing(options, {&price});
    EXPECT_EQ(listing, sHeader5 + QStringLiteral("def {\n"
                                                 "\tvar price = 2*\n"
                                                 "\t_ cost\n"
                                                 "}\n"));
}

TEST_F(EquationExportTest, TextLiteralsWithLineFeedsContinue)
{
    Define(growth, [](VnTokenlist& t) { t.AppendText(VnTokenRef::Null, QStringLiteral("two\nlines")); });
    const QString listing = Listing(PlainEquationOptions(), {&growth});
    EXPECT_EQ(listing, sHeader5 + QStringLiteral("def {\n"
                                                 "\tvar growth = \u00A7two\n"
                                                 "\t_lines\u00A7\n"
                                                 "}\n"));
}

TEST_F(EquationExportTest, ScenarioCopyWithoutDefinitionShowsItsOriginal)
{
    VnNamedVariable copy(&model, nullptr, VnNamedObject::ScenarioCopy);
    NameObject(copy, "copy");
    model.ArchivedModels().SetCopy(&growth, &copy);
    VnValue value;
    VnValue::SetReal(value, 2.5);
    copy.SetCurrentValue(value);
    const QString listing = Listing(PlainEquationOptions(), {&copy});
    // The copy's values ask for the values section although the options do not.
    EXPECT_EQ(listing, sHeader5 + QStringLiteral("def {\n"
                                                 "\tvar copy = 0.5\n"
                                                 "}\n"
                                                 "val {\n"
                                                 "\tvar copy = 2.5\n"
                                                 "}\n"));
}

TEST_F(EquationExportTest, TranslationsWriteNamesOfTheOtherLocales)
{
    const VnLocaleInfo* german = Locale("de_DE");
    locales.InsertLocale(german, true);
    NameObject(price, "Preis", german);
    NameObject(price, "Preise", german, 2);
    NameObject(growth, "Wachstum", german);
    model.DocumentationMap().SetDocumentation(&growth, 0, QStringLiteral("Yearly"));
    VnStoreEquationsOptions options = PlainEquationOptions();
    options.includeTranslations = true;
    const QString listing = Listing(options);
    EXPECT_TRUE(listing.endsWith(QStringLiteral("trans deDE name {\n"
                                                "\tsubmodel Sales {\n"
                                                "\t\tvar price = Preis&&Preise\n"
                                                "\t}\n"
                                                "\tvar growth = Wachstum\n"
                                                "}\n")))
        << listing.toStdString();

    // No selected object is named in German: no German name block.
    EXPECT_EQ(Listing(options, {&cost}), sHeader5 + QStringLiteral("def {\n\tvar cost = 10\n}\n"));

    options.arrangement = VnStoreEquationsOptions::ByObjects;
    options.includeDescriptions = true;
    EXPECT_EQ(Listing(options, {&growth, &price}), sHeader5 + QStringLiteral("submodel Sales {\n"
                                                                            "\tvar price {\n"
                                                                            "\t\ttrans deDE name Preis&&Preise\n"
                                                                            "\t\tdef 2*cost\n"
                                                                            "\t}\n"
                                                                            "}\n"
                                                                            "var growth {\n"
                                                                            "\ttrans deDE name Wachstum\n"
                                                                            "\tdef 0.5\n"
                                                                            "\tdescr Yearly\n"
                                                                            "}\n"));
}

TEST_F(EquationExportTest, ChildrenFollowTheirObjectInASecondBlock)
{
    VnNamedVariable rate(&model, &growth, 0);
    NameObject(rate, "rate");
    Define(rate, [](VnTokenlist& t) { t.AppendInteger(VnTokenRef::Null, 1); });
    VnStoreEquationsOptions options = PlainEquationOptions();
    options.arrangement = VnStoreEquationsOptions::ByObjects;
    EXPECT_EQ(Listing(options, {&growth, &rate}), sHeader5 + QStringLiteral("var growth {\n"
                                                                           "\tdef 0.5\n"
                                                                           "}\n"
                                                                           "var growth {\n"
                                                                           "\tvar rate {\n"
                                                                           "\t\tdef 1\n"
                                                                           "\t}\n"
                                                                           "}\n"));
}

TEST_F(EquationExportTest, ValuesBeforeDefinitionsLeadTheEntry)
{
    VnValue value;
    VnValue::SetReal(value, 7);
    growth.SetCurrentValue(value);
    VnStoreEquationsOptions options = PlainEquationOptions();
    options.valuesBeforeDefinitions = true;
    EXPECT_EQ(Listing(options, {&growth}), sHeader5 + QStringLiteral("def {\n"
                                                                    "\tvar growth = 7\n"
                                                                    "0.5\n"
                                                                    "}\n"));
    // Values of objects that are no scenario copies are written only when asked for.
    EXPECT_FALSE(Listing(PlainEquationOptions()).contains(QStringLiteral("val {")));
    options.valuesBeforeDefinitions = false;
    options.includeValues = true;
    EXPECT_TRUE(Listing(options).endsWith(QStringLiteral("val {\n\tvar growth = 7\n}\n")));
}

TEST_F(EquationExportTest, HtmlListingCarriesTheClasses)
{
    model.DocumentationMap().SetDocumentation(&growth, 0, QStringLiteral("a<b"));
    VnStoreEquationsOptions options = HtmlWithoutStyleSheets();
    options.includeDescriptions = true;
    const QString listing = Listing(options, {&growth});
    const QString body = QStringLiteral(
        "</head>\n<body><div class=\"orvo\">\n"
        "<p class=\"orvo\"><span class=\"vnsep\">vendor</span> <span class=\"vnsep\">kelvaron</span></p>\n"
        "<p class=\"orvo\"><span class=\"vnsep\">product</span> <span class=\"vnsep\">orvo</span></p>\n"
        "<p class=\"orvo\"><span class=\"vnsep\">version</span> <span class=\"vnconpre\">5</span></p>\n"
        "<p class=\"orvo\"><span class=\"vnsep\">language</span> <span class=\"vnconpre\">enGB</span></p>\n"
        "<p class=\"orvo\"><span class=\"vnsep\">def</span> <span class=\"vnop\">{</span></p>\n"
        "  <p class=\"orvo\" style=\"margin-left:1cm\"><span class=\"vnsep\">var</span> "
        "<span class=\"vnvar\">growth</span> <span class=\"vnop\">=</span> <span class=\"vnnum\">0.5</span></p>\n"
        "<p class=\"orvo\"><span class=\"vnop\">}</span></p>\n"
        "<p class=\"orvo\"><span class=\"vnsep\">descr</span> <span class=\"vnop\">{</span></p>\n"
        "  <p class=\"orvo\" style=\"margin-left:1cm\"><span class=\"vnsep\">var</span> "
        "<span class=\"vnvar\">growth</span> <span class=\"vnop\">=</span> <span class=\"\">a&lt;b</span></p>\n"
        "<p class=\"orvo\"><span class=\"vnop\">}</span></p>\n"
        "</div></body>\n</html>\n");
    EXPECT_EQ(listing, QString::fromUtf8(sHead) + body);
}

TEST_F(EquationExportTest, ColumnCountsTheWrittenCharacters)
{
    QString text;
    QTextStream out(&text);
    EquationStorer plain(model.SymbolTable(), out, PlainEquationOptions());
    plain.Output().BeginParagraph(3);
    plain.Output().WriteToken(QStringLiteral("a<b"), 11);
    plain.Output().WriteSpace();
    EXPECT_EQ(plain.Output().Column(), 4);
    plain.Output().EndParagraph();
    EXPECT_EQ(plain.Output().Column(), 0);

    EquationStorer html(model.SymbolTable(), out, HtmlWithoutStyleSheets());
    html.Output().BeginParagraph(2);
    EXPECT_EQ(html.Output().Column(), 0);
    html.Output().WriteToken(QStringLiteral("a<b"), 11);
    EXPECT_EQ(html.Output().Column(), 6);  // "a&lt;b"
}

TEST_F(EquationExportTest, StyleSheetsAreLinkedAndEmbedded)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("css")));
    QFile css(folder.filePath(QStringLiteral("css/Equations.css")));
    ASSERT_TRUE(css.open(QIODevice::WriteOnly));
    css.write(".vnvar { color: blue; }\n.vnop { }");
    css.close();

    VnStoreEquationsOptions options;
    options.localStyleSheetRoot = folder.path();
    options.remoteStyleSheetRoot = QStringLiteral("example.invalid/sheets?a=1&b=2/");
    options.styleSheetLocation = QStringLiteral("css/./Equations.css");
    QString listing;
    QTextStream out(&listing);
    {
        EquationStorer storer(model.SymbolTable(), out, options);
        storer.Output().BeginDocument();
        out.flush();
    }
    EXPECT_EQ(listing, QString::fromUtf8(sHead) + QStringLiteral("  <link href=\"file://") + folder.path() +
                           QStringLiteral("/css/Equations.css\" rel=\"stylesheet\" type=\"text/css\"/>\n"
                                          "\t<link href=\"http://example.invalid/sheets?a=1&amp;b=2/css/Equations.css\" "
                                          "rel=\"stylesheet\" type=\"text/css\"/>\n"
                                          "\t<style type=\"text/css\">\n"
                                          ".vnvar { color: blue; }\n"
                                          ".vnop { }\n"
                                          "\t</style>\n"
                                          "</head>\n<body><div class=\"orvo\">\n"));
}

TEST_F(EquationExportTest, MissingStyleSheetStopsTheListing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    VnStoreEquationsOptions options;
    options.localStyleSheetRoot = folder.path();
    options.linkRemoteStyleSheet = false;
    QString listing;
    QTextStream out(&listing);
    try {
        eqs::StoreEquations(model.SymbolTable(), out, options);
        FAIL() << "a missing style sheet must raise";
    } catch (const VnStoreEquationsOptions::CssReadException& e) {
        const QString file = QDir::toNativeSeparators(folder.path() + QStringLiteral("/Equations.css"));
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot open style sheet %1.\nPlease check your local style sheet "
                                              "folder and file name found under Edit | Options | Copy/save equations")
                                   .arg(file));
    }
    out.flush();
    // What was written before stays written.
    EXPECT_TRUE(listing.startsWith(QString::fromUtf8(sHead)));
    EXPECT_TRUE(listing.contains(QStringLiteral("<link href=\"file://")));
    EXPECT_FALSE(listing.contains(QStringLiteral("<style")));
}

TEST_F(EquationExportTest, NameClassesByKind)
{
    struct Row {
        int kind;
        int32_t id;
        const char* name;
        const char* className;
    };
    const Row rows[] = {
        {VnNamedObject::KeywordKind, 3, "if", "vnsep"},     {VnNamedObject::KeywordKind, 3, "+", "vnop"},
        {VnNamedObject::FunctionKind, 1, "Max", "vnfun"},   {VnNamedObject::FunctionKind, 1, "%", "vnref"},
        {VnNamedObject::UnitKind, -1, "kg", "vnuni"},       {VnNamedObject::UnitKind, 2, "m", "vnunipre"},
        {VnNamedObject::ElementKind, -1, "e", "vnelm"},     {VnNamedObject::ElementKind, 1, "e", "vnelmpre"},
        {VnNamedObject::ComponentKind, -1, "c", "vncom"},   {VnNamedObject::SubmodelKind, 0, "m", "vncompre"},
        {VnNamedObject::VariableKind, -1, "v", "vnvar"},    {VnNamedObject::VariableKind, 4, "v", "vnvarpre"},
        {VnNamedObject::TypeKind, -1, "t", "vntyp"},        {VnNamedObject::TypeKind, 8, "t", "vntyppre"},
        {VnNamedObject::IndexKind, 0, "i", "vnidx"},        {VnNamedObject::LabelKind, -1, "l", "vnunk"},
        {VnNamedObject::DiagramKind, 0, "d", "vnunk"},      {VnNamedObject::ProbeKind, -1, "p", "vnunk"},
    };
    for (const Row& row : rows) {
        TestObject object(nullptr, row.kind, 0, row.id);
        const int code = EquationStorer::NameClass(object, QLatin1String(row.name));
        EXPECT_EQ(EquationHtmlClassName(code), QLatin1String(row.className)) << row.kind << " " << row.name;
    }
    EXPECT_EQ(EquationHtmlClassName(VnTokenClass::Plain), QString());
    EXPECT_THROW(EquationHtmlClassName(VnTokenClass::Count), VnSystemException);
}

}  // namespace equation_export_tests
