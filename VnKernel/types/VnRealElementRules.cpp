#include "types/VnRealElementRules.h"

VnReal operator-(VnReal x, VnInteger n) noexcept
{
    return Vn::Kernel::RealDifference(x, VnInteger::ToReal(n));
}

VnReal operator+(VnInteger n, VnReal y) noexcept
{
    return Vn::Kernel::RealSum(y, VnInteger::ToReal(n));
}

VnReal operator/(VnReal x, VnReal y) noexcept
{
    if (VnReal::IsNaN(x.value))
        return x;
    if (VnReal::IsError(y.value))
        return y;
    const double divisor = y.IsEmpty() ? 0.0 : y.value;
    const double quotient = x.value / divisor;
    // The NaN of an invalid operation (0 / 0, infinity / infinity) is the error real whatever
    // sign the processor gives it.
    return VnReal::IsNaN(quotient) ? VnReal::Error() : VnReal(quotient);
}

namespace Vn::Kernel {

bool RealLess(VnReal a, VnReal b) noexcept
{
    if (a.IsEmpty())
        return !b.IsEmpty();
    return a.value < b.value;
}

bool RealEqual(VnReal a, VnReal b) noexcept
{
    if (a.value == b.value)
        return true;
    const uint64_t quietNaN = 0x7FF8000000000000ull;
    return (VnReal::Bits(a.value) & quietNaN) == quietNaN && (VnReal::Bits(b.value) & quietNaN) == quietNaN
        && (VnReal::Bits(a.value) >> 48) == (VnReal::Bits(b.value) >> 48);
}

VnReal RealDifference(VnReal a, VnReal b) noexcept
{
    const double difference = a.value - b.value;
    // Invalid operations (+infinity - +infinity) give the error real whatever sign the
    // processor gives their NaN.
    if (VnReal::IsNaN(difference) && !VnReal::IsNaN(a.value) && !VnReal::IsNaN(b.value))
        return VnReal::Error();
    return VnReal::Subtract(a, b);
}

VnReal RealWeighted(VnReal w, VnReal a) noexcept
{
    if (w.IsEmpty() || a.IsEmpty())
        return VnReal::Empty();
    const double product = w.value * a.value;
    if (VnReal::IsNaN(product) && !VnReal::IsNaN(w.value) && !VnReal::IsNaN(a.value))
        return VnReal::Error();  // 0 × infinity
    return product;
}

VnReal RealSum(VnReal a, VnReal b) noexcept
{
    const double sum = a.value + b.value;
    if (VnReal::IsNaN(sum) && !VnReal::IsNaN(a.value) && !VnReal::IsNaN(b.value))
        return VnReal::Error();  // +infinity + -infinity
    return VnReal::Add(a, b);
}

}  // namespace Vn::Kernel
