#pragma once

#include "values/VnCode32.h"

#include <cstdint>

class QString;
struct VnReal;
struct VnLogical;
struct VnError;

// A 32-bit integer element. Ordinary values lie in ±2147483645; arithmetic saturates to the
// infinity codes and follows the special-code rules below.
struct VnInteger
{
    VN_CODE32_KIND_BODY(VnInteger)
    static constexpr int32_t PlusInfinity = VnCode32::PlusInfinity;
    static constexpr int32_t MinusInfinity = VnCode32::MinusInfinity;

    // Conversions. FromReal truncates toward zero and saturates beyond ±2147483645; the NaNs
    // map to empty (positive quiet NaN) or error.
    static VnInteger FromReal(VnReal x) noexcept;
    static VnReal ToReal(VnInteger a) noexcept;
    // 1 (#DIV/0!) and 5 (#NUM!) give +infinity, the empty code stays, any other code is error.
    static VnInteger FromError(VnError code) noexcept;

    // Saturating arithmetic. Results at or beyond ±2147483646 become the infinity of their sign.
    // Saturated: an exact 64-bit result brought into the 32-bit codes.
    static constexpr VnInteger Saturated(int64_t value) noexcept
    {
        return value <= -2147483646LL ? VnInteger(MinusInfinity)
             : value >= 2147483646LL  ? VnInteger(PlusInfinity)
                                      : VnInteger(static_cast<int32_t>(value));
    }
    static VnInteger Add(VnInteger a, VnInteger b) noexcept;
    // sum += b; returns the new sum.
    static VnInteger AddSaturating(VnInteger& sum, VnInteger b) noexcept;
    // The sum when an operand is special: -infinity with anything below +infinity is -infinity,
    // with +infinity or error it is error; +infinity with an ordinary value, +infinity or empty
    // is +infinity; empty yields the other operand; anything else is error.
    static VnInteger AddSpecial(VnInteger a, VnInteger b) noexcept;
    static VnInteger Subtract(VnInteger a, VnInteger b) noexcept;
    static VnInteger Multiply(VnInteger a, VnInteger b) noexcept;
    // Truncating quotient; a zero or empty divisor gives the infinity of the dividend's sign.
    static VnInteger Divide(VnInteger a, VnInteger b) noexcept;
    // The remainder takes the divisor's sign.
    static VnInteger Mod(VnInteger x, VnInteger y) noexcept;

    // Three-valued comparisons. An empty operand counts as 0; an error operand gives error;
    // equal infinities or errors give error.
    static VnLogical Equal(VnInteger a, VnInteger b) noexcept;
    static VnLogical NotEqual(VnInteger a, VnInteger b) noexcept;
    static VnLogical Unequal(VnInteger a, VnInteger b) noexcept;
    static VnLogical Less(VnInteger a, VnInteger b) noexcept;
    static VnLogical LessOrEqual(VnInteger a, VnInteger b) noexcept;
    static VnLogical Greater(VnInteger a, VnInteger b) noexcept;
    static VnLogical GreaterOrEqual(VnInteger a, VnInteger b) noexcept;

    // The same on the raw codes: empty is a code of its own, equal only to empty; in the four
    // orderings empty against a different code gives error.
    static VnLogical EqualExact(VnInteger a, VnInteger b) noexcept;
    static VnLogical NotEqualExact(VnInteger a, VnInteger b) noexcept;
    static VnLogical UnequalExact(VnInteger a, VnInteger b) noexcept;
    static VnLogical LessExact(VnInteger a, VnInteger b) noexcept;
    static VnLogical LessOrEqualExact(VnInteger a, VnInteger b) noexcept;
    static VnLogical GreaterExact(VnInteger a, VnInteger b) noexcept;
    static VnLogical GreaterOrEqualExact(VnInteger a, VnInteger b) noexcept;

    // Max: the larger code by signed comparison (error wins, empty loses). Min: empty is
    // neutral, error wins.
    static VnInteger Max(VnInteger a, VnInteger b) noexcept;
    static VnInteger Min(VnInteger a, VnInteger b) noexcept;
    // Error wins; empty counts as 0.
    static VnInteger MaxEmptyAsZero(VnInteger a, VnInteger b) noexcept;
    static VnInteger MinEmptyAsZero(VnInteger a, VnInteger b) noexcept;

    // Letters I V X L C D M in either case, a letter smaller than the next one subtracted;
    // error for an empty text, any other character or a total <= 0.
    static VnInteger FromRoman(const QString& text);
    // Upper-case numeral for 1..3999, "?" for any other code.
    static QString ToRoman(VnInteger x);

private:
    template <bool IfLess, bool IfGreater, bool IfEqual, bool Exact>
    static VnLogical Compare(VnInteger a, VnInteger b) noexcept;
};

static_assert(sizeof(VnInteger) == 4, "a 32-bit element is a plain code");

#include "values/VnEnumeration.h"
#include "values/VnError.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"

inline VnInteger VnInteger::FromReal(VnReal x) noexcept
{
    if (VnReal::IsSpecial(x.value)) {
        const uint64_t bits = VnReal::Bits(x.value);
        if (bits == VnReal::PlusInfinityBits)
            return PlusInfinity;
        if (bits == VnReal::MinusInfinityBits)
            return MinusInfinity;
        return VnReal::IsEmpty(x.value) ? Empty : Error;
    }
    if (x.value >= 2147483646.0)
        return PlusInfinity;
    if (x.value <= -2147483646.0)
        return MinusInfinity;
    return static_cast<int32_t>(x.value);  // truncates toward zero
}

inline VnReal VnInteger::ToReal(VnInteger a) noexcept { return VnReal::FromInteger(a); }

inline VnInteger VnInteger::FromError(VnError code) noexcept
{
    switch (code.code) {
    case VnError::DivideByZero:
    case VnError::Number: return PlusInfinity;
    case VnCode32::Empty: return Empty;
    default: return Error;
    }
}

inline VnInteger VnInteger::Add(VnInteger a, VnInteger b) noexcept
{
    if (VnCode32::IsSpecial(a.code) || VnCode32::IsSpecial(b.code))
        return AddSpecial(a, b);
    return Saturated(int64_t{a.code} + b.code);
}

inline VnInteger VnInteger::AddSaturating(VnInteger& sum, VnInteger b) noexcept
{
    sum = Add(sum, b);
    return sum;
}

inline VnInteger VnInteger::AddSpecial(VnInteger a, VnInteger b) noexcept
{
    if (a.code == MinusInfinity || b.code == MinusInfinity) {
        const int32_t other = a.code == MinusInfinity ? b.code : a.code;
        return other == PlusInfinity || other == Error ? Error : MinusInfinity;
    }
    if (a.code == PlusInfinity || b.code == PlusInfinity) {
        const int32_t other = a.code == PlusInfinity ? b.code : a.code;
        if (VnCode32::IsNormal(other) || other == PlusInfinity || other == Empty)
            return PlusInfinity;
        return Error;
    }
    if (a.code == Empty)
        return b;
    if (b.code == Empty)
        return a;
    if (VnCode32::IsNormal(a.code) && VnCode32::IsNormal(b.code))
        return Saturated(int64_t{a.code} + b.code);
    return Error;
}

inline VnInteger VnInteger::Subtract(VnInteger a, VnInteger b) noexcept
{
    if (VnCode32::IsNormal(a.code) && VnCode32::IsNormal(b.code))
        return Saturated(int64_t{a.code} - b.code);
    if (VnCode32::IsInfinity(a.code)) {
        if (VnCode32::IsInfinity(b.code))
            return a.code == b.code ? VnInteger(Error) : a;
        return VnCode32::IsNormal(b.code) || b.code == Empty ? a : VnInteger(Error);
    }
    if (a.code == Empty)  // -b; negation swaps the infinities
        return b.code == Empty || VnCode32::IsError(b.code) ? b : VnInteger(-b.code);
    if (b.code == Empty)
        return a;
    return Error;
}

inline VnInteger VnInteger::Multiply(VnInteger a, VnInteger b) noexcept
{
    if (VnCode32::IsNormal(a.code) && VnCode32::IsNormal(b.code))
        return Saturated(int64_t{a.code} * b.code);
    // Equal infinities give +infinity: the product of two negative infinities is positive.
    if (VnCode32::IsInfinity(a.code) && a.code == b.code)
        return PlusInfinity;
    return a.code == Empty || b.code == Empty ? Empty : Error;
}

inline VnInteger VnInteger::Divide(VnInteger a, VnInteger b) noexcept
{
    const bool special = VnCode32::IsSpecial(a.code) || VnCode32::IsSpecial(b.code);
    if (special && (a.code == Empty || VnCode32::IsError(a.code)))
        return a;
    if (b.code == 0 || b.code == Empty)
        return a.code > 0 ? PlusInfinity : a.code < 0 ? MinusInfinity : Error;
    if (!special)
        return a.code / b.code;  // truncates toward zero
    if (VnCode32::IsError(b.code))
        return Error;
    if (VnCode32::IsInfinity(b.code))
        return VnCode32::IsInfinity(a.code) ? Error : 0;
    // An infinite dividend over a finite nonzero divisor.
    return (a.code > 0) == (b.code > 0) ? PlusInfinity : MinusInfinity;
}

template <bool IfLess, bool IfGreater, bool IfEqual, bool Exact>
inline VnLogical VnInteger::Compare(VnInteger a, VnInteger b) noexcept
{
    int32_t x = a.code;
    int32_t y = b.code;
    if (!Exact) {
        if (x == Empty)
            x = 0;
        if (y == Empty)
            y = 0;
    }
    if (x == y)
        return VnCode32::IsSpecial(x) && x != Empty ? VnLogical::Error
                                                    : (IfEqual ? VnLogical::True : VnLogical::False);
    if (VnCode32::IsError(x) || VnCode32::IsError(y))
        return VnLogical::Error;
    // Orderings only: an empty code has no place among the others.
    if (Exact && IfLess != IfGreater && (x == Empty || y == Empty))
        return VnLogical::Error;
    return (x < y ? IfLess : IfGreater) ? VnLogical::True : VnLogical::False;
}

inline VnLogical VnInteger::Equal(VnInteger a, VnInteger b) noexcept { return Compare<false, false, true, false>(a, b); }
inline VnLogical VnInteger::NotEqual(VnInteger a, VnInteger b) noexcept { return Compare<true, true, false, false>(a, b); }
inline VnLogical VnInteger::Unequal(VnInteger a, VnInteger b) noexcept { return NotEqual(a, b); }
inline VnLogical VnInteger::Less(VnInteger a, VnInteger b) noexcept { return Compare<true, false, false, false>(a, b); }
inline VnLogical VnInteger::LessOrEqual(VnInteger a, VnInteger b) noexcept { return Compare<true, false, true, false>(a, b); }
inline VnLogical VnInteger::Greater(VnInteger a, VnInteger b) noexcept { return Compare<false, true, false, false>(a, b); }
inline VnLogical VnInteger::GreaterOrEqual(VnInteger a, VnInteger b) noexcept { return Compare<false, true, true, false>(a, b); }

inline VnLogical VnInteger::EqualExact(VnInteger a, VnInteger b) noexcept { return Compare<false, false, true, true>(a, b); }
inline VnLogical VnInteger::NotEqualExact(VnInteger a, VnInteger b) noexcept { return Compare<true, true, false, true>(a, b); }
inline VnLogical VnInteger::UnequalExact(VnInteger a, VnInteger b) noexcept { return NotEqualExact(a, b); }
inline VnLogical VnInteger::LessExact(VnInteger a, VnInteger b) noexcept { return Compare<true, false, false, true>(a, b); }
inline VnLogical VnInteger::LessOrEqualExact(VnInteger a, VnInteger b) noexcept { return Compare<true, false, true, true>(a, b); }
inline VnLogical VnInteger::GreaterExact(VnInteger a, VnInteger b) noexcept { return Compare<false, true, false, true>(a, b); }
inline VnLogical VnInteger::GreaterOrEqualExact(VnInteger a, VnInteger b) noexcept { return Compare<false, true, true, true>(a, b); }

inline VnInteger VnInteger::Max(VnInteger a, VnInteger b) noexcept { return a.code >= b.code ? a : b; }

inline VnInteger VnInteger::Min(VnInteger a, VnInteger b) noexcept
{
    if (b.code < a.code)
        return b.code == Empty || a.code == Error ? a : b;
    return a.code == Empty || b.code == Error ? b : a;
}

inline VnInteger VnInteger::MaxEmptyAsZero(VnInteger a, VnInteger b) noexcept
{
    if (a.code == Error || b.code == Error)
        return Error;
    const int32_t x = a.code == Empty ? 0 : a.code;
    const int32_t y = b.code == Empty ? 0 : b.code;
    return x >= y ? x : y;
}

inline VnInteger VnInteger::MinEmptyAsZero(VnInteger a, VnInteger b) noexcept
{
    if (a.code == Error || b.code == Error)
        return Error;
    const int32_t x = a.code == Empty ? 0 : a.code;
    const int32_t y = b.code == Empty ? 0 : b.code;
    return x <= y ? x : y;
}
