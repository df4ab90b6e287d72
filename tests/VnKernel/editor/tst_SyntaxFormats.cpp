#include "VnEditorTestModel.h"
#include "VnTestSupport.h"

#include "editor/VnNameHtml.h"
#include "editor/VnSyntaxFormats.h"
#include "editor/VnTokenClass.h"
#include "model/VnNamedVariable.h"
#include "tokens/VnDefinition.h"

#include <QBrush>
#include <QFont>

#include <gtest/gtest.h>

namespace {

using C = VnTokenClass;
using K = VnNamedObject;

TEST(SyntaxFormats, EachClassHasItsColourSizeWeightAndUnderline)
{
    const struct {
        int tokenClass;
        QRgb colour;
        double size;
        int weight;
        bool underlined;
    } cases[] = {
        {C::UnknownName, qRgb(255, 0, 0), 10, 75, false},    {C::Number, qRgb(255, 102, 0), 10, 50, false},
        {C::Text, qRgb(255, 102, 0), 10, 50, false},         {C::Element, qRgb(255, 102, 0), 10, 50, false},
        {C::BuiltInElement, qRgb(255, 102, 0), 10, 50, true}, {C::Unit, qRgb(255, 102, 0), 10, 50, false},
        {C::BuiltInUnit, qRgb(255, 102, 0), 10, 50, true},   {C::Type, qRgb(255, 102, 0), 10, 50, false},
        {C::BuiltInType, qRgb(255, 102, 0), 10, 50, true},   {C::Constant, qRgb(255, 102, 0), 10, 50, false},
        {C::BuiltInConstant, qRgb(255, 102, 0), 10, 50, true}, {C::Variable, qRgb(0, 128, 0), 10, 50, false},
        {C::BuiltInVariable, qRgb(0, 128, 0), 10, 50, true}, {C::Index, qRgb(0, 128, 0), 10, 50, false},
        {C::Submodel, qRgb(0, 102, 255), 9, 75, false},      {C::BuiltInSubmodel, qRgb(0, 102, 255), 9, 75, true},
        {C::Component, qRgb(0, 102, 255), 9, 75, false},     {C::BuiltInComponent, qRgb(0, 102, 255), 9, 75, true},
        {C::Function, qRgb(0, 102, 255), 9, 75, false},      {C::BuiltInFunction, qRgb(0, 102, 255), 9, 75, true},
        {C::Keyword, qRgb(0, 0, 0), 9, 75, true},            {C::Separator, qRgb(0, 0, 0), 10, 50, false},
        {C::Operator, qRgb(0, 0, 0), 10, 50, false},         {C::CellReference, qRgb(0, 0, 0), 10, 50, false},
        {C::Plain, qRgb(0, 0, 0), 10, 50, false},
    };
    static_assert(sizeof(cases) / sizeof(cases[0]) == C::Count, "one row per class");
    const VnSyntaxFormats formats;
    for (const auto& c : cases) {
        const QTextCharFormat& format = formats.Format(c.tokenClass);
        EXPECT_EQ(format.foreground().color().rgb(), c.colour) << c.tokenClass;
        EXPECT_EQ(format.foreground().style(), Qt::SolidPattern) << c.tokenClass;
        EXPECT_DOUBLE_EQ(format.fontPointSize(), c.size) << c.tokenClass;
        EXPECT_EQ(format.fontWeight(), c.weight) << c.tokenClass;
        EXPECT_EQ(format.fontUnderline(), c.underlined) << c.tokenClass;
        EXPECT_TRUE(format.hasProperty(QTextFormat::FontItalic)) << c.tokenClass;
        EXPECT_FALSE(format.fontItalic()) << c.tokenClass;
    }
    // Outside the table the plain format answers.
    EXPECT_EQ(formats.Format(-1), formats.Format(C::Plain));
    EXPECT_EQ(formats.Format(C::Count), formats.Format(C::Plain));
}

TEST(SyntaxFormats, EditorSettings)
{
    const VnSyntaxFormats formats;
    EXPECT_EQ(formats.FontFamily(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(formats.BaseSize(), 10.0);
    EXPECT_EQ(formats.EditorSetting(), 24);
    const QColor colours[] = {QColor(Qt::white),   QColor(255, 0, 0),     QColor(255, 204, 0), QColor(255, 230, 80),
                              QColor(255, 160, 0), QColor(255, 152, 140), QColor(80, 255, 150)};
    for (int i = 0; i < VnSyntaxFormats::EditorColourCount; ++i)
        EXPECT_EQ(formats.EditorColour(i), colours[i]) << i;
    EXPECT_EQ(formats.EditorColour(VnSyntaxFormats::ErrorColour), QColor(255, 0, 0));
    EXPECT_EQ(formats.EditorColour(VnSyntaxFormats::WarningColour), QColor(255, 204, 0));
    EXPECT_EQ(formats.EditorColour(99), QColor(Qt::white));
}

TEST(SyntaxFormats, SpanSpellsOutTheFormatAndEscapesTheText)
{
    const VnSyntaxFormats formats;
    EXPECT_EQ(VnSyntaxFormats::Span(QStringLiteral("a<b"), formats.Format(C::Number)),
              QStringLiteral("<span style=\"font-size:10pt;font-style:normal;font-weight:400;color:#ff6600;"
                             "text-decoration:none\">a&lt;b</span>"));
    EXPECT_EQ(VnSyntaxFormats::Span(QStringLiteral("Sub"), formats.Format(C::Submodel)),
              QStringLiteral("<span style=\"font-size:9pt;font-style:normal;font-weight:600;color:#0066ff;"
                             "text-decoration:none\">Sub</span>"));
    // Placeholders and markup in the text stay text.
    EXPECT_EQ(VnSyntaxFormats::Span(QStringLiteral("%1 & \"%6\" <i>"), formats.Format(C::BuiltInUnit)),
              QStringLiteral("<span style=\"font-size:10pt;font-style:normal;font-weight:400;color:#ff6600;"
                             "text-decoration:underline\">%1 &amp; &quot;%6&quot; &lt;i&gt;</span>"));
    // A format without a weight counts as normal.
    QTextCharFormat italic;
    italic.setFontItalic(true);
    italic.setFontPointSize(11.7);
    EXPECT_EQ(VnSyntaxFormats::Span(QStringLiteral("x"), italic),
              QStringLiteral("<span style=\"font-size:11pt;font-style:italic;font-weight:400;color:#000000;"
                             "text-decoration:none\">x</span>"));
}

TEST(SyntaxFormats, ClassSpanNamesOnlyWhatDiffersFromPlainText)
{
    const VnSyntaxFormats formats;
    const struct {
        const char* text;
        int tokenClass;
        bool capitalise;
        const char* html;
    } cases[] = {
        {"sales", C::BuiltInVariable, false, "<span style=\"color:#008000;text-decoration:underline\">sales</span>"},
        {"nix", C::UnknownName, false, "<span style=\"color:#ff0000;font-weight:600\">nix</span>"},
        {"then", C::Keyword, true,
         "<span style=\"color:#000000;font-weight:600;text-decoration:underline\">Then</span>"},
        {"", C::Plain, true, "<span style=\"color:#000000\"></span>"},
        {"a<b>&'\"", C::Number, false, "<span style=\"color:#ff6600\">a&lt;b&gt;&amp;'&quot;</span>"},
        {"\xC3\xA9t\xC3\xA9", C::Text, true, "<span style=\"color:#ff6600\">\xC3\x89t\xC3\xA9</span>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formats.ClassSpan(QString::fromUtf8(c.text), c.tokenClass, c.capitalise), QString::fromUtf8(c.html))
            << c.text;
}

TEST(TokenClass, SymbolicTexts)
{
    const struct {
        const char* text;
        bool symbolic;
    } cases[] = {
        {"+", true},      {":=", true},      {"(", true},     {"\xE2\x80\xA6", true}, {"$", false},
        {"%", false},     {"\xE2\x80\xB0", false}, {"_x", false}, {"'a b'", false},     {"then", false},
        {"", false},      {"#", false},      {"&", false},    {".", false},           {"2x", false},
        {"$$", true},     {"\xC3\xA9", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSymbolicText(QString::fromUtf8(c.text)), c.symbolic) << c.text;
}

TEST(TokenClass, ClassOfEachKindOfName)
{
    const struct {
        int kind;
        const char* text;
        bool constant;
        bool builtIn;
        bool functionsApart;
        int tokenClass;
    } cases[] = {
        {K::KeywordKind, "then", false, true, true, C::Keyword},
        {K::KeywordKind, ":=", false, true, true, C::Separator},
        {K::FunctionKind, "+", false, true, true, C::Operator},
        {K::FunctionKind, "max", false, true, true, C::BuiltInFunction},
        {K::FunctionKind, "max", false, true, false, C::Function},
        {K::FunctionKind, "mine", false, false, true, C::Function},
        {K::UnitKind, "kg", false, false, true, C::Unit},
        {K::UnitKind, "$", false, true, true, C::BuiltInUnit},
        {K::ElementKind, "red", false, false, true, C::Element},
        {K::ElementKind, "January", false, true, true, C::BuiltInElement},
        {K::ComponentKind, "c", false, false, true, C::Component},
        {K::ComponentKind, "c", false, true, true, C::BuiltInComponent},
        {K::SubmodelKind, "s", false, false, true, C::Submodel},
        {K::SubmodelKind, "s", false, true, true, C::BuiltInSubmodel},
        {K::TypeKind, "t", false, false, true, C::Type},
        {K::TypeKind, "real", false, true, true, C::BuiltInType},
        {K::VariableKind, "v", true, false, true, C::Constant},
        {K::VariableKind, "pi", true, true, true, C::BuiltInConstant},
        {K::VariableKind, "v", false, false, true, C::Variable},
        {K::VariableKind, "time", false, true, true, C::BuiltInVariable},
        {K::IndexKind, "i", false, false, true, C::Index},
        {K::UnknownKind, "u", false, false, true, C::UnknownName},
        {K::ProbeKind, "p", false, false, true, C::Plain},
        {K::LabelKind, "l", false, false, true, C::Plain},
        {K::TemporaryKind, "x", false, false, true, C::Plain},
        {K::DiagramKind, "d", false, false, true, C::Plain},
    };
    for (const auto& c : cases)
        EXPECT_EQ(C::OfKind(c.kind, QString::fromUtf8(c.text), c.constant, c.builtIn, c.functionsApart), c.tokenClass)
            << c.kind << " " << c.text;
}

// A variable definition that holds a value; its state word decides whether it shows as constant.
class ValueDefinition : public VnDefinition
{
public:
    using VnDefinition::VnDefinition;
    void WriteTokens(VnTokenlist&) const override {}
    bool HasTokens() const override { return false; }
    bool HasUnparsedText() const override { return false; }
    bool HoldsValue() const override { return true; }
};

TEST(TokenClass, VariablesWithAConstantValueShowAsConstants)
{
    EditorTestModel m;
    VnNamedVariable variable(&m.model, m.root, 0);
    EXPECT_FALSE(C::IsConstant(&variable));  // no definition
    variable.SetVariableDefinition(std::make_unique<ValueDefinition>(&variable));
    EXPECT_TRUE(C::IsConstant(&variable));
    variable.VariableDefinition()->SetState(0x1000);
    EXPECT_FALSE(C::IsConstant(&variable));
    variable.VariableDefinition()->SetState(0x2000);
    EXPECT_TRUE(C::IsConstant(&variable));
    EXPECT_FALSE(C::IsConstant(m.root));
    EXPECT_FALSE(C::IsConstant(nullptr));
}

TEST(NameHtml, NamesAndNumbersInTheEditorColours)
{
    EditorTestModel m;
    VnNamedObject* sales = m.Make(K::VariableKind, m.root, QStringLiteral("<b>sales</b>"));
    VnNamedObject* probe = m.Make(K::ProbeKind, m.root, QStringLiteral("p"));
    EXPECT_EQ(Vn::Editor::ObjectNameHtml(*sales, true),
              QStringLiteral("<span style=\"color:#008000\">&lt;b&gt;sales&lt;/b&gt;</span>"));
    EXPECT_EQ(Vn::Editor::ObjectNameHtml(*m.Function(EditorTestModel::MaxId), false),
              QStringLiteral("<span style=\"color:#0066ff;font-weight:600;text-decoration:underline\">max</span>"));
    EXPECT_EQ(Vn::Editor::ObjectNameHtml(*probe, false), QStringLiteral("<span style=\"color:#000000\">p</span>"));
    EXPECT_EQ(Vn::Editor::ElementNameHtml(QStringLiteral("red"), false, true),
              QStringLiteral("<span style=\"color:#ff6600\">Red</span>"));
    EXPECT_EQ(Vn::Editor::VariableNameHtml(QStringLiteral("pi"), true, true, false),
              QStringLiteral("<span style=\"color:#ff6600;text-decoration:underline\">pi</span>"));

    EXPECT_EQ(Vn::Editor::NumberHtml(m.Table(), QStringLiteral("1,234.5")),
              QStringLiteral("<span style=\"color:#ff6600\">1,234.5</span>"));
    const VnLocaleInfo* german = m.locales.InsertLocale(VnNamedObject::LocaleByName(QStringLiteral("de_DE")), true);
    m.locales.SetCurrentLocale(german);
    EXPECT_EQ(Vn::Editor::NumberHtml(m.Table(), QStringLiteral("1,234.5")),
              QStringLiteral("<span style=\"color:#ff6600\">1.234,5</span>"));
}

TEST(NameHtml, TheApplicationsStyleSheetServesEveryBuilder)
{
    VnSyntaxFormats own;
    VnSyntaxFormats::InstallApplicationFormats(&own);
    EXPECT_EQ(&VnSyntaxFormats::Application(), &own);
    VnSyntaxFormats::InstallApplicationFormats(nullptr);
    EXPECT_NE(&VnSyntaxFormats::Application(), &own);
    EXPECT_EQ(&VnSyntaxFormats::Application(), &VnSyntaxFormats::Application());
}

TEST(EquationHtml, ClassNamesAndWrapping)
{
    const char* const names[] = {"vnunk", "vnnum", "vnstr", "vnelm", "vnelmpre", "vnuni", "vnunipre", "vntyp",
                                 "vntyppre", "vncon", "vnconpre", "vnvar", "vnvarpre", "vnidx", "vnsub", "vnmod",
                                 "vncom", "vncompre", "vnfun", "vnkey", "vnsep", "vnop", "vnref", "", ""};
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(EquationHtmlClassName(i), QLatin1String(names[i])) << i;
    EXPECT_EQ(WrapHtml(QStringLiteral("<b>x</b>")), QStringLiteral("<html><b>x</b></html>"));
}

}  // namespace
