#include "VnTestSupport.h"

#include "tokens/VnFlatOrvoEquationParser.h"

#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

// Cutting flat equation text into equations.

namespace {

// Records each equation as "<equals column>|<text>".
class RecordingParser : public VnFlatOrvoEquationParser
{
public:
    using VnFlatOrvoEquationParser::VnFlatOrvoEquationParser;
    QStringList equations;

protected:
    void Equation(const QString& text, int32_t equalsColumn) override
    {
        equations << QString::number(equalsColumn) + QLatin1Char('|') + text;
    }
};

struct Outcome {
    QStringList equations;
    QString error;
};

Outcome Parse(const char* text)
{
    QString copy = QString::fromUtf8(text);
    QTextStream stream(&copy, QIODevice::ReadOnly);
    RecordingParser parser(stream);
    Outcome outcome;
    outcome.error = UserError([&] { parser.Read(); });
    outcome.equations = parser.equations;
    return outcome;
}

TEST(FlatEquationParser, SplitsEquations)
{
    struct Case {
        const char* text;
        QStringList equations;
    } cases[] = {
        {"", {}},
        {"a = 1\nb = 2", {"2|a = 1", "2|b = 2"}},
        {"a = 1\nb = 2\n", {"2|a = 1", "2|b = 2"}},
        {"a = (1 +\n2)", {"2|a = (1 +\n2)"}},
        {"\n\na = 1\n\nb = 2", {"2|a = 1\n", "2|b = 2"}},
        {"a = f(1; 2)", {"2|a = f(1; 2)"}},
        {"a = 'it''s'", {"2|a = 'it''s'"}},
        {"growth rate = 5\n'net flow' = a+b\n_de_x&y = 1\n$ = 2\ngrowth_rate = 3",
         {"12|growth rate = 5", "11|'net flow' = a+b", "8|_de_x&y = 1", "2|$ = 2", "12|growth_rate = 3"}},
        // Lines that cannot begin an equation continue the current one.
        {"x = 1\na.b = 1\n1x = 2\n%a = 3\n= 4\n(y) = 5\n\"t\" = 6",
         {"2|x = 1\na.b = 1\n1x = 2\n%a = 3\n= 4\n(y) = 5\n\"t\" = 6"}},
        {"x = \xC2\xAB" "a; b\xC2\xBB + \xE2\x80\x9C" "c\xE2\x80\x9D", {"2|x = \xC2\xAB" "a; b\xC2\xBB + \xE2\x80\x9C" "c\xE2\x80\x9D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Outcome outcome = Parse(c.text);
        EXPECT_EQ(outcome.error, QStringLiteral("<no exception>"));
        EXPECT_EQ(outcome.equations, c.equations);
    }
}

TEST(FlatEquationParser, Errors)
{
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"a = (1", "Line 1: Unmatched opening parenthesis ( at position 5."},
        {"a = 1)", "Line 1: Closing parenthesis ) without corresponding opening parenthesis at position 6."},
        {"a = (1]", "Line 1: Unmatched opening parenthesis ( at position 5."},
        {"a = 1; b = 2", "Line 1: Unexpected ; at position 5."},
        {"a = 'x", "Line 1: Unmatched opening ' at position 4."},
        {"note\na = 1", "Line 2: Missing '=' in equation"},
        {"note\nmore\nlast", "Line 3: Missing '=' in equation"},
        {"_x = 1", "Line 1: Unmatched opening _ at position 0."},
        {"a = 1\nb = 2\nx = [1\ny = 2", "Line 3: Unmatched opening parenthesis [ at position 5."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse(c.text).error, QString::fromUtf8(c.error));
    }
    // The equations before the fault were handed on.
    EXPECT_EQ(Parse("a = 1\nb = 2\nx = [1\ny = 2").equations, (QStringList{"2|a = 1", "2|b = 2"}));
}

}  // namespace
