#include "values/VnError.h"

#include "VnCodeShorthands.h"
#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <limits>

namespace {

TEST(VnErrorKind, Literals)
{
    struct Case { int32_t code; const char* text; };
    const Case cases[] = {
        {VnError::Null, "#NULL!"}, {VnError::DivideByZero, "#DIV/0!"}, {VnError::Value, "#VALUE!"},
        {VnError::Reference, "#REF!"}, {VnError::Name, "#NAME?"}, {VnError::Number, "#NUM!"},
        {VnError::NotAvailable, "#N/A"}, {VnError::Unit, "#UNIT!"}, {VnError::Dimension, "#DIM!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VnError::Text(c.code), QLatin1String(c.text));
        EXPECT_EQ(VnError::FromText(QLatin1String(c.text)).code, c.code) << c.text;
    }
    EXPECT_EQ(VnError::Text(X), QStringLiteral("#N/A"));
    EXPECT_EQ(VnError::Text(E), QString());
    EXPECT_EQ(VnError::Text(9), QStringLiteral("?"));
    EXPECT_EQ(VnError::Text(-1), QStringLiteral("?"));
}

TEST(VnErrorKind, FromText)
{
    struct Case { const char* text; int32_t code; };
    const Case cases[] = {
        {"  #REF!\t", VnError::Reference}, {"", E}, {"   ", E}, {"#ref!", X}, {"#N/A!", X}, {"1", X}, {"hello", X},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VnError::FromText(QLatin1String(c.text)).code, c.code) << c.text;
    EXPECT_EQ(VnError::FromText(QString()).code, E);
}

TEST(VnErrorKind, FromRealKeepsTheNineCodes)
{
    struct Case { double x; int32_t code; };
    const Case cases[] = {
        {0, 0}, {-0.5, 0}, {1, 1}, {5.9, 5}, {8.99, 8}, {9, X}, {-1, X}, {1e300, X},
        {VnReal::Empty(), E}, {VnReal::FromBits(0x7FFC000000000000ull), E}, {VnReal::Error(), X},
        {std::numeric_limits<double>::infinity(), X}, {-std::numeric_limits<double>::infinity(), X},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VnError::FromReal(c.x).code, c.code) << c.x;
}

TEST(VnErrorKind, ConversionsToTheOtherKinds)
{
    struct Case { int32_t code; int32_t integer; int32_t ordinal; };
    const Case cases[] = {
        {0, X, X}, {1, P, X}, {2, X, X}, {3, X, X}, {4, X, X}, {5, P, X}, {6, X, X}, {7, X, X}, {8, X, X},
        {E, E, E}, {X, X, X}, {VnCode32::Invalid, X, X}, {9, X, X},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(VnError::ToInteger(c.code).code, c.integer);
        EXPECT_EQ(VnError::ToLogical(c.code).code, c.ordinal);
        EXPECT_EQ(VnError::ToOrdinal(c.code).code, c.ordinal);
        EXPECT_EQ(VnEnumeration::FromError(c.code).code, c.ordinal);
    }
}

TEST(VnErrorKind, MaxAndMinOfErrorsAndEnumerations)
{
    struct Case { int32_t a; int32_t b; int32_t max; int32_t min; };
    const Case cases[] = {
        {2, 5, 5, 2}, {5, 2, 5, 2}, {E, 5, 5, 5}, {5, E, 5, 5}, {E, E, E, E},
        {X, 5, X, X}, {5, X, X, X}, {E, X, X, X}, {X, E, X, X},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.a << ", " << c.b << ")");
        EXPECT_EQ(VnError::Max(c.a, c.b).code, c.max);
        EXPECT_EQ(VnError::Min(c.a, c.b).code, c.min);
        EXPECT_EQ(VnEnumeration::Max(c.a, c.b).code, c.max);
        EXPECT_EQ(VnEnumeration::Min(c.a, c.b).code, c.min);
    }
}

}  // namespace
