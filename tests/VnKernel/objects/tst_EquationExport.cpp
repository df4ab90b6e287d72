#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "objects/VnEquationStorer.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "objects/VnStoreEquationsOptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

using eqs::EquationStorer;

// A small model: a submodel holding a variable whose name and note need escaping in HTML.
class EquationExportTest : public ::testing::Test
{
protected:
    EquationExportTest()
        : locales(*model.SymbolTable()->Locales()),
          sales(&model, VnNamedObject::SubmodelKind, nullptr, QStringLiteral("Sales")),
          price(&model, VnNamedObject::VariableKind, &sales, QStringLiteral("a<b & \"c\""))
    {
        out.setString(&listing);
    }

    // The driver's order for a listing by properties with notes: header, definitions, notes.
    void WriteListing(EquationStorer& storer)
    {
        EquationStorer::Document& doc = storer.Output();
        doc.BeginDocument();
        storer.WriteHeader();
        storer.OpenSection(EquationStorer::Definitions);
        storer.OpenObject(sales, 0);
        storer.OpenObject(price, 1);
        doc.BeginParagraph(2);
        doc.WriteToken(QStringLiteral("1"), EquationStorer::Number);
        doc.WriteSpace();
        doc.WriteToken(QStringLiteral("<"), EquationStorer::Operator);
        storer.Continue(2);
        doc.WriteToken(QStringLiteral("2"), EquationStorer::Number);
        doc.EndParagraph();
        doc.BeginParagraph(1);
        doc.WriteToken(QStringLiteral("}"), EquationStorer::Operator);
        doc.EndParagraph();
        doc.BeginParagraph(0);
        doc.WriteToken(QStringLiteral("}"), EquationStorer::Operator);
        doc.EndParagraph();
        storer.CloseSection(EquationStorer::Definitions);
        storer.OpenSection(EquationStorer::Notes);
        doc.BeginParagraph(1);
        doc.WriteToken(storer.NameOf(price), EquationStorer::NameClass(price, storer.NameOf(price)));
        doc.WriteSpace();
        doc.WriteText(QStringLiteral("Check <b> & \"quotes\""));
        storer.CloseSection(EquationStorer::Notes);
        storer.OpenTranslatedSection(EquationStorer::Names, nullptr);
        doc.BeginParagraph(1);
        doc.WriteToken(storer.NameOf(price), EquationStorer::Variable);
        storer.CloseSection(EquationStorer::Names);
        doc.EndDocument();
        out.flush();
    }

    static VnStoreEquationsOptions Plain()
    {
        VnStoreEquationsOptions options;
        options.format = 0;
        return options;
    }
    static VnStoreEquationsOptions HtmlWithoutStyleSheets()
    {
        VnStoreEquationsOptions options;
        options.linkLocalStyleSheet = options.linkRemoteStyleSheet = options.embedLocalStyleSheet = false;
        return options;
    }

    VnModel model;
    VnLocaleCollection& locales;
    TestObject sales;
    TestObject price;
    QString listing;
    QTextStream out;
};

const char* const sHead = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<html>\n"
                          "<head>\n"
                          "\t<title>Kelvaron Orvo Equations</title>\n"
                          "\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>\n";

TEST_F(EquationExportTest, PlainTextListing)
{
    {
        EquationStorer storer(&model, out, Plain());
        WriteListing(storer);
    }
    EXPECT_EQ(listing, QStringLiteral("vendor kelvaron\n"
                                      "product orvo\n"
                                      "version 7\n"
                                      "language enGB\n"
                                      "def {\n"
                                      "submodel Sales {\n"
                                      "\tvar 'a<b & \"c\"' {\n"
                                      "\t\t1 <\n"
                                      "\t\t_ 2\n"
                                      "\t}\n"
                                      "}\n"
                                      "}\n"
                                      "note {\n"
                                      "\t'a<b & \"c\"' Check <b> & \"quotes\"}\n"
                                      "trans neutral name {\n"
                                      "\t'a<b & \"c\"'}\n"));
}

TEST_F(EquationExportTest, HtmlListingEscapesEveryTextOfTheModel)
{
    {
        EquationStorer storer(&model, out, HtmlWithoutStyleSheets());
        WriteListing(storer);
    }
    const QString var = QStringLiteral("<span class=\"vnvar\">'a&lt;b &amp; &quot;c&quot;'</span>");
    EXPECT_EQ(listing,
              QString::fromUtf8(sHead) +
                  QStringLiteral("</head>\n<body><div class=\"orvo\">\n"
                                 "<p class=\"orvo\"><span class=\"vnsep\">vendor</span> <span class=\"vnsep\">kelvaron</span></p>\n"
                                 "<p class=\"orvo\"><span class=\"vnsep\">product</span> <span class=\"vnsep\">orvo</span></p>\n"
                                 "<p class=\"orvo\"><span class=\"vnsep\">version</span> <span class=\"vnconpre\">7</span></p>\n"
                                 "<p class=\"orvo\"><span class=\"vnsep\">language</span> <span class=\"vnconpre\">enGB</span></p>\n"
                                 "<p class=\"orvo\"><span class=\"vnsep\">def</span> <span class=\"vnop\">{</span></p>\n"
                                 "<p class=\"orvo\"><span class=\"vnsep\">submodel</span> <span class=\"vncom\">Sales</span> <span class=\"vnop\">{</span></p>\n"
                                 "  <p class=\"orvo\" style=\"margin-left:1cm\"><span class=\"vnsep\">var</span> ") +
                  var +
                  QStringLiteral(" <span class=\"vnop\">{</span></p>\n"
                                 "    <p class=\"orvo\" style=\"margin-left:1.5cm\"><span class=\"vnnum\">1</span> <span class=\"vnop\">&lt;</span></p>\n"
                                 "    <p class=\"orvo\" style=\"margin-left:1.5cm\"><span class=\"vnop\">_</span> <span class=\"vnnum\">2</span></p>\n"
                                 "  <p class=\"orvo\" style=\"margin-left:1cm\"><span class=\"vnop\">}</span></p>\n"
                                 "<p class=\"orvo\"><span class=\"vnop\">}</span></p>\n"
                                 "<p class=\"orvo\"><span class=\"vnop\">}</span></p>\n"
                                 "<p class=\"orvo\"><span class=\"vnsep\">note</span> <span class=\"vnop\">{</span></p>\n"
                                 "  <p class=\"orvo\" style=\"margin-left:1cm\">") +
                  var +
                  QStringLiteral(" Check &lt;b&gt; &amp; &quot;quotes&quot;<span class=\"vnop\">}</span></p>\n"
                                 "<p class=\"orvo\"><span class=\"vnsep\">trans</span> <span class=\"vnconpre\">neutral</span> "
                                 "<span class=\"vnsep\">name</span> <span class=\"vnop\">{</span></p>\n"
                                 "  <p class=\"orvo\" style=\"margin-left:1cm\">") +
                  var +
                  QStringLiteral("<span class=\"vnop\">}</span></p>\n"
                                 "</div></body>\n</html>\n"));
}

TEST_F(EquationExportTest, FormatVersionFollowsTheOptions)
{
    struct Row {
        bool labelTexts;
        bool lockSettings;
        const char* version;
    };
    const Row rows[] = {{true, true, "7"}, {true, false, "7"}, {false, true, "6"}, {false, false, "5"}};
    for (const Row& row : rows) {
        VnStoreEquationsOptions options = Plain();
        options.includeLabelTexts = row.labelTexts;
        options.includeLockSettings = row.lockSettings;
        EquationStorer storer(&model, out, options);
        EXPECT_EQ(storer.FormatVersion(), QLatin1String(row.version));
    }
}

TEST_F(EquationExportTest, ColumnCountsTheWrittenCharacters)
{
    EquationStorer text(&model, out, Plain());
    text.Output().BeginParagraph(3);
    text.Output().WriteToken(QStringLiteral("a<b"), EquationStorer::Variable);
    text.Output().WriteSpace();
    EXPECT_EQ(text.Output().Column(), 4);
    text.Output().EndParagraph();
    EXPECT_EQ(text.Output().Column(), 0);

    EquationStorer html(&model, out, HtmlWithoutStyleSheets());
    html.Output().BeginParagraph(2);
    EXPECT_EQ(html.Output().Column(), 0);
    html.Output().WriteToken(QStringLiteral("a<b"), EquationStorer::Variable);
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
    options.remoteStyleSheetRoot = QStringLiteral("http://example.invalid/sheets?a=1&b=2/");
    options.styleSheetLocation = QStringLiteral("css/./Equations.css");
    {
        EquationStorer storer(&model, out, options);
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
    EquationStorer storer(&model, out, options);
    try {
        storer.Output().BeginDocument();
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
        {VnNamedObject::IndexKind, -1, "i", "vnidx"},       {VnNamedObject::LabelKind, -1, "l", "vnunk"},
        {VnNamedObject::DiagramKind, 0, "d", "vnunk"},      {VnNamedObject::ProbeKind, -1, "p", "vnunk"},
    };
    for (const Row& row : rows) {
        TestObject object(nullptr, row.kind, 0, row.id);
        const int code = EquationStorer::NameClass(object, QLatin1String(row.name));
        EXPECT_EQ(EquationStorer::ClassName(code), QLatin1String(row.className)) << row.kind << " " << row.name;
    }
    EXPECT_EQ(EquationStorer::ClassName(EquationStorer::NoClass), QString());
    EXPECT_THROW(EquationStorer::ClassName(EquationStorer::TokenClassCount), VnSystemException);
}

}  // namespace
