#include "types/VnSubsetType.h"

#include "types/VnIntegerType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnListType.h"
#include "types/VnRealType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnCalendarMath.h"

#include <cstdint>
#include <utility>

namespace {

// Ascending members are a gap-free run when last − first + 1 is their count.
bool IsRun(int32_t first, int32_t last, uint32_t count)
{
    const VnInteger distance = VnInteger::Subtract(last, first);
    return !distance.IsSpecial() && int64_t{distance.code} + 1 == int64_t{count};
}

VnPtr<VnType> SimplifyElements(const VnType& superset, const VnEnumeration* members, uint32_t count)
{
    if (count == 0)
        return nullptr;
    const int32_t first = members[0].code;
    if (!IsRun(first, members[count - 1].code, count))
        return nullptr;
    const VnPtr<VnType> basic = superset.BaseType();
    const VnListType* list = basic->CastToList();
    if (first == 0 && int64_t{count} == list->Cardinality())
        return VnPtr<VnType>(const_cast<VnListType*>(list));
    // A single element stays a subset.
    if (count < 2)
        return nullptr;
    return new VnListSubrangeType(list, first, static_cast<int>(count), nullptr);
}

VnPtr<VnType> SimplifyIntegers(const VnInteger* members, uint32_t count, int partition)
{
    if (count == 0 || !IsRun(members[0].code, members[count - 1].code, count))
        return nullptr;
    return new VnIntegerType(members[0], members[count - 1], VnInteger(1), partition);
}

// Whether every inner member equals first + step added once per position (an accumulated sum,
// as the range type steps); convert maps a member into the space in which it is tested.
template <class Convert>
bool IsEvenlySpaced(const VnReal* members, uint32_t count, double step, Convert convert)
{
    double sum = convert(members[0].value);
    for (uint32_t i = 1; i + 1 < count; ++i) {
        sum += step;
        if (convert(members[i].value) != sum)
            return false;
    }
    return true;
}

// The unit exactly one base unit to the power 1.
VnConstPtr<VnUnit> BaseUnitAlone(const VnBaseUnit* base)
{
    return VnConstPtr<VnUnit>(new VnUnit(VnUnit::BaseTerms{{1, VnConstPtr<VnBaseUnit>(base)}}));
}

VnPtr<VnType> SimplifyReals(const VnType& superset, const VnReal* members, uint32_t count, int partition)
{
    if (count < 2)
        return nullptr;
    const VnConstPtr<VnUnit> unit = superset.Unit();
    const double first = members[0].value;
    const double last = members[count - 1].value;
    const double intervals = count - 1;
    VnConstPtr<VnUnit> stepUnit;
    const double step = (last - first) / intervals;
    if (IsEvenlySpaced(members, count, step, [](double x) { return x; })) {
        stepUnit = VnUnit::WithScale(*unit, step);
    } else if (VnUnit::IsBaseUnitOfKind(*unit, VnBaseUnit::SecondId, VnUnit::Point)) {
        // Dates a whole (or the same fractional) number of calendar months apart.
        const double months = (VnCalendarMath::MonthsFromTime(last) - VnCalendarMath::MonthsFromTime(first)) / intervals;
        if (!IsEvenlySpaced(members, count, months, &VnCalendarMath::MonthsFromTime))
            return nullptr;
        stepUnit = VnUnit::WithScale(*BaseUnitAlone(VnBaseUnit::Month()), months);
    } else if (VnUnit::IsBaseUnitOfKind(*unit, VnBaseUnit::MonthId, VnUnit::Point)) {
        const double seconds = (VnCalendarMath::TimeFromMonths(last) - VnCalendarMath::TimeFromMonths(first)) / intervals;
        if (!IsEvenlySpaced(members, count, seconds, &VnCalendarMath::TimeFromMonths))
            return nullptr;
        stepUnit = VnUnit::WithScale(*BaseUnitAlone(VnBaseUnit::Second()), seconds);
    } else {
        return nullptr;
    }
    return new VnRealType(unit.get(), first, last, stepUnit.get(), VnInteger(static_cast<int32_t>(count)), partition);
}

}  // namespace

template <class T>
VnPtr<VnType> VnSubsetType<T>::Simplify(const VnType& superset, const T* first, uint32_t count, int partition)
{
    if (partition == 0)
        partition = Fixpoints;
    if constexpr (std::is_same_v<T, VnEnumeration>)
        return SimplifyElements(superset, first, count);  // lists carry no partition
    else if constexpr (std::is_same_v<T, VnInteger>)
        return SimplifyIntegers(first, count, partition);
    else if constexpr (std::is_same_v<T, VnReal>)
        return SimplifyReals(superset, first, count, partition);
    else
        return nullptr;  // error codes, logicals, texts and mixed values are always subsets
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::Create(const VnType& superset, QVector<T> members, int partition)
{
    if (VnPtr<VnType> simpler = Simplify(superset, members.constData(), static_cast<uint32_t>(members.size()), partition))
        return simpler;
    return new VnSubsetType(&superset, std::move(members), partition, nullptr);
}

template <class T>
VnPtr<VnType> VnSubsetType<T>::Create(const VnType& superset, const T* first, uint32_t count, int partition)
{
    if (VnPtr<VnType> simpler = Simplify(superset, first, count, partition))
        return simpler;
    return new VnSubsetType(&superset, first, first + count, partition, nullptr);
}

#define VN_SUBSET_FACTORY(T)                                                                                    \
    template VnPtr<VnType> VnSubsetType<T>::Simplify(const VnType&, const T*, uint32_t, int);                   \
    template VnPtr<VnType> VnSubsetType<T>::Create(const VnType&, QVector<T>, int);                             \
    template VnPtr<VnType> VnSubsetType<T>::Create(const VnType&, const T*, uint32_t, int);

VN_SUBSET_FACTORY(VnEnumeration)
VN_SUBSET_FACTORY(VnError)
VN_SUBSET_FACTORY(VnInteger)
VN_SUBSET_FACTORY(VnLogical)
VN_SUBSET_FACTORY(VnReal)
VN_SUBSET_FACTORY(QString)
VN_SUBSET_FACTORY(VnValue)

#undef VN_SUBSET_FACTORY
