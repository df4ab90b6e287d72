#include "values/VnReal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

VnLogical VnReal::ApproxEqual(VnReal a, VnReal b, double factor) noexcept
{
    const double x = Counted(a.value);
    const double y = Counted(b.value);
    if (IsNaN(x) || IsNaN(y))
        return VnLogical::Error;
    const double tolerance = std::max(std::fabs(factor * y), 1e-6) + std::max(std::fabs(factor * x), 1e-6);
    return VnLogical::FromBool(std::max(x, y) - std::min(x, y) <= tolerance);
}

bool VnReal::TotalLess(VnReal a, VnReal b) noexcept
{
    if (a.value < b.value)
        return true;
    if (a.value >= b.value)
        return false;
    // Unordered: empty below every number, error above every number.
    if (!IsEmpty(a.value) && !IsError(b.value))
        return false;
    const auto kind = [](double d) { return IsEmpty(d) ? 0 : IsError(d) ? 2 : 1; };
    return kind(a.value) != kind(b.value);
}

namespace {

// The error real that Max and Min hand out by reference.
constexpr VnReal kErrorReal = VnReal::Error();

}  // namespace

const VnReal& VnReal::Max(const VnReal& a, const VnReal& b) noexcept
{
    if (a.value >= b.value)
        return a;
    if (a.value <= b.value)
        return b;
    if (IsEmpty(a.value))
        return b;
    if (IsEmpty(b.value))
        return a;
    return kErrorReal;
}

const VnReal& VnReal::Min(const VnReal& a, const VnReal& b) noexcept
{
    if (a.value >= b.value)
        return b;
    if (a.value <= b.value)
        return a;
    if (IsEmpty(a.value))
        return b;
    if (IsEmpty(b.value))
        return a;
    return kErrorReal;
}

namespace Vn::Kernel {

double VnRoundToMultiple(double x, double step) noexcept
{
    if (step == 0.0)
        return x;
    const double q = x / step;
    return q >= 0.0 ? step * std::floor(q + 0.5) : step * std::ceil(q - 0.5);
}

double VnFractionalPart(double x) noexcept
{
    // The empty rule of the subtraction: an empty x keeps its class (-floor(x) of an empty x
    // would be the negated NaN, an error).
    return VnReal::Subtract(x, std::floor(x));
}

void ApproximateFraction(double x, int32_t maxDenominator, int32_t& numerator, int32_t& denominator) noexcept
{
    numerator = 1;
    denominator = 0;
    if (!(x >= -2147483648.0 && x <= 2147483647.0))
        return;
    // Convergents h/k of the continued fraction, from h(-1)/k(-1) = 1/0 and h(-2)/k(-2) = 0/1.
    int64_t h = 1, k = 0, hPrevious = 0, kPrevious = 1;
    double rest = x;
    for (;;) {
        const double whole = std::floor(rest);
        if (!(whole >= -2147483648.0 && whole <= 2147483647.0))
            return;
        const int64_t term = static_cast<int64_t>(whole);
        const int64_t hNext = term * h + hPrevious;
        const int64_t kNext = term * k + kPrevious;
        if (kNext > maxDenominator || kNext > INT32_MAX || hNext > INT32_MAX || hNext < INT32_MIN)
            return;
        hPrevious = h;
        kPrevious = k;
        h = hNext;
        k = kNext;
        numerator = static_cast<int32_t>(h);
        denominator = static_cast<int32_t>(k);
        const double fraction = rest - whole;
        if (fraction == 0.0 || static_cast<double>(h) / static_cast<double>(k) == x)
            return;
        rest = 1.0 / fraction;
    }
}

int DecimalsOf(double x, int minDecimals, int significant) noexcept
{
    if (VnReal::IsSpecial(x))
        return 0;
    significant = std::clamp(significant, 1, 17);
    // d.ddd…e±xx: the digits and the decimal exponent, as the C runtime writes them.
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", significant - 1, std::fabs(x));
    int digits = 0;
    int lastNonZero = -1;
    const char* p = text;
    for (; *p != '\0' && *p != 'e' && *p != 'E'; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (*p != '0')
                lastNonZero = digits;
            ++digits;
        }
    }
    const long exponent = *p != '\0' ? std::strtol(p + 1, nullptr, 10) : 0;
    const long decimals = lastNonZero < 0 ? 0 : std::max(0L, lastNonZero - exponent);
    return static_cast<int>(std::max<long>(decimals, minDecimals));
}

}  // namespace Vn::Kernel
