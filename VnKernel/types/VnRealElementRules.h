#pragma once

#include "values/VnInteger.h"
#include "values/VnReal.h"

// Real element rules of interpolation and position lookups. Like the cross-kind operators of
// sums, these live apart from the kinds' headers: visible everywhere, they would make plain
// arithmetic on a kind's number (a real divided by a double) ambiguous.

// x - n with the difference rule of reals (an empty operand is neutral).
VnReal operator-(VnReal x, VnInteger n) noexcept;
// n + y with the sum rule of reals: whichever operand is not empty; an error operand gives the
// error real.
VnReal operator+(VnInteger n, VnReal y) noexcept;
// x / y: an empty divisor counts as 0 unless x is a NaN; x / 0 is the infinity of x's sign,
// 0 / 0 the error real, a NaN dividend passes through.
VnReal operator/(VnReal x, VnReal y) noexcept;

namespace Vn::Kernel {

// a < b in searches: the empty real lies below every other element; any other comparison
// with a NaN is false.
bool RealLess(VnReal a, VnReal b) noexcept;
// IEEE-equal, or two quiet NaNs of one class (both empty or both error).
bool RealEqual(VnReal a, VnReal b) noexcept;
// a - b with an empty operand neutral (empty - b = -b); +infinity - +infinity is the error.
VnReal RealDifference(VnReal a, VnReal b) noexcept;
// w × a: empty when either factor is empty.
VnReal RealWeighted(VnReal w, VnReal a) noexcept;
// a + b with an empty operand neutral.
VnReal RealSum(VnReal a, VnReal b) noexcept;

}  // namespace Vn::Kernel
