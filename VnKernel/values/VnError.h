#pragma once

#include "values/VnCode32.h"

#include <cstdint>

class QString;
struct VnReal;
struct VnInteger;
struct VnLogical;
struct VnEnumeration;

struct VnError
{
    VN_CODE32_KIND_BODY(VnError)
    // The error literals, shown as "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!",
    // "#N/A", "#UNIT!" and "#DIM!".
    enum Code : int32_t { Null = 0, DivideByZero = 1, Value = 2, Reference = 3, Name = 4, Number = 5,
                          NotAvailable = 6, Unit = 7, Dimension = 8 };
    static constexpr int32_t CodeCount = 9;

    // NaNs and infinities give empty for the empty real, else error; a finite x whose whole part
    // is a code 0..8 gives that code, any other error.
    static VnError FromReal(VnReal x) noexcept;
    // 1 (#DIV/0!) and 5 (#NUM!) give +infinity, empty the empty real, any other code the error.
    static VnReal ToReal(VnError code) noexcept;
    static VnInteger ToInteger(VnError code) noexcept;
    // Empty stays empty, every other code is error.
    static VnLogical ToLogical(VnError code) noexcept;
    static VnEnumeration ToOrdinal(VnError code) noexcept;

    // Empty yields the other operand, an error operand gives error, else the larger (smaller).
    static VnError Max(VnError a, VnError b) noexcept;
    static VnError Min(VnError a, VnError b) noexcept;

    // The literal of a code; the error codes show as "#N/A", empty as "", other codes as "?".
    static QString Text(VnError code);
    // The code of a literal (surrounding blanks ignored); a blank text gives empty, any other
    // text error.
    static VnError FromText(const QString& text);
};

static_assert(sizeof(VnError) == 4, "a 32-bit element is a plain code");

#include "values/VnEnumeration.h"
#include "values/VnInteger.h"
#include "values/VnLogical.h"
#include "values/VnReal.h"

inline VnError VnError::FromReal(VnReal x) noexcept
{
    if (VnReal::IsSpecial(x.value))
        return VnReal::IsEmpty(x.value) ? Empty : Error;
    if (x.value > -1.0 && x.value < CodeCount)
        return static_cast<int32_t>(x.value);  // truncates toward zero
    return Error;
}

inline VnReal VnError::ToReal(VnError code) noexcept { return VnReal::FromError(code); }
inline VnInteger VnError::ToInteger(VnError code) noexcept { return VnInteger::FromError(code); }
inline VnLogical VnError::ToLogical(VnError code) noexcept { return VnLogical::FromError(code); }
inline VnEnumeration VnError::ToOrdinal(VnError code) noexcept { return VnEnumeration::FromError(code); }

inline VnError VnError::Max(VnError a, VnError b) noexcept
{
    return VnCode32::MaxEmptyNeutral(a.code, b.code);
}

inline VnError VnError::Min(VnError a, VnError b) noexcept
{
    return VnCode32::MinEmptyNeutral(a.code, b.code);
}
