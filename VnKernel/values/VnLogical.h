#pragma once

#include "values/VnCode32.h"

#include <cstdint>

struct VnReal;
struct VnError;

// A three-valued logical element: false 0, true 1, empty and error. In And, Or and Xor an empty
// operand is neutral.
struct VnLogical
{
    VN_CODE32_KIND_BODY(VnLogical)
    static constexpr int32_t False = 0;
    static constexpr int32_t True = 1;

    static constexpr VnLogical FromBool(bool b) noexcept { return b ? True : False; }
    // False and true are the plain codes; every other code is special.
    static constexpr bool IsPlain(int32_t code) noexcept { return code == False || code == True; }
    constexpr bool IsTrue() const noexcept { return code == True; }

    // The empty real gives empty, any other NaN or an infinity error; a finite x whose whole
    // part is 0 or 1 gives that code, any other error.
    static VnLogical FromReal(VnReal x) noexcept;
    // 0.0, 1.0, 2.0 for the error code, the empty real for empty, the error real otherwise.
    static VnReal ToReal(VnLogical a) noexcept;
    // Empty stays empty, every other code is error.
    static VnLogical FromError(VnError code) noexcept;

    static VnLogical And(VnLogical a, VnLogical b) noexcept;
    static VnLogical Or(VnLogical a, VnLogical b) noexcept;
    static VnLogical Xor(VnLogical a, VnLogical b) noexcept;
    static VnLogical XOr(VnLogical a, VnLogical b) noexcept;
    // Swaps false and true; empty and error stay.
    static VnLogical Not(VnLogical a) noexcept;

    // Max: empty yields the other, any other special code gives error. Min: a special operand
    // yields the other.
    static VnLogical Max(VnLogical a, VnLogical b) noexcept;
    static VnLogical Min(VnLogical a, VnLogical b) noexcept;
};

static_assert(sizeof(VnLogical) == 4, "a 32-bit element is a plain code");

#include "values/VnEnumeration.h"
#include "values/VnError.h"
#include "values/VnInteger.h"
#include "values/VnReal.h"

inline VnLogical VnLogical::FromReal(VnReal x) noexcept
{
    if (VnReal::IsSpecial(x.value))
        return VnReal::IsEmpty(x.value) ? Empty : Error;
    if (x.value > -1.0 && x.value < 1.0)
        return False;
    if (x.value >= 1.0 && x.value < 2.0)
        return True;
    return Error;
}

inline VnReal VnLogical::ToReal(VnLogical a) noexcept
{
    switch (a.code) {
    case False: return 0.0;
    case True: return 1.0;
    case VnCode32::Error: return 2.0;
    case VnCode32::Empty: return VnReal::Empty();
    default: return VnReal::Error();
    }
}

inline VnLogical VnLogical::FromError(VnError code) noexcept { return code.code == Empty ? Empty : Error; }

inline VnLogical VnLogical::And(VnLogical a, VnLogical b) noexcept
{
    if (IsPlain(a.code) && IsPlain(b.code))
        return a.code & b.code;
    if (a.code == Empty)
        return b;
    if (b.code == Empty)
        return a;
    return a.code == False || b.code == False ? False : Error;
}

inline VnLogical VnLogical::Or(VnLogical a, VnLogical b) noexcept
{
    if (IsPlain(a.code) && IsPlain(b.code))
        return a.code | b.code;
    if (a.code == Empty)
        return b;
    if (b.code == Empty)
        return a;
    return a.code == True || b.code == True ? True : Error;
}

inline VnLogical VnLogical::Xor(VnLogical a, VnLogical b) noexcept
{
    if (IsPlain(a.code) && IsPlain(b.code))
        return a.code ^ b.code;
    if (a.code == Empty)
        return b;
    if (b.code == Empty)
        return a;
    return Error;
}

inline VnLogical VnLogical::XOr(VnLogical a, VnLogical b) noexcept { return Xor(a, b); }

inline VnLogical VnLogical::Not(VnLogical a) noexcept { return IsPlain(a.code) ? VnLogical(a.code ^ 1) : a; }

inline VnLogical VnLogical::Max(VnLogical a, VnLogical b) noexcept
{
    if (!IsPlain(a.code))
        return a.code == Empty ? b : VnLogical(Error);
    if (!IsPlain(b.code))
        return b.code == Empty ? a : VnLogical(Error);
    return b.code > a.code ? b : a;
}

inline VnLogical VnLogical::Min(VnLogical a, VnLogical b) noexcept
{
    if (!IsPlain(a.code))
        return b;
    if (!IsPlain(b.code))
        return a;
    return b.code < a.code ? b : a;
}
