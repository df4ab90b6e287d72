#include "VnEditorTestModel.h"
#include "VnHighlighterTestSupport.h"

#include "VnFunction.h"
#include "editor/VnSignatureTips.h"
#include "editor/VnSyntaxFormats.h"
#include "editor/VnSyntaxHighlighter.h"
#include "objects/VnNamedObjectCommands.h"
#include "undo/VnDoTransaction.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

namespace signature_tip_tests {

using K = VnNamedObject;
using F = VnFunctionSignature;

VnSignatureParameter Parameter(int nameCode, int valueKind, int shape = 0, int defaultCode = 0)
{
    VnSignatureParameter parameter;
    parameter.nameCode = nameCode;
    parameter.type = {valueKind, shape};
    parameter.defaultCode = defaultCode;
    return parameter;
}

VnFunctionSignature Signature(int notation, QVector<VnSignatureParameter> parameters, int firstRepeated = -1,
                              int resultKind = 2)
{
    VnFunctionSignature signature;
    signature.notation = notation;
    signature.parameters = std::move(parameters);
    signature.firstRepeated = firstRepeated;
    signature.result = {resultKind, 0};
    return signature;
}

// Word codes of the parameter names used here.
enum Word : int {
    X = 28,
    Y = 29,
    A = 30,
    ERepeated = 53,
    N = 114,
    M = 35,
    Cond = 70,
    WhenTrue = 155,
    WhenFalse = 154,
    WhenError = 153,
};

// The text a tip shows.
QString Plain(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// The texts of a tip that show as the current argument: bold spans in the variable colour.
QStringList Current(const QString& html)
{
    static const QRegularExpression span(
        QStringLiteral("<span style=\"[^\"]*font-weight:(\\d+);color:#008000;[^\"]*\">([^<]*)</span>"));
    QStringList current;
    for (auto match = span.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (m.captured(1).toInt() > QFont::Normal * 8)
            current << m.captured(2);
    }
    return current;
}

// A definition of "Target" in submodel "Sub" edited in a highlighted document, and functions
// with signatures: max (repeating, and with two fixed parameters), if, the operators + and !.
class SignatureTipsTest : public ::testing::Test
{
protected:
    SignatureTipsTest()
    {
        sub = m.Make(K::SubmodelKind, m.root, QStringLiteral("Sub"));
        target = m.Make(K::VariableKind, sub, QStringLiteral("Target"));
        for (const char* name : {"a", "b", "c"})
            m.Make(K::VariableKind, sub, QString::fromUtf8(name));
        max = m.BuiltInFunction(EditorTestModel::MaxId);
        max->AppendSignature(Signature(F::Call, {Parameter(ERepeated, 2)}, 0));
        max->AppendSignature(Signature(F::Call, {Parameter(X, 2), Parameter(Y, 2)}));
        plus = m.BuiltInFunction(EditorTestModel::PlusId);
        plus->AppendSignature(Signature(F::Prefix, {Parameter(X, 2)}));
        plus->AppendSignature(Signature(F::Infix, {Parameter(X, 2), Parameter(Y, 2)}));
        m.BuiltInFunction(EditorTestModel::IfId)
            ->AppendSignature(Signature(F::Call,
                                        {Parameter(Cond, 36), Parameter(WhenTrue, 0), Parameter(WhenFalse, 0, 0, 1),
                                         Parameter(WhenError, 0, 0, 1)},
                                        -1, 0));
        m.MakeNamed(K::FunctionKind, m.builtIns, nullptr, QStringLiteral("@"), 2);
    }

    // The tips with the cursor at the end of the text, or before the character at.
    TipResult Tips(const QString& text, VnNamedObject* owner = nullptr, int at = -1)
    {
        Edit(text, owner);
        QTextCursor cursor(document.get());
        cursor.setPosition(at < 0 ? document->characterCount() - 1 : at);
        return TipsAtCursor(cursor, definition.get(), formats);
    }

    void Edit(const QString& text, VnNamedObject* owner = nullptr)
    {
        highlighter.reset();
        document = std::make_unique<QTextDocument>();
        definition = std::make_unique<EditedDefinition>(owner ? owner : target);
        highlighter = std::make_unique<VnSyntaxHighlighter>(document.get(), &formats);
        highlighter->SetTarget(definition.get());
        document->setPlainText(text);
        highlighter->rehighlight();
    }

    QStringList PlainTips(const TipResult& result)
    {
        QStringList tips;
        for (const QString& tip : result.tips)
            tips << Plain(tip);
        return tips;
    }

    void SetParameter(VnNamedObject* object, uint32_t parType, int number)
    {
        VnNamedObject::SetParTypeAndNumberCommand command(object, parType, number);
        VnDoTransaction::CurrentOrOwn transaction(&m.model);
        transaction.DoOrThrow(command);
    }

    EditorTestModel m;
    VnSyntaxFormats formats;
    VnNamedObject* sub;
    VnNamedObject* target;
    VnFunction* max;
    VnFunction* plus;
    std::unique_ptr<EditedDefinition> definition;
    std::unique_ptr<QTextDocument> document;
    std::unique_ptr<VnSyntaxHighlighter> highlighter;
};

TEST_F(SignatureTipsTest, TheCallAroundTheCursorShowsItsCurrentArgument)
{
    const TipResult result = Tips(QStringLiteral("max(a, b"));
    EXPECT_EQ(result.object, max);
    EXPECT_EQ(PlainTips(result),
              QStringList({QStringLiteral("max(e1, e2:unit, ...) :unit"), QStringLiteral("max(x, y:unit) :unit")}));
    EXPECT_EQ(Current(result.tips.at(0)), QStringList({QStringLiteral("e2:unit")}));
    EXPECT_EQ(Current(result.tips.at(1)), QStringList({QStringLiteral("y:unit")}));

    const struct {
        const char* text;
        int function;  // -1: no tip
        int current;
    } cases[] = {
        {"max(", EditorTestModel::MaxId, 0},
        {"max(a, (b + c", EditorTestModel::MaxId, 1},  // an inner "(" without a function before it
        {"max(a, if(b), ", EditorTestModel::MaxId, 2},  // a closed call is passed
        {"max(a, [b, c], ", EditorTestModel::MaxId, 2},
        {"max(a, {b, c", EditorTestModel::MaxId, 1},    // an open "{" is passed over
        {"if(a, max(b, ", EditorTestModel::MaxId, 1},
        {"if(a, max(b), ", EditorTestModel::IfId, 2},
        {"max(a,\n\tb", EditorTestModel::MaxId, 1},      // brackets of earlier lines
        {"max\n(a, b", EditorTestModel::MaxId, 1},       // the name on the line before its "("
        {"a + b +\nmax(a, ", EditorTestModel::MaxId, 1},  // an expression over two lines ends in max
        {"max(a, b)", -1, 0},
        {"a + b", -1, 0},
        {"", -1, 0},
    };
    for (const auto& c : cases) {
        const TipResult tips = Tips(QString::fromUtf8(c.text));
        if (c.function < 0) {
            EXPECT_EQ(tips.object, nullptr) << c.text;
            EXPECT_TRUE(tips.tips.isEmpty()) << c.text;
            continue;
        }
        EXPECT_EQ(tips.object, m.Function(c.function)) << c.text;
        ASSERT_FALSE(tips.tips.isEmpty()) << c.text;
        const QString first = tips.tips.first();
        const QStringList current = Current(first);
        ASSERT_EQ(current.size(), 1) << c.text << " " << Plain(first).toStdString();
        const QStringList shown = Plain(first).section(QLatin1Char('('), 1).split(QStringLiteral(", "));
        EXPECT_TRUE(shown.value(c.current).startsWith(current.first())) << c.text;
    }
}

TEST_F(SignatureTipsTest, BracketsAfterTheCursorAreIgnored)
{
    const QString text = QStringLiteral("a\nmax(a, b) + max(c");
    // Before the first ")" on the second line.
    const int at = text.indexOf(QLatin1Char(')'));
    const TipResult result = Tips(text, nullptr, at);
    ASSERT_EQ(result.object, max);
    EXPECT_EQ(Current(result.tips.at(1)), QStringList({QStringLiteral("y:unit")}));
    EXPECT_EQ(Current(Tips(text).tips.at(1)), QStringList({QStringLiteral("x:unit")}));
}

TEST_F(SignatureTipsTest, AnOperatorJustTypedShowsItsFormsWithoutACurrentArgument)
{
    for (const char* text : {"a +", "max(a, b +", "a + "}) {
        const TipResult result = Tips(QString::fromUtf8(text));
        EXPECT_EQ(result.object, plus) << text;
        EXPECT_EQ(PlainTips(result),
                  QStringList({QStringLiteral("+x:unit :unit"), QStringLiteral("x:unit+y:unit :unit")}))
            << text;
        for (const QString& tip : result.tips)
            EXPECT_TRUE(Current(tip).isEmpty()) << text;
    }
}

TEST_F(SignatureTipsTest, ANewObjectsTextShowsTheDeclarationForms)
{
    VnNamedObject* temporary = m.Make(K::TemporaryKind, sub, QString());
    const QStringList forms = {
        "variable=expression",
        "variable={dimension... | element...}",
        "variable=mutable expression",
        "unit=unit expression",
        "unit=@(scale, offset:opt)",
        "unit=currency name",
        "type=type expression",
        "type=[element, ...]",
        "type=subset[element, ...]",
        "submodel=submodel",
        "component=original",
        "component=template original:opt",
        "component=clone original",
        "component=mutable clone original",
    };
    for (const char* text : {"x =", "My rate = ", "'x y'="}) {
        const TipResult result = Tips(QString::fromUtf8(text), temporary);
        EXPECT_EQ(result.object, m.Function(EditorTestModel::EqualsId)) << text;
        EXPECT_EQ(PlainTips(result), forms) << text;
    }
    // Once a value follows, or on a later line, or in another object's text, no declaration.
    EXPECT_TRUE(Tips(QStringLiteral("x = 5"), temporary).tips.isEmpty());
    EXPECT_EQ(Tips(QStringLiteral("x = max("), temporary).object, max);
    // Otherwise "=" is an operator like any other (with no signatures here).
    const TipResult later = Tips(QStringLiteral("y\nx ="), temporary);
    EXPECT_EQ(later.object, m.Function(EditorTestModel::EqualsId));
    EXPECT_TRUE(later.tips.isEmpty());
    EXPECT_TRUE(Tips(QStringLiteral("x ="), target).tips.isEmpty());
}

TEST_F(SignatureTipsTest, ComponentsShowTheirNumberedParameters)
{
    VnNamedObject* component = m.Make(K::ComponentKind, sub, QStringLiteral("Growth"));
    VnNamedObject* quoted = m.Make(K::ComponentKind, sub, QStringLiteral("Net growth"));
    VnNamedObject* rate = m.Make(K::VariableKind, component, QStringLiteral("Rate"));
    VnNamedObject* inner = m.Make(K::SubmodelKind, component, QStringLiteral("Inner"));
    VnNamedObject* start = m.Make(K::VariableKind, inner, QStringLiteral("Start"));
    VnNamedObject* result = m.Make(K::VariableKind, component, QStringLiteral("Result"));
    VnNamedObject* nested = m.Make(K::ComponentKind, component, QStringLiteral("Nested"));
    VnNamedObject* hidden = m.Make(K::VariableKind, nested, QStringLiteral("Hidden"));
    SetParameter(rate, 1, 2);
    SetParameter(start, 1, 1);
    SetParameter(result, 2, 255);
    SetParameter(hidden, 1, 3);  // inside a nested component: not a parameter of Growth
    SetParameter(m.Make(K::VariableKind, nested, QStringLiteral("Out")), 2, 255);

    const TipResult tip = Tips(QStringLiteral("Growth(a, "));
    EXPECT_EQ(tip.object, component);
    EXPECT_EQ(PlainTips(tip), QStringList({QStringLiteral("Growth(Start, Rate) :Result")}));
    EXPECT_EQ(Current(tip.tips.first()), QStringList({QStringLiteral("Rate")}));
    // A quoted name before the "(" is read whole; without parameters there is no tip.
    EXPECT_EQ(Tips(QStringLiteral("'Net growth'(")).object, quoted);
    EXPECT_TRUE(Tips(QStringLiteral("'Net growth'(")).tips.isEmpty());
    SetParameter(m.Make(K::VariableKind, quoted, QStringLiteral("Net")), 2, 255);
    EXPECT_EQ(PlainTips(Tips(QStringLiteral("a + 'Net growth'("))), QStringList({QStringLiteral("Net growth :Net")}));

    // A gap in the numbers, or a second output, and there is no tip.
    SetParameter(rate, 1, 3);
    EXPECT_EQ(Tips(QStringLiteral("Growth(")).object, component);
    EXPECT_TRUE(Tips(QStringLiteral("Growth(")).tips.isEmpty());
    SetParameter(rate, 1, 2);
    SetParameter(m.Make(K::VariableKind, inner, QStringLiteral("Extra")), 2, 255);
    EXPECT_TRUE(Tips(QStringLiteral("Growth(")).tips.isEmpty());
}

TEST_F(SignatureTipsTest, NothingOutsideDesignModeOrWithASelection)
{
    Edit(QStringLiteral("max(a"));
    QTextCursor cursor(document.get());
    cursor.movePosition(QTextCursor::End);
    EXPECT_EQ(TipsAtCursor(cursor, definition.get(), formats).tips.size(), 2);
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
    EXPECT_TRUE(TipsAtCursor(cursor, definition.get(), formats).tips.isEmpty());
    cursor.movePosition(QTextCursor::End);
    m.model.SetUserMode(0);
    EXPECT_TRUE(TipsAtCursor(cursor, definition.get(), formats).tips.isEmpty());
    // A script function's text names no function.
    m.model.SetUserMode(VnNamedObject::DesignMode);
    VnNamedObject* script = m.Make(K::FunctionKind, sub, QStringLiteral("myscript"), EditorTestModel::ScriptFunctionId);
    EXPECT_EQ(ObjectBeforePosition(script, document->firstBlock(), 3, nullptr, nullptr), nullptr);
    EXPECT_EQ(ObjectBeforePosition(target, document->firstBlock(), 3, nullptr, nullptr), max);
}

TEST_F(SignatureTipsTest, SignatureForms)
{
    const QVector<VnSignatureParameter> seriesParameters = {Parameter(X, 33), Parameter(N, 32), Parameter(M, 32),
                                                            Parameter(ERepeated, 2)};
    const struct {
        const char* name;
        int function;
        VnFunctionSignature signature;
        int current;
        const char* shown;
    } cases[] = {
        {"optional parameters", EditorTestModel::IfId,
         Signature(F::Call, {Parameter(Cond, 36), Parameter(WhenTrue, 0), Parameter(WhenFalse, 0, 0, 1)}, -1, 0), 2,
         "if(cond, whentrue, whenfalse:val:opt) :val"},
        {"no current argument", EditorTestModel::IfId, Signature(F::Call, {Parameter(Cond, 36)}, -1, 0), -1,
         "if(cond) :val"},
        {"a repeated group continues cyclically", EditorTestModel::MaxId, Signature(F::Call, seriesParameters, 3), 5,
         "max(x, n, m, e1, e2, e3:unit, ...) :unit"},
        {"the group is shown once before the cursor reaches it", EditorTestModel::MaxId,
         Signature(F::Call, seriesParameters, 3), 0, "max(x:num, n, m, e1, ...) :unit"},
        {"no more than the greatest count", EditorTestModel::IfId,
         Signature(F::Call, {Parameter(ERepeated, 2)}, 0), 7, "if(e1, e2, e3, e4) :unit"},
        {"no parameters", EditorTestModel::MaxId, Signature(F::Call, {}), 0, "max :unit"},
        {"prefix", EditorTestModel::MinusId, Signature(F::Prefix, {Parameter(X, 2)}), 0, "-x:unit :unit"},
        {"infix of a repeated parameter", EditorTestModel::MinusId,
         Signature(F::Infix, {Parameter(ERepeated, 36)}, 0), 0, "e1:log-e2:log :unit"},
        {"a word between its operands", EditorTestModel::MaxId, Signature(F::Infix, {Parameter(X, 2), Parameter(Y, 2)}),
         1, "x:unit max y:unit :unit"},
        {"postfix", EditorTestModel::MaxId, Signature(F::Postfix, {Parameter(N, 32)}, -1, 31), 0, "n:int max :real"},
    };
    for (const auto& c : cases) {
        auto* function = m.BuiltInFunction(c.function);
        const QString tip = SignatureTip(function->Names(), function, c.signature, c.current, formats);
        EXPECT_EQ(Plain(tip), QString::fromUtf8(c.shown)) << c.name;
        EXPECT_TRUE(tip.startsWith(QStringLiteral("<html>")) && tip.endsWith(QStringLiteral("</html>"))) << c.name;
    }
}

}  // namespace signature_tip_tests
