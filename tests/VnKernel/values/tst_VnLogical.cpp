#include "values/VnLogical.h"

#include "VnCodeShorthands.h"
#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct LogicCase
{
    int32_t a;
    int32_t b;
    int32_t andResult, orResult, xorResult, maxResult, minResult;
};

TEST(VnLogical, ThreeValuedLogicWithEmptyNeutral)
{
    //                 And Or Xor Max Min
    const LogicCase cases[] = {
        {F, F,         F, F, F, F, F},
        {F, T,         F, T, T, T, F},
        {T, F,         F, T, T, T, F},
        {T, T,         T, T, F, T, T},
        {E, F,         F, F, F, F, F},
        {E, T,         T, T, T, T, T},
        {F, E,         F, F, F, F, F},
        {T, E,         T, T, T, T, T},
        {E, E,         E, E, E, E, E},
        {X, F,         F, X, X, X, F},
        {F, X,         F, X, X, X, F},
        {X, T,         X, T, X, X, T},
        {T, X,         X, T, X, X, T},
        {X, X,         X, X, X, X, X},
        {E, X,         X, X, X, X, X},
        {X, E,         X, X, X, X, E},
    };
    for (const LogicCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.a << ", " << c.b << ")");
        EXPECT_EQ(VnLogical::And(c.a, c.b).code, c.andResult);
        EXPECT_EQ(VnLogical::Or(c.a, c.b).code, c.orResult);
        EXPECT_EQ(VnLogical::Xor(c.a, c.b).code, c.xorResult);
        EXPECT_EQ(VnLogical::XOr(c.a, c.b).code, c.xorResult);
        EXPECT_EQ(VnLogical::Max(c.a, c.b).code, c.maxResult);
        EXPECT_EQ(VnLogical::Min(c.a, c.b).code, c.minResult);
    }
}

TEST(VnLogical, NotSwapsOnlyThePlainValues)
{
    EXPECT_EQ(VnLogical::Not(F).code, T);
    EXPECT_EQ(VnLogical::Not(T).code, F);
    EXPECT_EQ(VnLogical::Not(E).code, E);
    EXPECT_EQ(VnLogical::Not(X).code, X);
}

TEST(VnLogical, FromRealTakesTheWholePart)
{
    struct Case { double x; int32_t expected; };
    const Case cases[] = {
        {0, F}, {-0.0, F}, {0.7, F}, {-0.7, F}, {1, T}, {1.9, T}, {2, X}, {-1, X}, {1e300, X},
        {VnReal::Empty(), E}, {VnReal::FromBits(0x7FF8000000000123ull), E},
        {VnReal::Error(), X}, {VnReal::FromBits(0x7FF0000000000001ull), X},
        {std::numeric_limits<double>::infinity(), X}, {-std::numeric_limits<double>::infinity(), X},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VnLogical::FromReal(c.x).code, c.expected) << c.x;
}

TEST(VnLogical, ToRealPlacesErrorAtTwo)
{
    struct Case { int32_t code; uint64_t bits; };
    const Case cases[] = {
        {F, VnReal::Bits(0.0)}, {T, VnReal::Bits(1.0)}, {X, VnReal::Bits(2.0)}, {E, VnReal::EmptyBits},
        {VnCode32::Invalid, VnReal::ErrorBits}, {VnCode32::PlusInfinity, VnReal::ErrorBits}, {5, VnReal::ErrorBits},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VnReal::Bits(VnLogical::ToReal(c.code)), c.bits) << c.code;
    for (int32_t code : {F, T, E, X})
        EXPECT_EQ(VnLogical::FromReal(VnLogical::ToReal(code)).code, code);
}

TEST(VnLogical, FromErrorKeepsOnlyEmpty)
{
    for (int32_t code : {0, 1, 2, 5, 8, X, VnCode32::Invalid})
        EXPECT_EQ(VnLogical::FromError(code).code, X) << code;
    EXPECT_EQ(VnLogical::FromError(E).code, E);
}

}  // namespace
