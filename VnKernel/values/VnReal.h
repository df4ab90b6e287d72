#pragma once

#include "values/VnCode32.h"

#include <cstdint>

struct VnInteger;
struct VnLogical;
struct VnError;
struct VnEnumeration;

// A real element: a double. The empty real is any positive quiet NaN (high word masked with
// 0xFFF80000 equal to 0x7FF80000), the error real any other NaN; the canonical forms are
// 0x7FF8000000000000 and 0xFFF8000000000000. Never fold NaNs: the bits carry the meaning.
// std::numeric_limits<double>::quiet_NaN() is the empty real, not the error real.
struct VnReal
{
    double value;

    constexpr VnReal() noexcept : value(FromBits(EmptyBits)) {}
    constexpr VnReal(double v) noexcept : value(v) {}
    constexpr operator double() const noexcept { return value; }

    static constexpr uint64_t EmptyBits = 0x7FF8000000000000ull;
    static constexpr uint64_t ErrorBits = 0xFFF8000000000000ull;
    static constexpr uint64_t PlusInfinityBits = 0x7FF0000000000000ull;
    static constexpr uint64_t MinusInfinityBits = 0xFFF0000000000000ull;

    static constexpr double FromBits(uint64_t bits) noexcept { return __builtin_bit_cast(double, bits); }
    static constexpr uint64_t Bits(double d) noexcept { return __builtin_bit_cast(uint64_t, d); }
    static constexpr uint32_t HighWord(double d) noexcept { return static_cast<uint32_t>(Bits(d) >> 32); }

    static constexpr VnReal Empty() noexcept { return FromBits(EmptyBits); }
    static constexpr VnReal Error() noexcept { return FromBits(ErrorBits); }
    static constexpr VnReal PlusInfinity() noexcept { return FromBits(PlusInfinityBits); }
    static constexpr VnReal MinusInfinity() noexcept { return FromBits(MinusInfinityBits); }

    // All exponent bits set: an infinity, the empty or the error real.
    static constexpr bool IsSpecial(double d) noexcept { return (HighWord(d) & 0x7FF00000u) == 0x7FF00000u; }
    static constexpr bool IsFinite(double d) noexcept { return !IsSpecial(d); }
    static constexpr bool IsNaN(double d) noexcept { return d != d; }
    static constexpr bool IsEmpty(double d) noexcept { return (HighWord(d) & 0xFFF80000u) == 0x7FF80000u; }
    static constexpr bool IsError(double d) noexcept { return IsNaN(d) && !IsEmpty(d); }
    // IEEE-equal, or two NaNs whose top 16 bits agree.
    static constexpr bool IsSame(double a, double b) noexcept
    {
        return a == b || (IsNaN(a) && IsNaN(b) && (Bits(a) >> 48) == (Bits(b) >> 48));
    }

    constexpr bool IsEmpty() const noexcept { return IsEmpty(value); }
    constexpr bool IsError() const noexcept { return IsError(value); }
    constexpr bool IsSpecial() const noexcept { return IsSpecial(value); }

    // Conversions. An enumeration ordinal converts as an integer code.
    static VnReal FromInteger(VnInteger code) noexcept;
    static VnReal FromInteger(VnEnumeration code) noexcept;
    static VnReal FromInteger(int32_t code) noexcept;
    // 1 (#DIV/0!) and 5 (#NUM!) give +infinity, the empty code the empty real, any other the error.
    static VnReal FromError(VnError code) noexcept;

    // IEEE arithmetic in which an empty operand is neutral (a - empty = a, empty - b = -b).
    static VnReal Add(VnReal a, VnReal b) noexcept;
    static VnReal Subtract(VnReal a, VnReal b) noexcept;
    // a × w of an interpolation: an empty a, or a weight that is not a number, gives the empty real.
    static VnReal Weighted(VnReal a, double w) noexcept
    {
        return IsEmpty(a.value) || IsNaN(w) ? Empty() : VnReal(a.value * w);
    }

    // Below zero, -infinity included; false for -0, magnitudes below 2^-1023 and every NaN.
    static bool IsNegative(VnReal x) noexcept;
    // Above zero and finite; false for magnitudes below 2^-1023 (only the high word is tested).
    static bool IsPositive(VnReal x) noexcept;

    // Three-valued comparisons. An empty operand counts as 0; strictly ordered operands give the
    // plain answer; otherwise (equal or unordered) the error logical when a non-empty operand has
    // all exponent bits set, else the answer for equal operands.
    static VnLogical Equal(VnReal a, VnReal b) noexcept;
    static VnLogical NotEqual(VnReal a, VnReal b) noexcept;
    static VnLogical Unequal(VnReal a, VnReal b) noexcept;
    static VnLogical Less(VnReal a, VnReal b) noexcept;
    static VnLogical LessOrEqual(VnReal a, VnReal b) noexcept;
    static VnLogical Greater(VnReal a, VnReal b) noexcept;
    static VnLogical GreaterOrEqual(VnReal a, VnReal b) noexcept;

    // Equal within max(|t·b|, 1e-6) + max(|t·a|, 1e-6); error when the two do not compare.
    static VnLogical ApproxEqual(VnReal a, VnReal b, double factor) noexcept;
    // A total order: empty below every number, error above every number, NaNs of a class equal.
    static bool TotalLess(VnReal a, VnReal b) noexcept;

    // The larger (smaller) operand, a on a tie for Max and b for Min. An empty operand yields
    // the other one; any other NaN gives the process-wide error real.
    static const VnReal& Max(const VnReal& a, const VnReal& b) noexcept;
    static const VnReal& Min(const VnReal& a, const VnReal& b) noexcept;

private:
    // The operand as the comparisons see it: an empty real counts as 0.
    static constexpr double Counted(double d) noexcept { return IsEmpty(d) ? 0.0 : d; }
    template <bool IfLess, bool IfGreater, bool IfEqual>
    static VnLogical Compare(VnReal a, VnReal b) noexcept;
};

static_assert(sizeof(VnReal) == 8, "a real element is a plain double");

#include "values/VnEnumeration.h"
#include "values/VnError.h"
#include "values/VnInteger.h"
#include "values/VnLogical.h"

namespace Vn::Kernel {

// x rounded to a multiple of step, halves away from zero; x itself when step is 0.
double VnRoundToMultiple(double x, double step) noexcept;
// x - floor(x); an empty difference gives x, or -floor(x) when x is empty.
double VnFractionalPart(double x) noexcept;
// The last continued-fraction convergent of x whose denominator does not exceed maxDenominator.
void ApproximateFraction(double x, int32_t maxDenominator, int32_t& numerator, int32_t& denominator) noexcept;
// The decimals of x written with `significant` significant digits, trailing zeros dropped down
// to minDecimals; 0 for a special value.
int DecimalsOf(double x, int minDecimals, int significant) noexcept;

}  // namespace Vn::Kernel

inline VnReal VnReal::FromInteger(int32_t code) noexcept
{
    switch (code) {
    case VnCode32::PlusInfinity: return PlusInfinity();
    case VnCode32::MinusInfinity: return MinusInfinity();
    case VnCode32::Empty: return Empty();
    case VnCode32::Error:
    case VnCode32::Invalid: return Error();
    default: return static_cast<double>(code);
    }
}

inline VnReal VnReal::FromInteger(VnInteger code) noexcept { return FromInteger(code.code); }
inline VnReal VnReal::FromInteger(VnEnumeration code) noexcept { return FromInteger(code.code); }

inline VnReal VnReal::FromError(VnError code) noexcept
{
    switch (code.code) {
    case VnError::DivideByZero:
    case VnError::Number: return PlusInfinity();
    case VnCode32::Empty: return Empty();
    default: return Error();
    }
}

inline VnReal VnReal::Add(VnReal a, VnReal b) noexcept
{
    const double sum = a.value + b.value;
    if (!IsEmpty(sum))
        return sum;
    if (IsEmpty(a.value))
        return b;
    if (IsEmpty(b.value))
        return a;
    // A quieted positive signalling NaN looks empty but is an error.
    return IsNaN(a.value) ? a : b;
}

inline VnReal VnReal::Subtract(VnReal a, VnReal b) noexcept
{
    const double difference = a.value - b.value;
    if (!IsEmpty(difference))
        return difference;
    if (IsEmpty(a.value))
        return IsNaN(b.value) ? b : VnReal(-b.value);  // negating an error NaN would make it empty
    if (IsEmpty(b.value))
        return a;
    return IsNaN(a.value) ? a : b;
}

inline bool VnReal::IsNegative(VnReal x) noexcept
{
    // The high word of -2^-1023 is 0x80080000; 0xFFF00000 with a non-zero low word is a NaN.
    const uint32_t high = HighWord(x.value);
    return (high >= 0x80080000u && high < 0xFFF00000u) || Bits(x.value) == MinusInfinityBits;
}

inline bool VnReal::IsPositive(VnReal x) noexcept
{
    const uint32_t high = HighWord(x.value);
    return high >= 0x00080000u && high < 0x7FF00000u;
}

template <bool IfLess, bool IfGreater, bool IfEqual>
inline VnLogical VnReal::Compare(VnReal a, VnReal b) noexcept
{
    const double x = Counted(a.value);
    const double y = Counted(b.value);
    if (x < y)
        return IfLess ? VnLogical::True : VnLogical::False;
    if (x > y)
        return IfGreater ? VnLogical::True : VnLogical::False;
    if (IsSpecial(x) || IsSpecial(y))
        return VnLogical::Error;
    return IfEqual ? VnLogical::True : VnLogical::False;
}

inline VnLogical VnReal::Equal(VnReal a, VnReal b) noexcept { return Compare<false, false, true>(a, b); }
inline VnLogical VnReal::NotEqual(VnReal a, VnReal b) noexcept { return Compare<true, true, false>(a, b); }
inline VnLogical VnReal::Unequal(VnReal a, VnReal b) noexcept { return NotEqual(a, b); }
inline VnLogical VnReal::Less(VnReal a, VnReal b) noexcept { return Compare<true, false, false>(a, b); }
inline VnLogical VnReal::LessOrEqual(VnReal a, VnReal b) noexcept { return Compare<true, false, true>(a, b); }
inline VnLogical VnReal::Greater(VnReal a, VnReal b) noexcept { return Compare<false, true, false>(a, b); }
inline VnLogical VnReal::GreaterOrEqual(VnReal a, VnReal b) noexcept { return Compare<false, true, true>(a, b); }
