#include "types/VnSubsetType.h"

#include "types/VnNamedElement.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnCalendarMath.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace {

// The values a search for non-members skips: the empty code, and every real whose upper word,
// read signed, is at or above that of the empty real (the NaNs with the sign bit clear).
template <class T>
bool SkippedAsEmpty(const T& value)
{
    if constexpr (std::is_same_v<T, VnReal>)
        return static_cast<int32_t>(VnReal::HighWord(value.value)) >= static_cast<int32_t>(0x7FF80000);
    else if constexpr (std::is_same_v<T, QString>)
        return false;
    else
        return value.code == VnCode32::Empty;
}

// A member against the value it should have: ordinary numbers compare plainly, a special code
// by the integer equality of the kind (list elements keep the empty code, integers read it as 0).
template <class T>
bool MatchesStep(VnInteger member, VnInteger expected)
{
    if (!member.IsSpecial() && !expected.IsSpecial())
        return member.code == expected.code;
    const VnLogical equal = std::is_same_v<T, VnEnumeration> ? VnInteger::EqualExact(member, expected)
                                                              : VnInteger::Equal(member, expected);
    return equal.code == VnLogical::True;
}

bool IsPointUnitOver(const VnUnit& unit, int32_t base)
{
    return VnUnit::IsBaseUnitOfKind(unit, base, VnUnit::Point);
}

}  // namespace

template <class T>
QVector<int> VnSubsetType<T>::NotContained(const void* values, int count) const
{
    QVector<int> positions;
    if constexpr (!std::is_same_v<T, VnValue>) {
        const T* run = static_cast<const T*>(values);
        for (int i = 0; i < count; ++i) {
            if (!SkippedAsEmpty(run[i]) && Ordinal(run[i]) < 0)
                positions.append(i);
        }
    }
    return positions;
}

template <class T>
int VnSubsetType<T>::LevelCount() const
{
    if constexpr (std::is_same_v<T, VnEnumeration>) {
        int deepest = -1;
        for (int i = Cardinality() - 1; i >= 0; --i) {
            const VnNamedElement* element = ElementPtrAt(i);
            deepest = std::max(deepest, element ? element->Level() : 0);
        }
        return deepest + 1;
    } else {
        return 0;
    }
}

template <class T>
int VnSubsetType<T>::MinLevelCount() const
{
    if constexpr (std::is_same_v<T, VnEnumeration>) {
        const int count = Cardinality();
        if (count <= 0)
            return 0;
        int result = std::numeric_limits<int>::max();
        for (int i = count - 1; i >= 0 && result > 1; --i) {
            const VnNamedElement* element = ElementPtrAt(i);
            result = std::min(result, (element ? element->Level() : 0) + 1);
        }
        return result;
    } else {
        return 0;
    }
}

template <class T>
bool VnSubsetType<T>::StepEquals(const VnValue& step) const
{
    // Every partition alike: a closing boundary is checked too.
    if (mMembers.size() < 2)
        return false;
    if constexpr (std::is_same_v<T, VnEnumeration> || std::is_same_v<T, VnInteger>) {
        const VnInteger distance = VnValue::ToInteger(step);
        VnInteger expected = VnInteger::Add(VnInteger(mMembers[0].code), distance);
        for (int i = 1; i < mMembers.size(); ++i) {
            if (!MatchesStep<T>(VnInteger(mMembers[i].code), expected))
                return false;
            expected = VnInteger::Add(expected, distance);
        }
        return true;
    } else if constexpr (std::is_same_v<T, VnReal>) {
        // The number alone: the superset's unit is not looked at.
        const VnReal distance = VnValue::ToReal(step);
        VnReal expected = VnReal::Add(mMembers[0], distance);
        for (int i = 1; i < mMembers.size(); ++i) {
            if (VnReal::Equal(mMembers[i], expected).code != VnLogical::True)
                return false;
            expected = VnReal::Add(expected, distance);
        }
        return true;
    } else {
        return false;
    }
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::WithKindOf(const VnType& other) const
{
    if constexpr (std::is_same_v<T, VnInteger>) {
        switch (other.Kind()) {
        case IntegerKind:
            return Self();
        case RealKind: {
            if (other.Unit()->HasBaseUnits())
                return nullptr;
            // Ascending codes give ascending reals: the infinities map to theirs.
            QVector<VnReal> reals;
            reals.reserve(mMembers.size());
            for (const VnInteger member : mMembers)
                reals.append(VnReal::FromInteger(member));
            return new VnSubsetType<VnReal>(&other, std::move(reals), Fixpoints, nullptr);
        }
        default:
            return nullptr;
        }
    } else if constexpr (std::is_same_v<T, VnReal>) {
        if (other.Kind() != RealKind)
            return nullptr;
        const VnConstPtr<VnUnit> own = mSuperset->Unit();
        const VnConstPtr<VnUnit> target = other.Unit();
        if (VnUnit::HasSameBase(*own, *target))
            return Self();
        double (*convert)(double) = nullptr;
        if (IsPointUnitOver(*own, VnBaseUnit::SecondId) && IsPointUnitOver(*target, VnBaseUnit::MonthId))
            convert = &VnCalendarMath::MonthsFromTime;
        else if (IsPointUnitOver(*own, VnBaseUnit::MonthId) && IsPointUnitOver(*target, VnBaseUnit::SecondId))
            convert = &VnCalendarMath::TimeFromMonths;
        else
            return nullptr;
        QVector<VnReal> converted;
        converted.reserve(mMembers.size());
        for (const VnReal member : mMembers)
            converted.append(VnReal(convert(member.value)));
        return new VnSubsetType<VnReal>(&other, std::move(converted), Fixpoints, nullptr);
    } else if constexpr (std::is_same_v<T, QString>) {
        return other.Kind() == TextKind ? Self() : nullptr;
    } else {
        return nullptr;
    }
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::Simplified() const
{
    // The factory reads the root list of a list superset and the unit of a real one.
    if (VnPtr<VnType> simpler =
            Simplify(*mSuperset, mMembers.constData(), static_cast<uint32_t>(mMembers.size()), mPartition))
        return simpler;
    return Self();
}

#define VN_SUBSET_FURTHER(T)                                                      \
    template QVector<int> VnSubsetType<T>::NotContained(const void*, int) const;  \
    template int VnSubsetType<T>::LevelCount() const;                             \
    template int VnSubsetType<T>::MinLevelCount() const;                          \
    template bool VnSubsetType<T>::StepEquals(const VnValue&) const;              \
    template VnPtr<VnType> VnSubsetType<T>::WithKindOf(const VnType&) const;      \
    template VnPtr<VnType> VnSubsetType<T>::Simplified() const;

VN_SUBSET_FURTHER(VnEnumeration)
VN_SUBSET_FURTHER(VnError)
VN_SUBSET_FURTHER(VnInteger)
VN_SUBSET_FURTHER(VnLogical)
VN_SUBSET_FURTHER(VnReal)
VN_SUBSET_FURTHER(QString)
VN_SUBSET_FURTHER(VnValue)

#undef VN_SUBSET_FURTHER
