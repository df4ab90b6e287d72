#pragma once

#include "values/VnCode32.h"

#include <cstdint>

struct VnReal;
struct VnError;

// A list element: the member's ordinal, or one of the special codes.
struct VnEnumeration
{
    VN_CODE32_KIND_BODY(VnEnumeration)

    // As VnInteger::FromReal.
    static VnEnumeration FromReal(VnReal x) noexcept;
    // Empty stays empty, every other code is error.
    static VnEnumeration FromError(VnError code) noexcept;

    // Empty yields the other operand, an error operand gives error, else the larger (smaller).
    static VnEnumeration Max(VnEnumeration a, VnEnumeration b) noexcept;
    static VnEnumeration Min(VnEnumeration a, VnEnumeration b) noexcept;
};

static_assert(sizeof(VnEnumeration) == 4, "a 32-bit element is a plain code");

#include "values/VnError.h"
#include "values/VnInteger.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"

inline VnEnumeration VnEnumeration::FromReal(VnReal x) noexcept { return VnInteger::FromReal(x).code; }

inline VnEnumeration VnEnumeration::FromError(VnError code) noexcept { return code.code == Empty ? Empty : Error; }

inline VnEnumeration VnEnumeration::Max(VnEnumeration a, VnEnumeration b) noexcept
{
    return VnCode32::MaxEmptyNeutral(a.code, b.code);
}

inline VnEnumeration VnEnumeration::Min(VnEnumeration a, VnEnumeration b) noexcept
{
    return VnCode32::MinEmptyNeutral(a.code, b.code);
}
