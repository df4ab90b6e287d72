#include "values/VnInteger.h"

#include "VnCodeShorthands.h"
#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <limits>
#include <type_traits>

namespace {

constexpr int32_t M = VnCode32::MinusInfinity;
constexpr int32_t V = VnCode32::Invalid;  // 0x80000000, outside the normal range: reads as error
constexpr int32_t Top = VnCode32::MaxNormal;
constexpr int32_t Bottom = VnCode32::MinNormal;

// The 32-bit kinds are stored and copied as raw codes.
static_assert(std::is_trivially_copyable<VnInteger>::value && sizeof(VnInteger) == 4, "plain code");
static_assert(std::is_trivially_copyable<VnLogical>::value && sizeof(VnLogical) == 4, "plain code");
static_assert(std::is_trivially_copyable<VnEnumeration>::value && sizeof(VnEnumeration) == 4, "plain code");
static_assert(std::is_trivially_copyable<VnError>::value && sizeof(VnError) == 4, "plain code");

struct BinaryCase
{
    int32_t a;
    int32_t b;
    int32_t expected;
};

template <typename Op, size_t N>
void CheckTable(const BinaryCase (&cases)[N], Op op, const char* name)
{
    for (const BinaryCase& c : cases) {
        EXPECT_EQ(op(c.a, c.b).code, c.expected) << name << "(" << c.a << ", " << c.b << ")";
    }
}

TEST(VnInteger, FromRealTruncatesSaturatesAndMapsTheNaNs)
{
    struct Case { double x; int32_t expected; };
    const Case cases[] = {
        {2.9, 2}, {-2.9, -2}, {-0.0, 0}, {0.5, 0},
        {2147483645.9, Top}, {-2147483645.9, Bottom},
        {2147483646.0, P}, {-2147483646.0, M}, {2147483647.0, P}, {-2147483647.0, M}, {1e300, P}, {-1e300, M},
        {std::numeric_limits<double>::infinity(), P}, {-std::numeric_limits<double>::infinity(), M},
        {VnReal::Empty(), E}, {std::numeric_limits<double>::quiet_NaN(), E},
        {VnReal::FromBits(0x7FF80000DEADBEEFull), E},  // empty with a payload
        {VnReal::Error(), X}, {-std::numeric_limits<double>::quiet_NaN(), X},
        {VnReal::FromBits(0x7FF0000000000001ull), X},  // positive signalling NaN: not empty
        {VnReal::FromBits(0xFFF0000000000001ull), X},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VnInteger::FromReal(c.x).code, c.expected) << c.x;
        EXPECT_EQ(VnEnumeration::FromReal(c.x).code, c.expected) << c.x;
    }
}

TEST(VnInteger, ToRealMapsTheSpecialCodesToTheSpecialReals)
{
    struct Case { int32_t code; uint64_t bits; };
    const Case cases[] = {
        {P, 0x7FF0000000000000ull}, {M, 0xFFF0000000000000ull}, {E, 0x7FF8000000000000ull},
        {X, 0xFFF8000000000000ull}, {V, 0xFFF8000000000000ull},
        {0, VnReal::Bits(0.0)}, {-5, VnReal::Bits(-5.0)}, {Top, VnReal::Bits(2147483645.0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VnReal::Bits(VnInteger::ToReal(c.code)), c.bits) << c.code;
        EXPECT_EQ(VnReal::Bits(VnReal::FromInteger(VnInteger(c.code))), c.bits) << c.code;
        EXPECT_EQ(VnReal::Bits(VnReal::FromInteger(VnEnumeration(c.code))), c.bits) << c.code;
        EXPECT_EQ(VnReal::Bits(VnReal::FromInteger(c.code)), c.bits) << c.code;
    }
    // Every code but the error codes survives the round trip through a real.
    for (int32_t code : {P, M, E, X, 0, 1, -1, Top, Bottom})
        EXPECT_EQ(VnInteger::FromReal(VnInteger::ToReal(code)).code, code);
}

TEST(VnInteger, FromError)
{
    const BinaryCase cases[] = {
        {0, 0, X}, {1, 0, P}, {2, 0, X}, {3, 0, X}, {4, 0, X}, {5, 0, P}, {6, 0, X}, {7, 0, X}, {8, 0, X},
        {E, 0, E}, {X, 0, X}, {V, 0, X}, {9, 0, X}, {-1, 0, X},
    };
    for (const BinaryCase& c : cases) {
        EXPECT_EQ(VnInteger::FromError(c.a).code, c.expected) << c.a;
        EXPECT_EQ(VnError::ToInteger(c.a).code, c.expected) << c.a;
    }
}

TEST(VnInteger, AddSaturatesAtTheNormalRange)
{
    const BinaryCase cases[] = {
        {7, -9, -2}, {Top, 0, Top}, {Top - 1, 1, Top}, {Top, 1, P}, {Top, Top, P},
        {Bottom + 1, -1, Bottom}, {Bottom, -1, M}, {Bottom, Bottom, M}, {Top, Bottom, 0},
    };
    CheckTable(cases, VnInteger::Add, "Add");
    CheckTable(cases, VnInteger::AddSpecial, "AddSpecial");
}

TEST(VnInteger, AddSpecialCrossTable)
{
    // Symmetric: each row is checked in both orders.
    const BinaryCase cases[] = {
        {M, M, M}, {M, P, X}, {M, X, X}, {M, E, M}, {M, V, M}, {M, 5, M}, {M, Top, M},
        {P, P, P}, {P, 5, P}, {P, Bottom, P}, {P, E, P}, {P, X, X}, {P, V, X},
        {E, E, E}, {E, X, X}, {E, V, V}, {E, 5, 5}, {E, 0, 0}, {E, Bottom, Bottom},
        {X, X, X}, {X, V, X}, {X, 5, X}, {V, V, X}, {V, 5, X},
    };
    for (const BinaryCase& c : cases) {
        EXPECT_EQ(VnInteger::AddSpecial(c.a, c.b).code, c.expected) << c.a << " + " << c.b;
        EXPECT_EQ(VnInteger::AddSpecial(c.b, c.a).code, c.expected) << c.b << " + " << c.a;
        EXPECT_EQ(VnInteger::Add(c.a, c.b).code, c.expected) << c.a << " + " << c.b;
        EXPECT_EQ(VnInteger::Add(c.b, c.a).code, c.expected) << c.b << " + " << c.a;
    }
}

TEST(VnInteger, AddSaturatingAccumulatesInPlace)
{
    // Once saturated a sum stays +infinity rather than turning into an error.
    VnInteger sum = Top;
    EXPECT_EQ(VnInteger::AddSaturating(sum, 1).code, P);
    VnInteger::AddSaturating(sum, 1);
    EXPECT_EQ(sum.code, P);
    VnInteger::AddSaturating(sum, -5);
    EXPECT_EQ(sum.code, P);

    VnInteger total;  // starts empty: empty is neutral
    for (int32_t addend : {3, E, 4, -10})
        VnInteger::AddSaturating(total, addend);
    EXPECT_EQ(total.code, -3);
    VnInteger::AddSaturating(total, X);
    EXPECT_EQ(total.code, X);
}

TEST(VnInteger, SubtractCrossTable)
{
    const BinaryCase cases[] = {
        // Ordinary operands, saturating.
        {5, 7, -2}, {Top, -1, P}, {Top - 1, -1, Top}, {Bottom, 1, M}, {Bottom + 1, 1, Bottom},
        {0, Bottom, Top}, {Top, Bottom, P}, {Bottom, Top, M},
        // An infinity on the left.
        {P, 5, P}, {P, E, P}, {P, M, P}, {P, P, X}, {P, X, X}, {P, V, X},
        {M, -5, M}, {M, E, M}, {M, P, M}, {M, M, X}, {M, X, X},
        // Empty on the left gives the negated right operand.
        {E, 5, -5}, {E, 0, 0}, {E, Bottom, Top}, {E, P, M}, {E, M, P}, {E, E, E}, {E, X, X}, {E, V, V},
        // Empty on the right leaves the left operand.
        {5, E, 5}, {X, E, X}, {V, E, V},
        // Everything else is an error, an ordinary value minus an infinity included.
        {5, P, X}, {5, M, X}, {5, X, X}, {X, 5, X}, {X, P, X}, {5, V, X}, {V, 5, X}, {X, X, X},
    };
    CheckTable(cases, VnInteger::Subtract, "Subtract");
}

TEST(VnInteger, MultiplyCrossTable)
{
    const BinaryCase cases[] = {
        {-7, 3, -21}, {0, Top, 0}, {Top, 1, Top}, {Top, -1, Bottom},
        {46340, 46340, 2147395600}, {46341, 46341, P}, {-46341, 46341, M},
        {1073741823, 2, P}, {-1073741823, 2, M},  // exactly ±2147483646
        {65536, 65536, P},                        // 2^32 would wrap to 0 in 32 bits
        {P, P, P}, {M, M, P}, {P, M, X}, {M, P, X},
        {P, 5, X}, {5, P, X}, {P, 0, X}, {M, -5, X},
        {E, 5, E}, {5, E, E}, {E, P, E}, {M, E, E}, {E, E, E}, {E, X, E}, {X, E, E}, {E, V, E},
        {X, 5, X}, {5, X, X}, {X, X, X}, {V, 5, X}, {X, P, X},
    };
    CheckTable(cases, VnInteger::Multiply, "Multiply");
}

TEST(VnInteger, DivideCrossTable)
{
    const BinaryCase cases[] = {
        {7, 2, 3}, {-7, 2, -3}, {7, -2, -3}, {-7, -2, 3}, {0, 5, 0}, {Top, -1, Bottom},
        // Division by zero or empty goes by the dividend's sign.
        {5, 0, P}, {-5, 0, M}, {0, 0, X}, {5, E, P}, {-5, E, M}, {0, E, X},
        {P, 0, P}, {M, 0, M}, {P, E, P}, {M, E, M},
        // An empty or error dividend is the result.
        {E, 5, E}, {E, 0, E}, {E, X, E}, {E, P, E}, {X, 5, X}, {X, 0, X}, {X, E, X}, {V, 5, V},
        {5, X, X}, {P, X, X}, {5, V, X},
        {P, P, X}, {P, M, X}, {M, M, X},
        {5, P, 0}, {-5, M, 0}, {0, P, 0},
        {P, 3, P}, {P, -3, M}, {M, 3, M}, {M, -3, P},
    };
    CheckTable(cases, VnInteger::Divide, "Divide");
}

TEST(VnInteger, ModTakesTheDivisorsSign)
{
    const BinaryCase cases[] = {
        {7, 3, 1}, {-7, 3, 2}, {7, -3, -2}, {-7, -3, -1}, {6, 3, 0}, {-6, 3, 0}, {6, -3, 0},
        {Bottom, 2, 1}, {Top, Bottom, 0}, {Top, 2147483644, 1},
        {5, 0, P}, {-5, 0, M}, {0, 0, X},
        {E, 3, E}, {3, E, E}, {E, P, E}, {P, E, E}, {X, E, E}, {E, E, E},
        {P, 3, X}, {3, P, X}, {X, 3, X}, {3, X, X}, {M, M, X}, {V, 3, X},
        {0, P, 0}, {0, M, 0}, {0, E, E}, {0, X, X}, {0, V, X},
    };
    CheckTable(cases, VnInteger::Mod, "Mod");
}

struct CompareCase
{
    int32_t a;
    int32_t b;
    int32_t eq, ne, lt, le, gt, ge;
};

template <size_t N>
void CheckComparisons(const CompareCase (&cases)[N], bool exact)
{
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (exact ? "exact " : "") << "(" << c.a << ", " << c.b << ")");
        if (exact) {
            EXPECT_EQ(VnInteger::EqualExact(c.a, c.b).code, c.eq);
            EXPECT_EQ(VnInteger::NotEqualExact(c.a, c.b).code, c.ne);
            EXPECT_EQ(VnInteger::UnequalExact(c.a, c.b).code, c.ne);
            EXPECT_EQ(VnInteger::LessExact(c.a, c.b).code, c.lt);
            EXPECT_EQ(VnInteger::LessOrEqualExact(c.a, c.b).code, c.le);
            EXPECT_EQ(VnInteger::GreaterExact(c.a, c.b).code, c.gt);
            EXPECT_EQ(VnInteger::GreaterOrEqualExact(c.a, c.b).code, c.ge);
        } else {
            EXPECT_EQ(VnInteger::Equal(c.a, c.b).code, c.eq);
            EXPECT_EQ(VnInteger::NotEqual(c.a, c.b).code, c.ne);
            EXPECT_EQ(VnInteger::Unequal(c.a, c.b).code, c.ne);
            EXPECT_EQ(VnInteger::Less(c.a, c.b).code, c.lt);
            EXPECT_EQ(VnInteger::LessOrEqual(c.a, c.b).code, c.le);
            EXPECT_EQ(VnInteger::Greater(c.a, c.b).code, c.gt);
            EXPECT_EQ(VnInteger::GreaterOrEqual(c.a, c.b).code, c.ge);
        }
    }
}

TEST(VnInteger, ComparisonsCountEmptyAsZero)
{
    //                   =  <>  <  <=  >  >=
    const CompareCase cases[] = {
        {3, 5,           F, T, T, T, F, F},
        {5, 3,           F, T, F, F, T, T},
        {5, 5,           T, F, F, T, F, T},
        {Bottom, Top,    F, T, T, T, F, F},
        {E, 0,           T, F, F, T, F, T},
        {0, E,           T, F, F, T, F, T},
        {E, E,           T, F, F, T, F, T},
        {E, 3,           F, T, T, T, F, F},
        {E, -3,          F, T, F, F, T, T},
        {P, 5,           F, T, F, F, T, T},
        {5, P,           F, T, T, T, F, F},
        {M, Bottom,      F, T, T, T, F, F},
        {P, M,           F, T, F, F, T, T},
        {M, E,           F, T, T, T, F, F},
        {P, P,           X, X, X, X, X, X},
        {M, M,           X, X, X, X, X, X},
        {X, X,           X, X, X, X, X, X},
        {V, V,           X, X, X, X, X, X},
        {X, 5,           X, X, X, X, X, X},
        {5, X,           X, X, X, X, X, X},
        {X, P,           X, X, X, X, X, X},
        {E, X,           X, X, X, X, X, X},
        {X, E,           X, X, X, X, X, X},
        {V, 5,           X, X, X, X, X, X},
        {5, V,           X, X, X, X, X, X},
    };
    CheckComparisons(cases, false);
}

TEST(VnInteger, ExactComparisonsKeepEmptyApart)
{
    //                   =  <>  <  <=  >  >=
    const CompareCase cases[] = {
        {3, 5,           F, T, T, T, F, F},
        {5, 3,           F, T, F, F, T, T},
        {5, 5,           T, F, F, T, F, T},
        {E, E,           T, F, F, T, F, T},
        {E, 0,           F, T, X, X, X, X},
        {0, E,           F, T, X, X, X, X},
        {E, 7,           F, T, X, X, X, X},
        {E, P,           F, T, X, X, X, X},
        {M, E,           F, T, X, X, X, X},
        {P, 5,           F, T, F, F, T, T},
        {M, P,           F, T, T, T, F, F},
        {P, P,           X, X, X, X, X, X},
        {M, M,           X, X, X, X, X, X},
        {X, X,           X, X, X, X, X, X},
        {E, X,           X, X, X, X, X, X},
        {X, 5,           X, X, X, X, X, X},
        {5, X,           X, X, X, X, X, X},
    };
    CheckComparisons(cases, true);
}

TEST(VnInteger, MaxAndMin)
{
    const BinaryCase maxCases[] = {
        {3, 5, 5}, {5, 3, 5}, {E, 5, 5}, {5, E, 5}, {E, -5, -5}, {X, 5, X}, {5, X, X}, {P, X, X},
        {M, E, M}, {E, V, E}, {M, P, P},
    };
    CheckTable(maxCases, VnInteger::Max, "Max");
    const BinaryCase minCases[] = {
        {3, 5, 3}, {5, 3, 3}, {E, 5, 5}, {5, E, 5}, {E, -5, -5}, {E, E, E}, {X, 5, X}, {5, X, X},
        {E, X, X}, {X, E, X}, {M, 5, M}, {P, 5, 5},
    };
    CheckTable(minCases, VnInteger::Min, "Min");
    const BinaryCase maxZeroCases[] = {
        {E, -5, 0}, {-5, E, 0}, {E, 5, 5}, {E, E, 0}, {-3, -5, -3}, {X, E, X}, {5, X, X}, {P, 5, P},
    };
    CheckTable(maxZeroCases, VnInteger::MaxEmptyAsZero, "MaxEmptyAsZero");
    const BinaryCase minZeroCases[] = {
        {E, 5, 0}, {5, E, 0}, {E, -5, -5}, {E, E, 0}, {-3, -5, -5}, {5, X, X}, {X, -5, X}, {M, 5, M},
    };
    CheckTable(minZeroCases, VnInteger::MinEmptyAsZero, "MinEmptyAsZero");
}

TEST(VnInteger, RomanNumeralsRoundTrip)
{
    for (int32_t n = 1; n <= 3999; ++n) {
        const QString numeral = VnInteger::ToRoman(n);
        ASSERT_EQ(VnInteger::FromRoman(numeral).code, n) << numeral.toStdString();
        ASSERT_EQ(VnInteger::FromRoman(numeral.toLower()).code, n) << numeral.toStdString();
    }
}

TEST(VnInteger, RomanNumerals)
{
    struct Case { int32_t n; const char* numeral; };
    const Case cases[] = {
        {1, "I"}, {4, "IV"}, {9, "IX"}, {14, "XIV"}, {40, "XL"}, {90, "XC"}, {400, "CD"}, {900, "CM"},
        {1994, "MCMXCIV"}, {2024, "MMXXIV"}, {3888, "MMMDCCCLXXXVIII"}, {3999, "MMMCMXCIX"},
        {0, "?"}, {4000, "?"}, {-1, "?"}, {E, "?"}, {X, "?"}, {P, "?"}, {M, "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VnInteger::ToRoman(c.n), QString::fromLatin1(c.numeral)) << c.n;

    struct Reading { const char* text; int32_t n; };
    const Reading readings[] = {
        {"mcmxciv", 1994}, {"McMxCiV", 1994}, {"IIII", 4}, {"IM", 999}, {"MMMMM", 5000}, {"VX", 5},
        {"", X}, {"ABC", X}, {"X1", X}, {" X", X}, {"X ", X}, {"-X", X},
    };
    for (const Reading& r : readings)
        EXPECT_EQ(VnInteger::FromRoman(QString::fromLatin1(r.text)).code, r.n) << r.text;
    EXPECT_EQ(VnInteger::FromRoman(QString(3000000, QLatin1Char('M'))).code, P);
}

}  // namespace
