#pragma once

#include <cstdint>

// The special codes shared by the 32-bit value kinds (integer, logical, enumeration, error).
// Ordinary codes lie in -2147483645..2147483645; the special codes run 0x7FFFFFFE..0x80000002
// with wrap-around; 0x80000000 lies outside the normal range and reads as an error.
namespace VnCode32 {

constexpr int32_t PlusInfinity = 0x7FFFFFFE;
constexpr int32_t Error = 0x7FFFFFFF;
constexpr int32_t Invalid = INT32_MIN;            // 0x80000000
constexpr int32_t Empty = INT32_MIN + 1;          // 0x80000001
constexpr int32_t MinusInfinity = INT32_MIN + 2;  // 0x80000002
constexpr int32_t MaxNormal = 2147483645;
constexpr int32_t MinNormal = -2147483645;

constexpr bool IsSpecial(int32_t code) noexcept { return code > MaxNormal || code < MinNormal; }
constexpr bool IsNormal(int32_t code) noexcept { return !IsSpecial(code); }
constexpr bool IsEmpty(int32_t code) noexcept { return code == Empty; }
constexpr bool IsError(int32_t code) noexcept { return code == Error || code == Invalid; }
constexpr bool IsInfinity(int32_t code) noexcept { return code == PlusInfinity || code == MinusInfinity; }

// The larger (smaller) of two codes where an error operand gives the error code and an empty
// one yields the other; a on a tie.
constexpr int32_t MaxEmptyNeutral(int32_t a, int32_t b) noexcept
{
    return IsError(a) || IsError(b) ? Error : a == Empty ? b : b == Empty ? a : b > a ? b : a;
}
constexpr int32_t MinEmptyNeutral(int32_t a, int32_t b) noexcept
{
    return IsError(a) || IsError(b) ? Error : a == Empty ? b : b == Empty ? a : b < a ? b : a;
}

}  // namespace VnCode32

// Defines a 32-bit value kind: a distinct type (so overloads tell the kinds apart) that holds one
// code and converts to and from int32_t.
#define VN_CODE32_KIND_BODY(Kind)                                                         \
    int32_t code;                                                                         \
    constexpr Kind() noexcept : code(VnCode32::Empty) {}                                  \
    constexpr Kind(int32_t c) noexcept : code(c) {}                                       \
    constexpr operator int32_t() const noexcept { return code; }                          \
    static constexpr int32_t Empty = VnCode32::Empty;                                     \
    static constexpr int32_t Error = VnCode32::Error;                                     \
    constexpr bool IsEmpty() const noexcept { return code == VnCode32::Empty; }           \
    constexpr bool IsError() const noexcept { return VnCode32::IsError(code); }           \
    constexpr bool IsSpecial() const noexcept { return VnCode32::IsSpecial(code); }
