#include "values/VnReal.h"

#include "VnCodeShorthands.h"
#include "VnValueTestTypes.h"
#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace {

const double EmptyWithPayload = VnReal::FromBits(0x7FF80000DEADBEEFull);
const double ErrorWithPayload = VnReal::FromBits(0xFFFC000000000001ull);
const double PositiveSignalling = VnReal::FromBits(0x7FF0000000000001ull);
const double NegativeSignalling = VnReal::FromBits(0xFFF0000000000001ull);

static_assert(VnReal::Bits(VnReal::Empty()) == 0x7FF8000000000000ull, "the empty real is built at compile time");
static_assert(VnReal::Bits(VnReal::Error()) == 0xFFF8000000000000ull, "the error real is built at compile time");
static_assert(std::is_trivially_copyable<VnReal>::value, "reals are copied as bytes");

TEST(VnReal, NaNBitPatternsTellEmptyFromError)
{
    struct Case { double x; bool empty; bool error; bool special; };
    const Case cases[] = {
        {ER, true, false, true},
        {std::numeric_limits<double>::quiet_NaN(), true, false, true},  // the empty pattern
        {EmptyWithPayload, true, false, true},
        {VnReal::FromBits(0x7FFC000000000000ull), true, false, true},
        {XR, false, true, true},
        {-std::numeric_limits<double>::quiet_NaN(), false, true, true},
        {ErrorWithPayload, false, true, true},
        {PositiveSignalling, false, true, true},
        {NegativeSignalling, false, true, true},
        {std::numeric_limits<double>::signaling_NaN(), false, true, true},
        {Inf, false, false, true},
        {-Inf, false, false, true},
        {0.0, false, false, false},
        {-DBL_MAX, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << VnReal::Bits(c.x));
        EXPECT_EQ(VnReal::IsEmpty(c.x), c.empty);
        EXPECT_EQ(VnReal::IsError(c.x), c.error);
        EXPECT_EQ(VnReal::IsSpecial(c.x), c.special);
        EXPECT_EQ(VnReal::IsFinite(c.x), !c.special);
    }
    EXPECT_EQ(VnReal::Bits(VnReal().value), VnReal::EmptyBits);
    EXPECT_EQ(VnReal::Bits(VnReal::PlusInfinity()), VnReal::Bits(Inf));
    EXPECT_EQ(VnReal::Bits(VnReal::MinusInfinity()), VnReal::Bits(-Inf));
}

TEST(VnReal, FromErrorGivesInfinityForDivisionByZeroAndNumberErrors)
{
    struct Case { int32_t code; uint64_t bits; };
    const Case cases[] = {
        {0, VnReal::ErrorBits}, {1, VnReal::PlusInfinityBits}, {2, VnReal::ErrorBits}, {3, VnReal::ErrorBits},
        {4, VnReal::ErrorBits}, {5, VnReal::PlusInfinityBits}, {6, VnReal::ErrorBits}, {7, VnReal::ErrorBits},
        {8, VnReal::ErrorBits}, {VnCode32::Empty, VnReal::EmptyBits}, {VnCode32::Error, VnReal::ErrorBits},
        {VnCode32::Invalid, VnReal::ErrorBits}, {9, VnReal::ErrorBits}, {-1, VnReal::ErrorBits},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VnReal::Bits(VnReal::FromError(c.code)), c.bits) << c.code;
        EXPECT_EQ(VnReal::Bits(VnError::ToReal(c.code)), c.bits) << c.code;
    }
}

struct ArithmeticCase
{
    double a;
    double b;
    double expected;
};

void ExpectSameReal(double actual, double expected)
{
    // NaNs compare by class, numbers by value.
    if (VnReal::IsNaN(expected)) {
        EXPECT_EQ(VnReal::IsEmpty(actual), VnReal::IsEmpty(expected)) << std::hex << VnReal::Bits(actual);
        EXPECT_EQ(VnReal::IsError(actual), VnReal::IsError(expected)) << std::hex << VnReal::Bits(actual);
    } else {
        EXPECT_EQ(actual, expected);
    }
}

TEST(VnReal, AddTreatsEmptyAsNeutral)
{
    const ArithmeticCase cases[] = {
        {1, 2, 3}, {1, ER, 1}, {ER, 2, 2}, {ER, ER, ER}, {EmptyWithPayload, 4, 4},
        {ER, XR, XR}, {XR, ER, XR}, {XR, 1, XR}, {1, XR, XR}, {ER, Inf, Inf}, {-Inf, ER, -Inf},
        {Inf, -Inf, XR}, {Inf, Inf, Inf},
        {PositiveSignalling, 1, XR}, {1, PositiveSignalling, XR},  // a quieted error must not read as empty
    };
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " + " << c.b);
        ExpectSameReal(VnReal::Add(c.a, c.b), c.expected);
    }
}

TEST(VnReal, SubtractTreatsEmptyAsZero)
{
    const ArithmeticCase cases[] = {
        {5, 3, 2}, {5, ER, 5}, {ER, 5, -5}, {ER, -Inf, Inf}, {ER, Inf, -Inf}, {ER, ER, ER},
        {ER, XR, XR}, {ER, ErrorWithPayload, XR},  // negating an error NaN must not make it empty
        {XR, ER, XR}, {XR, 1, XR}, {1, XR, XR}, {Inf, Inf, XR}, {Inf, -Inf, Inf},
        {1, PositiveSignalling, XR}, {PositiveSignalling, 1, XR},
    };
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " - " << c.b);
        ExpectSameReal(VnReal::Subtract(c.a, c.b), c.expected);
    }
    EXPECT_EQ(VnReal::Bits(VnReal::Subtract(ER, 0.0)), VnReal::Bits(-0.0));
}

TEST(VnReal, SignTests)
{
    struct Case { double x; bool negative; bool positive; };
    const Case cases[] = {
        {-1, true, false}, {1, false, true}, {0.0, false, false}, {-0.0, false, false},
        {-Inf, true, false}, {Inf, false, false}, {-DBL_MAX, true, false}, {DBL_MAX, false, true},
        {DBL_MIN, false, true}, {-DBL_MIN, true, false},
        // Only the high word is looked at: below 2^-1023 counts as zero.
        {VnReal::FromBits(0x0008000000000000ull), false, true}, {VnReal::FromBits(0x8008000000000000ull), true, false},
        {VnReal::FromBits(0x0004000000000000ull), false, false}, {VnReal::FromBits(0x8004000000000000ull), false, false},
        {ER, false, false}, {XR, false, false}, {ErrorWithPayload, false, false},
        {PositiveSignalling, false, false}, {NegativeSignalling, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << VnReal::Bits(c.x));
        EXPECT_EQ(VnReal::IsNegative(c.x), c.negative);
        EXPECT_EQ(VnReal::IsPositive(c.x), c.positive);
    }
}

struct RealCompareCase
{
    double a;
    double b;
    int32_t eq, ne, lt, le, gt, ge;
};

TEST(VnReal, ComparisonsCountEmptyAsZero)
{
    //                                  =  <>  <  <=  >  >=
    const RealCompareCase cases[] = {
        {1, 2,                          F, T, T, T, F, F},
        {2, 1,                          F, T, F, F, T, T},
        {1, 1,                          T, F, F, T, F, T},
        {0.0, -0.0,                     T, F, F, T, F, T},
        {ER, 0,                         T, F, F, T, F, T},
        {0, EmptyWithPayload,           T, F, F, T, F, T},
        {ER, ER,                        T, F, F, T, F, T},
        {ER, 1,                         F, T, T, T, F, F},
        {ER, -1,                        F, T, F, F, T, T},
        {Inf, 1,                        F, T, F, F, T, T},
        {-Inf, 1,                       F, T, T, T, F, F},
        {Inf, -Inf,                     F, T, F, F, T, T},
        {Inf, ER,                       F, T, F, F, T, T},
        {Inf, Inf,                      X, X, X, X, X, X},
        {-Inf, -Inf,                    X, X, X, X, X, X},
        {XR, 1,                         X, X, X, X, X, X},
        {1, XR,                         X, X, X, X, X, X},
        {XR, XR,                        X, X, X, X, X, X},
        {ER, XR,                        X, X, X, X, X, X},
        {ErrorWithPayload, 0,           X, X, X, X, X, X},
        {PositiveSignalling, 0,         X, X, X, X, X, X},
        {0, NegativeSignalling,         X, X, X, X, X, X},
    };
    for (const RealCompareCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << VnReal::Bits(c.a) << " vs " << VnReal::Bits(c.b));
        EXPECT_EQ(VnReal::Equal(c.a, c.b).code, c.eq);
        EXPECT_EQ(VnReal::NotEqual(c.a, c.b).code, c.ne);
        EXPECT_EQ(VnReal::Unequal(c.a, c.b).code, c.ne);
        EXPECT_EQ(VnReal::Less(c.a, c.b).code, c.lt);
        EXPECT_EQ(VnReal::LessOrEqual(c.a, c.b).code, c.le);
        EXPECT_EQ(VnReal::Greater(c.a, c.b).code, c.gt);
        EXPECT_EQ(VnReal::GreaterOrEqual(c.a, c.b).code, c.ge);
    }
}

TEST(VnReal, ApproxEqual)
{
    struct Case { double a; double b; double factor; int32_t expected; };
    const Case cases[] = {
        {1, 1.0000001, 0, T}, {1, 1.00001, 0, F}, {1e-7, -1e-7, 0, T},
        {100, 101, 0.01, T}, {100, 103, 0.01, F}, {-100, -101, 0.01, T},
        {ER, 0, 0, T}, {ER, 1e-7, 0, T}, {ER, 1, 0, F},
        {XR, 1, 0.1, X}, {1, XR, 0.1, X}, {XR, ER, 0.1, X},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VnReal::ApproxEqual(c.a, c.b, c.factor).code, c.expected) << c.a << " ~ " << c.b;
}

TEST(VnReal, TotalLessPutsEmptyBelowAndErrorAboveTheNumbers)
{
    struct Case { double a; double b; bool expected; };
    const Case cases[] = {
        {1, 2, true}, {2, 1, false}, {1, 1, false},
        {ER, 1, true}, {1, ER, false}, {ER, -Inf, true}, {-Inf, ER, false},
        {1, XR, true}, {XR, 1, false}, {Inf, XR, true}, {XR, Inf, false},
        {ER, XR, true}, {XR, ER, false}, {ER, ER, false}, {XR, XR, false}, {ER, EmptyWithPayload, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VnReal::TotalLess(c.a, c.b), c.expected) << std::hex << VnReal::Bits(c.a) << " < " << VnReal::Bits(c.b);
}

TEST(VnReal, RoundToMultipleRoundsHalvesAwayFromZero)
{
    const ArithmeticCase cases[] = {
        {7, 5, 5}, {7.5, 5, 10}, {2.5, 1, 3}, {-2.5, 1, -3}, {-7.4, 5, -5}, {-7.5, 5, -10},
        {0.125, 0.25, 0.25}, {3.14159, 0, 3.14159}, {12, -5, 10},
    };
    for (const ArithmeticCase& c : cases)
        EXPECT_DOUBLE_EQ(Vn::Kernel::VnRoundToMultiple(c.a, c.b), c.expected) << c.a << " by " << c.b;
    EXPECT_NEAR(Vn::Kernel::VnRoundToMultiple(1.2345, 0.01), 1.23, 1e-12);
}

TEST(VnReal, FractionalPart)
{
    struct Case { double x; double expected; };
    const Case cases[] = {{2.75, 0.75}, {-2.25, 0.75}, {5, 0}, {-5, 0}, {ER, ER}, {XR, XR}, {Inf, XR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x);
        ExpectSameReal(Vn::Kernel::VnFractionalPart(c.x), c.expected);
    }
}

TEST(VnReal, ApproximateFraction)
{
    struct Case { double x; int32_t maxDenominator; int32_t numerator; int32_t denominator; };
    const Case cases[] = {
        {0.5, 10, 1, 2}, {0.333333333333, 10, 1, 3}, {M_PI, 100, 22, 7}, {M_PI, 1000, 355, 113},
        {2, 10, 2, 1}, {-0.75, 10, -3, 4}, {0.1, 5, 0, 1}, {0.5, 0, 1, 0},
        {3e9, 10, 1, 0}, {2147483647.5, 10, 1, 0}, {VnReal::Empty(), 10, 1, 0}, {Inf, 10, 1, 0},
    };
    for (const Case& c : cases) {
        int32_t numerator = -99, denominator = -99;
        Vn::Kernel::ApproximateFraction(c.x, c.maxDenominator, numerator, denominator);
        EXPECT_EQ(numerator, c.numerator) << c.x << " / " << c.maxDenominator;
        EXPECT_EQ(denominator, c.denominator) << c.x << " / " << c.maxDenominator;
    }
    // Without a denominator limit the expansion stops before the convergents overflow 32 bits.
    for (double x : {M_PI, std::sqrt(2.0), 1.0 / 7.0, -M_E}) {
        int32_t numerator = 0, denominator = 0;
        Vn::Kernel::ApproximateFraction(x, INT32_MAX, numerator, denominator);
        EXPECT_GT(denominator, 0) << x;
        EXPECT_NEAR(static_cast<double>(numerator) / denominator, x, 1e-12) << x;
    }
}

TEST(VnReal, DecimalsOf)
{
    struct Case { double x; int minDecimals; int significant; int expected; };
    const Case cases[] = {
        {0.05, 0, 12, 2}, {-0.05, 0, 12, 2}, {12.5, 0, 12, 1}, {100, 0, 12, 0}, {100, 2, 12, 2},
        {0.1, 0, 12, 1}, {0.000123, 0, 12, 6}, {1234.5678, 0, 6, 2}, {1234.5678, 0, 3, 0}, {0, 2, 12, 2},
        {0.1, 0, 17, 17},  // 0.10000000000000001
        {VnReal::Empty(), 3, 12, 0}, {VnReal::Error(), 3, 12, 0}, {Inf, 3, 12, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vn::Kernel::DecimalsOf(c.x, c.minDecimals, c.significant), c.expected) << c.x << " with " << c.significant;
}

}  // namespace
