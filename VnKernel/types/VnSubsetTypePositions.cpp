#include "types/VnSubsetType.h"

#include "types/VnSubsetMembers.h"

#include "base/VnException.h"
#include "types/VnMixedType.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"
#include "values/VnValueReading.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

using Vn::Kernel::EmptyOf;
using Vn::Kernel::InMembers;
using Vn::Kernel::MemberOrEmpty;
using Vn::Kernel::NewScalar;
using Vn::Kernel::Reading;

template <class T>
constexpr bool IsCode32 = std::is_same_v<T, VnEnumeration> || std::is_same_v<T, VnError>
                          || std::is_same_v<T, VnInteger> || std::is_same_v<T, VnLogical>;

// The operations that take a member position on trust are refused outside the members: they
// must never read past the member vector.
template <class T>
const T& CheckedMember(const VnSubsetType<T>& subset, int position, const char* method)
{
    if (!InMembers(subset, position))
        throw VnSystemException(
            __LINE__, "VnKernel/VnSubsetType",
            VnSystemException::ClassMethodText(subset, method,
                                               QStringLiteral("position %1 is outside the members").arg(position)));
    return subset.Members()[position];
}

// The members that searches cover: a closing boundary is no element of its own.
template <class T>
int SearchedCount(const VnSubsetType<T>& subset)
{
    return subset.MemberCount() - (subset.TypeMode() & 1);
}

// Search order: signed codes, texts by QString, reals by number with a NaN probe whose sign
// bit is clear below every member that is a number.
template <class P>
bool ProbeBelow(const P& probe, const P& member)
{
    if constexpr (std::is_same_v<P, VnReal>) {
        constexpr int32_t emptyHigh = 0x7FF80000;
        if (static_cast<int32_t>(VnReal::HighWord(probe.value)) >= emptyHigh)
            return static_cast<int32_t>(VnReal::HighWord(member.value)) < emptyHigh;
        return probe.value < member.value;
    } else if constexpr (std::is_same_v<P, QString>) {
        return probe < member;
    } else {
        return probe.code < member.code;
    }
}

// The position of the greatest of the first count elements not above the probe, -1 for none.
template <class P, class At>
int LowerSearch(const At& at, int count, const P& probe)
{
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (ProbeBelow(probe, at(mid)))
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return hi;
}

template <class P, class At>
int ExactSearch(const At& at, int count, const P& probe)
{
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const P& member = at(mid);
        if (ProbeBelow(probe, member))
            hi = mid - 1;
        else if (VnSubsetType<P>::MemberEqual(probe, member))
            return mid;
        else
            lo = mid + 1;
    }
    return -1;
}

// a - b in reals; codes subtract saturating first.
template <class P>
VnReal Difference(const P& a, const P& b)
{
    if constexpr (std::is_same_v<P, VnReal>)
        return VnReal::Subtract(a, b);
    else
        return VnReal::FromInteger(VnInteger::Subtract(VnInteger(a.code), VnInteger(b.code)));
}

// k plus the quotient; an empty divisor counts as 0 and a sum that is no number is k.
double Fractional(int k, VnReal numerator, VnReal divisor)
{
    const double d = divisor.IsEmpty() ? 0.0 : divisor.value;
    const double sum = k + numerator.value / d;
    return std::isnan(sum) ? double(k) : sum;
}

// The real position of v among the first n elements under a position mode word.
template <class P, class At>
VnReal RealPosition(const At& at, int n, const P& v, int mode)
{
    if (n <= 0)
        return VnReal::Empty();
    const int inner = mode & 7;
    const int below = (mode >> 4) & 3;
    const int above = (mode >> 6) & 3;
    const int k = LowerSearch(at, n, v);
    if constexpr (std::is_same_v<P, QString>) {
        // Texts are never interpolated.
        if (k < 0) {
            if (below == 1 || below == 2)
                return 0.0;
            return below == 0 && inner == 3 ? VnReal(0.0) : VnReal::Empty();
        }
        if (at(k) == v)
            return double(k);
        if (k < n - 1) {
            if (inner == 1 || inner == 2)
                return double(k);
            return inner == 3 ? VnReal(k + 1.0) : VnReal::Empty();
        }
        return above == 1 || above == 2 ? VnReal(double(k)) : VnReal::Empty();
    } else {
        if (k < 0) {
            switch (below) {
            case 1: return n > 1 ? Fractional(0, Difference(v, at(0)), Difference(at(1), at(0))) : 0.0;
            case 2: return 0.0;
            case 3: return VnReal::Empty();
            default: return inner == 3 ? VnReal(0.0) : VnReal::Empty();
            }
        }
        if (VnSubsetType<P>::MemberEqual(v, at(k)))
            return double(k);
        if (k < n - 1) {
            switch (inner) {
            case 1: return Fractional(k, Difference(v, at(k)), Difference(at(k + 1), at(k)));
            case 2: return double(k);
            case 3: return k + 1.0;
            default: return VnReal::Empty();
            }
        }
        switch (above) {
        case 1: return n > 1 ? Fractional(k, Difference(v, at(k)), Difference(at(k), at(k - 1))) : double(k);
        case 2: return double(k);
        case 3: return VnReal::Empty();
        default: return inner == 2 ? VnReal(double(k)) : VnReal::Empty();
        }
    }
}

// Element readings of the numeric kinds in reals, and back.
template <class T>
VnReal ElementToReal(const T& element)
{
    if constexpr (std::is_same_v<T, VnReal>)
        return element;
    else if constexpr (std::is_same_v<T, VnLogical>)
        return VnLogical::ToReal(element);
    else if constexpr (std::is_same_v<T, VnError>)
        return element.IsEmpty() ? VnReal::Empty() : VnReal::Error();
    else
        return VnReal::FromInteger(element.code);
}

template <class T>
T RealToElement(VnReal x)
{
    if constexpr (std::is_same_v<T, VnReal>)
        return x;
    else if constexpr (std::is_same_v<T, VnLogical>)
        return VnLogical::FromReal(x);
    else if constexpr (std::is_same_v<T, VnError>)
        return VnError::FromReal(x);
    else
        return T(VnInteger::FromReal(x).code);
}

// The probe of kind T read from an element or a value; null reads as the empty value.
template <class T>
T ReadElement(const VnValue::RElement& element)
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        return element.ToEnumeration();
    else if constexpr (std::is_same_v<T, VnError>)
        return element.ToError();
    else if constexpr (std::is_same_v<T, VnInteger>)
        return element.ToInteger();
    else if constexpr (std::is_same_v<T, VnLogical>)
        return element.ToLogical();
    else if constexpr (std::is_same_v<T, VnReal>)
        return element.ToReal();
    else
        return element.Text();
}

template <class T>
auto MemberReader(const VnSubsetType<T>& subset)
{
    return [&subset](int i) -> const T& { return subset.Members()[i]; };
}

template <class T>
int MemberOrdinal(const VnSubsetType<T>& subset, const T& probe)
{
    return ExactSearch(MemberReader(subset), SearchedCount(subset), probe);
}

template <class T>
int MemberLowerBound(const VnSubsetType<T>& subset, const T& probe)
{
    return LowerSearch(MemberReader(subset), SearchedCount(subset), probe);
}

template <class T>
VnReal MemberRealPosition(const VnSubsetType<T>& subset, const T& probe, int mode, int count)
{
    // Never more than there are members.
    return RealPosition(MemberReader(subset), std::min(count, subset.MemberCount()), probe, mode);
}

}  // namespace

// ---- Values at member positions

template <class T>
void VnSubsetType<T>::ValueAt(int position, VnValue::RValue& value) const
{
    if constexpr (!std::is_same_v<T, VnValue>)
        value.Set(CheckedMember(*this, position, "ValueAt"));
}

template <class T>
void VnSubsetType<T>::ValueAt(int position, VnValue& value) const
{
    const T& member = CheckedMember(*this, position, "ValueAt");
    if constexpr (std::is_same_v<T, VnValue>) {
        value = member;
    } else if (!value) {
        value = NewScalar<T>(this, member);
    } else {
        VnValue::Detach(value);
        value->Set(member);
    }
}

template <class T>
void VnSubsetType<T>::ValueAt(int position, VnError& value) const
{
    if constexpr (std::is_same_v<T, VnError>)
        value = MemberOrEmpty(*this, position);
    else
        VnType::ValueAt(position, value);
}

template <class T>
void VnSubsetType<T>::ValueAt(int position, QString& value) const
{
    if constexpr (std::is_same_v<T, QString>)
        value = MemberOrEmpty(*this, position);
    else
        VnType::ValueAt(position, value);
}

template <class T>
void VnSubsetType<T>::ValueAt(int position, VnEnumeration& value) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        value = MemberOrEmpty(*this, position);
    else
        VnType::ValueAt(position, value);
}

template <class T>
void VnSubsetType<T>::ValueAt(int position, VnLogical& value) const
{
    if constexpr (std::is_same_v<T, VnLogical>)
        value = MemberOrEmpty(*this, position);
    else
        VnType::ValueAt(position, value);
}

template <class T>
void VnSubsetType<T>::ValueAt(int position, VnInteger& value) const
{
    if constexpr (std::is_same_v<T, VnInteger>)
        value = MemberOrEmpty(*this, position);
    else
        VnType::ValueAt(position, value);
}

template <class T>
void VnSubsetType<T>::ValueAt(int position, VnReal& value) const
{
    if constexpr (std::is_same_v<T, VnReal>)
        value = MemberOrEmpty(*this, position);
    else
        VnType::ValueAt(position, value);
}

// ---- Values at real element positions

template <class T>
VnValue VnSubsetType<T>::ValueAt(double position, int mode) const
{
    constexpr bool numeric = !std::is_same_v<T, QString> && !std::is_same_v<T, VnValue>;
    const int n = Cardinality();
    const auto element = [this](int i) -> VnValue {
        if constexpr (std::is_same_v<T, VnValue>)
            return mMembers[i];
        else
            return NewScalar<T>(this, mMembers[i]);
    };
    const auto none = [this]() -> VnValue {
        if constexpr (std::is_same_v<T, VnValue>)
            return VnValue();
        else
            return NewScalar<T>(this, EmptyOf<T>());
    };
    const auto computed = [this](VnReal x) -> VnValue {
        if constexpr (numeric)
            return NewScalar<T>(this, RealToElement<T>(x));
        else
            return VnValue();
    };
    const auto real = [this](int i) -> VnReal {
        if constexpr (numeric)
            return ElementToReal(mMembers[i]);
        else
            return VnReal::Empty();
    };
    // Without elements there is nothing to clamp to or extrapolate from.
    if (n <= 0)
        return none();

    const int inner = mode & 7;
    const int below = (mode >> 4) & 3;
    const int above = (mode >> 6) & 3;
    const double c = std::trunc(position);
    const double f = position - c;
    if (c >= 0 && c < n) {
        const int i = static_cast<int>(c);
        const bool hasNext = i + 1 < n;
        if (f == 0)
            return element(i);
        switch (inner) {
        case 1:
            if (hasNext) {
                if constexpr (numeric)
                    return computed(
                        VnReal::Add(VnReal::Weighted(real(i), 1 - f), VnReal::Weighted(real(i + 1), f)));
                else
                    return element(f < 0.5 ? i : i + 1);
            }
            break;
        case 2: return element(i);
        case 3:
            if (hasNext)
                return element(i + 1);
            break;
        default: return none();
        }
    }
    // Outside; a position that is no number lies above the range.
    if (position < 0) {
        if (below == 1 && numeric && n >= 2)
            return computed(VnReal::Add(VnReal::Weighted(real(0), 1 - c), VnReal::Weighted(real(1), c)));
        if (below == 1 || below == 2)
            return element(0);
        return none();
    }
    if (above == 1 && numeric && n >= 2) {
        const double t = position - (n - 1);
        return computed(
            VnReal::Subtract(VnReal::Weighted(real(n - 1), t + 1), VnReal::Weighted(real(n - 2), t)));
    }
    if (above == 1 || above == 2)
        return element(n - 1);
    return none();
}

// ---- Steps

template <class T>
void VnSubsetType<T>::StepAt(int, VnEnumeration&) const
{
}

template <class T>
void VnSubsetType<T>::StepAt(int position, VnInteger& step) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>) {
        step = 1;
    } else if constexpr (std::is_same_v<T, VnInteger>) {
        if (position < 0)
            CheckedMember(*this, position, "StepAt");
        step = position + 1 < mMembers.size() ? VnInteger::Subtract(mMembers[position + 1], mMembers[position])
                                              : VnInteger(VnInteger::Empty);
    }
}

template <class T>
void VnSubsetType<T>::StepAt(int position, VnReal& step) const
{
    if constexpr (std::is_same_v<T, VnReal>) {
        if (position < 0)
            CheckedMember(*this, position, "StepAt");
        step = position + 1 < mMembers.size() ? VnReal::Subtract(mMembers[position + 1], mMembers[position])
                                              : VnReal::Empty();
    }
}

template <class T>
void VnSubsetType<T>::StepAt(int position, VnValue::RValue& step) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>) {
        step.Set(1);
    } else if constexpr (std::is_same_v<T, VnInteger>) {
        if (position < 0)
            CheckedMember(*this, position, "StepAt");
        if (position + 1 < mMembers.size())
            step.Set(VnInteger::Subtract(mMembers[position + 1], mMembers[position]));
        else if (position + 1 == mMembers.size())
            step.Set(1);
        else
            step.Set(VnInteger(VnInteger::Empty));
    } else if constexpr (std::is_same_v<T, VnReal>) {
        VnReal difference;
        StepAt(position, difference);
        step.Set(difference);
    } else if constexpr (std::is_same_v<T, VnLogical>) {
        step.Set(VnLogical(VnLogical::Empty));
    } else if constexpr (std::is_same_v<T, QString>) {
        step.Set(QString());
    }
}

template <class T>
void VnSubsetType<T>::StepAt(int position, VnValue& step) const
{
    if (!step || std::is_same_v<T, VnError>)
        return;
    VnValue::Detach(step);
    if constexpr (std::is_same_v<T, VnEnumeration>) {
        step->Set(VnInteger(1));
    } else if constexpr (std::is_same_v<T, VnInteger>) {
        VnInteger difference;
        StepAt(position, difference);
        step->Set(difference);
    } else if constexpr (std::is_same_v<T, VnReal>) {
        VnReal difference;
        StepAt(position, difference);
        step->Set(difference);
    } else if constexpr (std::is_same_v<T, VnLogical>) {
        step->Set(VnLogical(VnLogical::Empty));
    } else if constexpr (std::is_same_v<T, QString>) {
        step->Set(QString());
    } else if constexpr (std::is_same_v<T, VnValue>) {
        step->SetEmpty();
    }
}

// ---- Midpoints

template <class T>
void VnSubsetType<T>::MidValueAt(int position, VnValue& value) const
{
    if constexpr (std::is_same_v<T, VnValue>) {
        if (value) {
            VnValue::Detach(value);
            value->SetEmpty();
        }
    } else {
        ValueAt(position, value);
    }
}

template <class T>
void VnSubsetType<T>::MidValueAt(int position, VnEnumeration& value) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>) {
        // Unsigned: a negative position has neither a member nor a next one.
        const uint32_t p = static_cast<uint32_t>(position);
        const uint32_t count = static_cast<uint32_t>(mMembers.size());
        if (uint64_t{p} + 1 < count) {
            const VnInteger m(mMembers[position].code);
            const VnInteger half = VnInteger::Divide(VnInteger::Subtract(VnInteger(mMembers[position + 1].code), m), 2);
            value = VnEnumeration(VnInteger::Add(m, half).code);
        } else {
            value = p < count && mPartition == Fixpoints ? mMembers[position] : VnEnumeration();
        }
    } else {
        ValueAt(position, value);
    }
}

template <class T>
void VnSubsetType<T>::MidValueAt(int position, VnInteger& value) const
{
    if constexpr (std::is_same_v<T, VnInteger>) {
        const uint32_t p = static_cast<uint32_t>(position);
        const uint32_t count = static_cast<uint32_t>(mMembers.size());
        if (uint64_t{p} + 1 < count)
            value = VnInteger::Divide(VnInteger::Add(mMembers[position], mMembers[position + 1]), 2);
        else
            value = p < count && mPartition == Fixpoints ? mMembers[position] : VnInteger();
    } else {
        ValueAt(position, value);
    }
}

template <class T>
void VnSubsetType<T>::MidValueAt(int position, VnReal& value) const
{
    if constexpr (std::is_same_v<T, VnInteger> || std::is_same_v<T, VnReal>) {
        const uint32_t p = static_cast<uint32_t>(position);
        const uint32_t count = static_cast<uint32_t>(mMembers.size());
        if (uint64_t{p} + 1 < count) {
            if constexpr (std::is_same_v<T, VnInteger>) {
                const VnReal sum = VnReal::FromInteger(VnInteger::Add(mMembers[position], mMembers[position + 1]));
                value = sum.IsEmpty() ? sum : VnReal(sum.value * 0.5);
            } else {
                value = VnReal::Add(mMembers[position], mMembers[position + 1]).value * 0.5;
            }
        } else if (p < count && mPartition == Fixpoints) {
            value = ElementToReal(mMembers[position]);
        } else {
            value = VnReal::Empty();
        }
    } else {
        ValueAt(position, value);
    }
}

template <class T>
VnValue VnSubsetType<T>::MidValueAt(int position) const
{
    if constexpr (std::is_same_v<T, VnValue>) {
        return VnMixedType::EmptyValue();
    } else {
        T middle = EmptyOf<T>();
        if constexpr (std::is_same_v<T, VnEnumeration> || std::is_same_v<T, VnInteger> || std::is_same_v<T, VnReal>)
            MidValueAt(position, middle);
        else
            ValueAt(position, middle);
        return NewScalar<T>(this, middle);
    }
}

// ---- End members and typed readers

template <class T>
VnValue VnSubsetType<T>::LastValue() const
{
    const int position = mMembers.size() - (mPartition == Fixpoints ? 1 : 2);
    return NewScalar<T>(this, MemberOrEmpty(*this, position));
}

template <class T>
VnValue VnSubsetType<T>::StopValue() const
{
    return NewScalar<T>(this, MemberOrEmpty(*this, mMembers.size() - 1));
}

template <class T>
VnError VnSubsetType<T>::ErrorAt(int position) const
{
    if constexpr (std::is_same_v<T, VnError>)
        return CheckedMember(*this, position, "ErrorAt");
    else
        return VnError(VnCode32::Error);
}

template <class T>
VnInteger VnSubsetType<T>::IntegerAt(int position) const
{
    if constexpr (std::is_same_v<T, VnInteger>)
        return CheckedMember(*this, position, "IntegerAt");
    else if constexpr (std::is_same_v<T, VnReal>)
        return VnInteger::FromReal(CheckedMember(*this, position, "IntegerAt"));
    else
        return VnInteger(VnCode32::Error);
}

template <class T>
VnReal VnSubsetType<T>::RealAt(int position) const
{
    if constexpr (std::is_same_v<T, VnReal>)
        return CheckedMember(*this, position, "RealAt");
    else if constexpr (std::is_same_v<T, VnInteger>)
        return VnReal::FromInteger(CheckedMember(*this, position, "RealAt"));
    else
        return VnReal::Error();
}

template <class T>
VnLogical VnSubsetType<T>::LogicalAt(int position) const
{
    if constexpr (std::is_same_v<T, VnLogical>)
        return CheckedMember(*this, position, "LogicalAt");
    else
        return VnLogical(VnCode32::Error);
}

template <class T>
QString VnSubsetType<T>::StringAt(int position) const
{
    if constexpr (std::is_same_v<T, QString>)
        return CheckedMember(*this, position, "StringAt");
    else
        return QString();
}

// ---- Lower bounds

template <class T>
QString VnSubsetType<T>::LowerBound(const QString& value) const
{
    if constexpr (std::is_same_v<T, QString>)
        return MemberOrEmpty(*this, MemberLowerBound(*this, value));
    else
        return VnType::LowerBound(value);
}

template <class T>
VnEnumeration VnSubsetType<T>::LowerBound(VnEnumeration value) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        return MemberOrEmpty(*this, MemberLowerBound(*this, value));
    else
        return VnType::LowerBound(value);
}

template <class T>
VnLogical VnSubsetType<T>::LowerBound(VnLogical value) const
{
    if constexpr (std::is_same_v<T, VnLogical>)
        return MemberOrEmpty(*this, MemberLowerBound(*this, value));
    else
        return VnType::LowerBound(value);
}

template <class T>
VnReal VnSubsetType<T>::LowerBound(VnReal value) const
{
    if constexpr (std::is_same_v<T, VnReal>)
        return MemberOrEmpty(*this, MemberLowerBound(*this, value));
    else
        return VnType::LowerBound(value);
}

template <class T>
VnInteger VnSubsetType<T>::LowerBound(VnInteger value) const
{
    if constexpr (std::is_same_v<T, VnInteger>)
        return MemberOrEmpty(*this, MemberLowerBound(*this, value));
    else
        return VnType::LowerBound(value);
}

template <class T>
VnError VnSubsetType<T>::LowerBound(VnError value) const
{
    if constexpr (std::is_same_v<T, VnError>)
        return MemberOrEmpty(*this, MemberLowerBound(*this, value));
    else
        return VnType::LowerBound(value);
}

template <class T>
VnValue VnSubsetType<T>::LowerBound(const VnValue& value) const
{
    return value;
}

template <class T>
int VnSubsetType<T>::OrdinalLowerBound(const VnValue::RElement& element) const
{
    if constexpr (std::is_same_v<T, VnValue>)
        return -1;
    else
        return MemberLowerBound(*this, ReadElement<T>(element));
}

template <class T>
int VnSubsetType<T>::OrdinalLowerBound(const QString& value) const
{
    if constexpr (std::is_same_v<T, QString>)
        return MemberLowerBound(*this, value);
    else
        return VnType::OrdinalLowerBound(value);
}

template <class T>
int VnSubsetType<T>::OrdinalLowerBound(VnEnumeration value) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        return MemberLowerBound(*this, value);
    else
        return VnType::OrdinalLowerBound(value);
}

template <class T>
int VnSubsetType<T>::OrdinalLowerBound(VnLogical value) const
{
    if constexpr (std::is_same_v<T, VnLogical>)
        return MemberLowerBound(*this, value);
    else
        return VnType::OrdinalLowerBound(value);
}

template <class T>
int VnSubsetType<T>::OrdinalLowerBound(VnReal value) const
{
    if constexpr (std::is_same_v<T, VnReal>)
        return MemberLowerBound(*this, value);
    else
        return VnType::OrdinalLowerBound(value);
}

template <class T>
int VnSubsetType<T>::OrdinalLowerBound(VnInteger value) const
{
    if constexpr (std::is_same_v<T, VnInteger>)
        return MemberLowerBound(*this, value);
    else
        return VnType::OrdinalLowerBound(value);
}

template <class T>
int VnSubsetType<T>::OrdinalLowerBound(VnError value) const
{
    if constexpr (std::is_same_v<T, VnError>)
        return MemberLowerBound(*this, value);
    else
        return VnType::OrdinalLowerBound(value);
}

template <class T>
int VnSubsetType<T>::OrdinalLowerBound(const VnValue& value) const
{
    if constexpr (std::is_same_v<T, VnValue>)
        return -1;
    else
        return MemberLowerBound(*this, Reading<T>(value));
}

// ---- Real ordinals

template <class T>
VnReal VnSubsetType<T>::RealOrdinalEx(VnEnumeration value, int mode, int count) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        return MemberRealPosition(*this, value, mode, count);
    else
        return VnType::RealOrdinalEx(value, mode, count);
}

template <class T>
VnReal VnSubsetType<T>::RealOrdinalEx(const QString& value, int mode, int count) const
{
    if constexpr (std::is_same_v<T, QString>)
        return MemberRealPosition(*this, value, mode, count);
    else
        return VnType::RealOrdinalEx(value, mode, count);
}

template <class T>
VnReal VnSubsetType<T>::RealOrdinalEx(VnLogical value, int mode, int count) const
{
    if constexpr (std::is_same_v<T, VnLogical>)
        return MemberRealPosition(*this, value, mode, count);
    else
        return VnType::RealOrdinalEx(value, mode, count);
}

template <class T>
VnReal VnSubsetType<T>::RealOrdinalEx(VnReal value, int mode, int count) const
{
    if constexpr (std::is_same_v<T, VnReal>) {
        return MemberRealPosition(*this, value, mode, count);
    } else if constexpr (std::is_same_v<T, VnInteger>) {
        // The members compared as reals.
        const auto at = [this](int i) { return VnReal::FromInteger(mMembers[i]); };
        return RealPosition(at, std::min(count, MemberCount()), value, mode);
    } else {
        return VnType::RealOrdinalEx(value, mode, count);
    }
}

template <class T>
VnReal VnSubsetType<T>::RealOrdinalEx(VnInteger value, int mode, int count) const
{
    if constexpr (std::is_same_v<T, VnInteger>)
        return MemberRealPosition(*this, value, mode, count);
    else
        return VnType::RealOrdinalEx(value, mode, count);
}

template <class T>
VnReal VnSubsetType<T>::RealOrdinalEx(VnError value, int mode, int count) const
{
    if constexpr (std::is_same_v<T, VnError>)
        return MemberRealPosition(*this, value, mode, count);
    else
        return VnType::RealOrdinalEx(value, mode, count);
}

template <class T>
VnReal VnSubsetType<T>::RealOrdinalEx(const VnValue::RElement& element, int mode, int count) const
{
    if constexpr (std::is_same_v<T, VnValue>)
        return VnReal::Error();
    else
        return MemberRealPosition(*this, ReadElement<T>(element), mode, count);
}

template <class T>
VnReal VnSubsetType<T>::RealOrdinalEx(const VnValue& value, int mode, int count) const
{
    // Mixed members are not ordered: the question does not apply.
    if constexpr (std::is_same_v<T, VnValue>)
        return VnReal::Error();
    else
        return MemberRealPosition(*this, Reading<T>(value), mode, count);
}

// ---- Ordinals

template <class T>
int VnSubsetType<T>::Ordinal(const VnValue::RElement& element) const
{
    if constexpr (std::is_same_v<T, VnValue>)
        return -1;
    else
        return MemberOrdinal(*this, ReadElement<T>(element));
}

template <class T>
int VnSubsetType<T>::Ordinal(const QString& value) const
{
    if constexpr (std::is_same_v<T, QString>)
        return MemberOrdinal(*this, value);
    else
        return VnType::Ordinal(value);
}

template <class T>
int VnSubsetType<T>::Ordinal(VnEnumeration value) const
{
    if constexpr (std::is_same_v<T, VnEnumeration>)
        return MemberOrdinal(*this, value);
    else
        return VnType::Ordinal(value);
}

template <class T>
int VnSubsetType<T>::Ordinal(VnLogical value) const
{
    if constexpr (std::is_same_v<T, VnLogical>)
        return MemberOrdinal(*this, value);
    else
        return VnType::Ordinal(value);
}

template <class T>
int VnSubsetType<T>::Ordinal(VnReal value) const
{
    if constexpr (std::is_same_v<T, VnReal>)
        return MemberOrdinal(*this, value);
    else
        return VnType::Ordinal(value);
}

template <class T>
int VnSubsetType<T>::Ordinal(VnInteger value) const
{
    if constexpr (std::is_same_v<T, VnInteger>)
        return MemberOrdinal(*this, value);
    else if constexpr (std::is_same_v<T, VnReal>)
        return MemberOrdinal(*this, VnReal::FromInteger(value));
    else
        return VnType::Ordinal(value);
}

template <class T>
int VnSubsetType<T>::Ordinal(VnError value) const
{
    if constexpr (std::is_same_v<T, VnError>)
        return MemberOrdinal(*this, value);
    else
        return VnType::Ordinal(value);
}

template <class T>
int VnSubsetType<T>::Ordinal(const VnValue& value) const
{
    if constexpr (std::is_same_v<T, VnValue>) {
        return -1;
    } else if constexpr (std::is_same_v<T, VnInteger>) {
        // Integers, and reals without a fraction; nothing else is an integer member.
        if (!value)
            return -1;
        const VnType* type = value->Type();
        switch (type ? type->Kind() : value->ElementKind()) {
        case IntegerKind: return MemberOrdinal(*this, value->ToInteger());
        case RealKind: {
            const VnReal real = value->ToReal();
            if (std::isnan(real.value) || real.value != std::trunc(real.value))
                return -1;
            return MemberOrdinal(*this, VnInteger::FromReal(real));
        }
        default: return -1;
        }
    } else {
        return MemberOrdinal(*this, Reading<T>(value));
    }
}

#define VN_SUBSET_POSITIONS(T)                                                                  \
    template void VnSubsetType<T>::ValueAt(int, VnValue::RValue&) const;                        \
    template void VnSubsetType<T>::ValueAt(int, VnValue&) const;                                \
    template void VnSubsetType<T>::ValueAt(int, VnError&) const;                                \
    template void VnSubsetType<T>::ValueAt(int, QString&) const;                                \
    template void VnSubsetType<T>::ValueAt(int, VnEnumeration&) const;                          \
    template void VnSubsetType<T>::ValueAt(int, VnLogical&) const;                              \
    template void VnSubsetType<T>::ValueAt(int, VnInteger&) const;                              \
    template void VnSubsetType<T>::ValueAt(int, VnReal&) const;                                 \
    template VnValue VnSubsetType<T>::ValueAt(double, int) const;                               \
    template void VnSubsetType<T>::StepAt(int, VnEnumeration&) const;                           \
    template void VnSubsetType<T>::StepAt(int, VnInteger&) const;                               \
    template void VnSubsetType<T>::StepAt(int, VnReal&) const;                                  \
    template void VnSubsetType<T>::StepAt(int, VnValue::RValue&) const;                         \
    template void VnSubsetType<T>::StepAt(int, VnValue&) const;                                 \
    template void VnSubsetType<T>::MidValueAt(int, VnValue&) const;                             \
    template void VnSubsetType<T>::MidValueAt(int, VnEnumeration&) const;                       \
    template void VnSubsetType<T>::MidValueAt(int, VnInteger&) const;                           \
    template void VnSubsetType<T>::MidValueAt(int, VnReal&) const;                              \
    template VnValue VnSubsetType<T>::MidValueAt(int) const;                                    \
    template VnValue VnSubsetType<T>::LastValue() const;                                        \
    template VnValue VnSubsetType<T>::StopValue() const;                                        \
    template VnError VnSubsetType<T>::ErrorAt(int) const;                                       \
    template VnInteger VnSubsetType<T>::IntegerAt(int) const;                                   \
    template VnReal VnSubsetType<T>::RealAt(int) const;                                         \
    template VnLogical VnSubsetType<T>::LogicalAt(int) const;                                   \
    template QString VnSubsetType<T>::StringAt(int) const;                                      \
    template QString VnSubsetType<T>::LowerBound(const QString&) const;                         \
    template VnEnumeration VnSubsetType<T>::LowerBound(VnEnumeration) const;                    \
    template VnLogical VnSubsetType<T>::LowerBound(VnLogical) const;                            \
    template VnReal VnSubsetType<T>::LowerBound(VnReal) const;                                  \
    template VnInteger VnSubsetType<T>::LowerBound(VnInteger) const;                            \
    template VnError VnSubsetType<T>::LowerBound(VnError) const;                                \
    template VnValue VnSubsetType<T>::LowerBound(const VnValue&) const;                         \
    template int VnSubsetType<T>::OrdinalLowerBound(const VnValue::RElement&) const;            \
    template int VnSubsetType<T>::OrdinalLowerBound(const QString&) const;                      \
    template int VnSubsetType<T>::OrdinalLowerBound(VnEnumeration) const;                       \
    template int VnSubsetType<T>::OrdinalLowerBound(VnLogical) const;                           \
    template int VnSubsetType<T>::OrdinalLowerBound(VnReal) const;                              \
    template int VnSubsetType<T>::OrdinalLowerBound(VnInteger) const;                           \
    template int VnSubsetType<T>::OrdinalLowerBound(VnError) const;                             \
    template int VnSubsetType<T>::OrdinalLowerBound(const VnValue&) const;                      \
    template VnReal VnSubsetType<T>::RealOrdinalEx(VnEnumeration, int, int) const;              \
    template VnReal VnSubsetType<T>::RealOrdinalEx(const QString&, int, int) const;             \
    template VnReal VnSubsetType<T>::RealOrdinalEx(VnLogical, int, int) const;                  \
    template VnReal VnSubsetType<T>::RealOrdinalEx(VnReal, int, int) const;                     \
    template VnReal VnSubsetType<T>::RealOrdinalEx(VnInteger, int, int) const;                  \
    template VnReal VnSubsetType<T>::RealOrdinalEx(VnError, int, int) const;                    \
    template VnReal VnSubsetType<T>::RealOrdinalEx(const VnValue::RElement&, int, int) const;   \
    template VnReal VnSubsetType<T>::RealOrdinalEx(const VnValue&, int, int) const;             \
    template int VnSubsetType<T>::Ordinal(const VnValue::RElement&) const;                      \
    template int VnSubsetType<T>::Ordinal(const QString&) const;                                \
    template int VnSubsetType<T>::Ordinal(VnEnumeration) const;                                 \
    template int VnSubsetType<T>::Ordinal(VnLogical) const;                                     \
    template int VnSubsetType<T>::Ordinal(VnReal) const;                                        \
    template int VnSubsetType<T>::Ordinal(VnInteger) const;                                     \
    template int VnSubsetType<T>::Ordinal(VnError) const;                                       \
    template int VnSubsetType<T>::Ordinal(const VnValue&) const;

VN_SUBSET_POSITIONS(VnEnumeration)
VN_SUBSET_POSITIONS(VnError)
VN_SUBSET_POSITIONS(VnInteger)
VN_SUBSET_POSITIONS(VnLogical)
VN_SUBSET_POSITIONS(VnReal)
VN_SUBSET_POSITIONS(QString)
VN_SUBSET_POSITIONS(VnValue)

#undef VN_SUBSET_POSITIONS
