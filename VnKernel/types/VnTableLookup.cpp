#include "types/VnTableLookup.h"

#include "types/VnElementSearch.h"
#include "types/VnMixedType.h"
#include "types/VnRealElementRules.h"

#include <cmath>
#include <cstddef>

namespace Vn::Kernel {

namespace {

// The element arithmetic of interpolation: base + w × (high - low) and (1 - f) × a + f × b.
struct RealTerms
{
    using Element = VnReal;
    static VnReal Empty() { return VnReal::Empty(); }
    static VnReal Select(VnReal e) { return e; }
    static VnReal Extrapolated(VnReal base, VnReal w, VnReal low, VnReal high)
    {
        return RealSum(base, RealWeighted(w, RealDifference(high, low)));
    }
    static VnReal Interpolated(double f, VnReal a, VnReal b) { return RealSum(RealWeighted(1.0 - f, a), RealWeighted(f, b)); }
};

// Integers are computed as reals; the difference of two elements is the saturating integer
// difference.
struct IntegerTerms
{
    using Element = VnInteger;
    static VnInteger Empty() { return VnInteger(VnInteger::Empty); }
    static VnInteger Select(VnInteger e) { return e; }
    static VnInteger Extrapolated(VnInteger base, VnReal w, VnInteger low, VnInteger high)
    {
        const VnReal slope = VnInteger::ToReal(VnInteger::Subtract(high, low));
        return VnInteger::FromReal(RealSum(VnInteger::ToReal(base), RealWeighted(w, slope)));
    }
    static VnInteger Interpolated(double f, VnInteger a, VnInteger b)
    {
        return VnInteger::FromReal(RealTerms::Interpolated(f, VnInteger::ToReal(a), VnInteger::ToReal(b)));
    }
};

struct MixedTerms
{
    using Element = VnValue;
    static VnValue Empty() { return VnMixedType::EmptyValue(); }
    static VnValue Select(const VnValue& e) { return e; }
    static VnValue Extrapolated(const VnValue& base, VnReal w, const VnValue& low, const VnValue& high)
    {
        return VnValue::Add(base, VnValue::MultiplyByReal(high - low, w));
    }
    static VnValue Interpolated(double f, const VnValue& a, const VnValue& b)
    {
        return VnValue::Add(VnValue::MultiplyByReal(a, 1.0 - f), VnValue::MultiplyByReal(b, f));
    }
};

// Element round(x) of n, or empty outside.
template <class T>
T RoundedElement(const T* elements, int n, VnReal x, const T& empty)
{
    if (!VnReal::IsFinite(x.value))
        return empty;
    const double i = std::trunc(x.value + 0.5);
    if (i < 0 || i >= n)
        return empty;
    return elements[static_cast<int>(i)];
}

uint32_t AxisLength(uint32_t stride, uint32_t total)
{
    return stride ? total / stride : 0;
}

template <class T>
const T& AxisElement(const T* elements, uint32_t start, uint32_t stride, uint32_t i)
{
    return elements[start + static_cast<size_t>(stride) * i];
}

// Element round(x) of the axis, clamped to it.
template <class T>
T RoundedAxisElement(const T* elements, uint32_t start, uint32_t stride, uint32_t total, VnReal x, const T& empty)
{
    const uint32_t m = AxisLength(stride, total);
    if (!VnReal::IsFinite(x.value) || m < 1)
        return empty;
    const double i = std::trunc(x.value + 0.5);
    const uint32_t index = i <= 0 ? 0 : i >= m - 1 ? m - 1 : static_cast<uint32_t>(i);
    return AxisElement(elements, start, stride, index);
}

template <class Terms>
typename Terms::Element InterpolatedAxisValue(const typename Terms::Element* elements, uint32_t start, uint32_t stride,
                                              uint32_t total, VnReal x, int mode)
{
    const uint32_t m = AxisLength(stride, total);
    if (!VnReal::IsFinite(x.value) || m == 0)
        return Terms::Empty();
    auto at = [elements, start, stride](uint32_t i) -> const typename Terms::Element& { return AxisElement(elements, start, stride, i); };
    if (x.value < 0) {
        if (BelowRule(mode) == 1 && m >= 2)
            return Terms::Extrapolated(at(0), x, at(0), at(1));
        return Terms::Select(at(0));
    }
    const double last = m - 1;
    if (x.value > last) {
        if (AboveRule(mode) == 1 && m >= 2)
            return Terms::Extrapolated(at(m - 1), RealDifference(x, last), at(m - 2), at(m - 1));
        return Terms::Select(at(m - 1));
    }
    if (InsideRule(mode) == 1) {
        const uint32_t h = static_cast<uint32_t>(x.value);
        const double f = x.value - h;
        if (h < m - 1 && f != 0)
            return Terms::Interpolated(f, at(h), at(h + 1));
        return Terms::Select(at(h));
    }
    return Terms::Select(at(static_cast<uint32_t>(x.value + 0.5)));
}

}  // namespace

VnEnumeration TableValueAt(const VnEnumeration* elements, int n, VnReal x, int)
{
    return RoundedElement(elements, n, x, VnEnumeration());
}

VnError TableValueAt(const VnError* elements, int n, VnReal x, int)
{
    return RoundedElement(elements, n, x, VnError());
}

VnLogical TableValueAt(const VnLogical* elements, int n, VnReal x, int)
{
    return RoundedElement(elements, n, x, VnLogical());
}

QString TableValueAt(const QString* elements, int n, VnReal x, int)
{
    return RoundedElement(elements, n, x, QString());
}

VnReal TableValueAt(const VnReal* elements, int n, VnReal x, int mode)
{
    if (!VnReal::IsFinite(x.value) || n <= 0)
        return VnReal::Empty();
    if (x.value < 0) {
        switch (BelowRule(mode)) {
        case 1: return n < 2 ? elements[0] : RealTerms::Extrapolated(elements[0], x, elements[0], elements[1]);
        case 2: return elements[0];
        default: return VnReal::Empty();
        }
    }
    const double last = n - 1;
    if (x.value > last) {
        switch (AboveRule(mode)) {
        case 1:
            return n < 2 ? elements[n - 1]
                         : RealTerms::Extrapolated(elements[n - 1], RealDifference(x, last), elements[n - 2], elements[n - 1]);
        case 2: return elements[n - 1];
        default: return VnReal::Empty();
        }
    }
    const int h = static_cast<int>(x.value);
    const double f = x.value - h;
    switch (InsideRule(mode)) {
    case 1:
        if (n < 2)
            return elements[0];
        return f == 0 ? elements[h] : RealTerms::Interpolated(f, elements[h], elements[h + 1]);
    case 2: return elements[h];
    case 3: return f != 0 ? elements[h + 1] : elements[h];
    default: return f == 0 ? elements[h] : VnReal::Empty();
    }
}

VnInteger TableValueAt(const VnInteger* elements, int n, VnReal x, int mode)
{
    if (!VnReal::IsFinite(x.value) || n <= 0)
        return VnInteger::Empty;
    if (x.value < 0)
        return n >= 2 ? IntegerTerms::Extrapolated(elements[0], x, elements[0], elements[1]) : elements[0];
    const double last = n - 1;
    if (x.value > last)
        return n >= 2 ? IntegerTerms::Extrapolated(elements[n - 1], RealDifference(x, last), elements[n - 2], elements[n - 1])
                      : elements[0];
    if (InsideRule(mode) == 1) {
        const int h = static_cast<int>(x.value);
        const double f = x.value - h;
        if (n < 2)
            return elements[0];
        return f == 0 ? elements[h] : IntegerTerms::Interpolated(f, elements[h], elements[h + 1]);
    }
    return elements[static_cast<int>(x.value + 0.5)];
}

VnEnumeration AxisValueAt(const VnEnumeration* elements, uint32_t start, uint32_t stride, uint32_t total, VnReal x, int)
{
    return RoundedAxisElement(elements, start, stride, total, x, VnEnumeration());
}

VnError AxisValueAt(const VnError* elements, uint32_t start, uint32_t stride, uint32_t total, VnReal x, int)
{
    return RoundedAxisElement(elements, start, stride, total, x, VnError());
}

VnLogical AxisValueAt(const VnLogical* elements, uint32_t start, uint32_t stride, uint32_t total, VnReal x, int)
{
    return RoundedAxisElement(elements, start, stride, total, x, VnLogical());
}

QString AxisValueAt(const QString* elements, uint32_t start, uint32_t stride, uint32_t total, VnReal x, int)
{
    return RoundedAxisElement(elements, start, stride, total, x, QString());
}

VnInteger AxisValueAt(const VnInteger* elements, uint32_t start, uint32_t stride, uint32_t total, VnReal x, int mode)
{
    return InterpolatedAxisValue<IntegerTerms>(elements, start, stride, total, x, mode);
}

VnReal AxisValueAt(const VnReal* elements, uint32_t start, uint32_t stride, uint32_t total, VnReal x, int mode)
{
    return InterpolatedAxisValue<RealTerms>(elements, start, stride, total, x, mode);
}

VnValue AxisValueAt(const VnValue* elements, uint32_t start, uint32_t stride, uint32_t total, VnReal x, int mode)
{
    return InterpolatedAxisValue<MixedTerms>(elements, start, stride, total, x, mode);
}

}  // namespace Vn::Kernel
