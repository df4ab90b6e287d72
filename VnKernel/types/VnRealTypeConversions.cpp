#include "types/VnRealType.h"

#include "types/VnIntegerType.h"
#include "types/VnSubsetType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnCalendarMath.h"

#include <QVector>

namespace {

bool IsDateUnit(const VnUnit& unit, int32_t base)
{
    return VnUnit::IsBaseUnitOfKind(unit, base, VnUnit::Point);
}

}  // namespace

VnPtr<VnType> VnRealType::WithKindOf(const VnType& other) const
{
    switch (other.Kind()) {
    case IntegerKind:
        return !mUnit->HasBaseUnits() && !Countable() ? VnPtr<VnType>(VnIntegerType::Instance()) : nullptr;
    case RealKind:
        break;
    default:
        return nullptr;
    }
    const VnConstPtr<VnUnit> target = other.Unit();
    if (VnUnit::HasSameBase(*mUnit, *target))
        return Self();
    double (*convert)(double) = nullptr;
    if (IsDateUnit(*mUnit, VnBaseUnit::SecondId) && IsDateUnit(*target, VnBaseUnit::MonthId))
        convert = &VnCalendarMath::MonthsFromTime;
    else if (IsDateUnit(*mUnit, VnBaseUnit::MonthId) && IsDateUnit(*target, VnBaseUnit::SecondId))
        convert = &VnCalendarMath::TimeFromMonths;
    else
        return nullptr;
    // A type with more points than a subset may list (gigabytes of members) converts like an
    // uncountable one.
    if (Countable() && mCount.code <= MaxSubsetMembers) {
        QVector<VnReal> members;
        members.reserve(mCount.code > 0 ? mCount.code : 0);
        for (int32_t i = 0; i < mCount.code; ++i)
            members.append(VnReal(convert(ValueOf(i).value)));
        return new VnSubsetType<VnReal>(&other, std::move(members), Fixpoints, nullptr);
    }
    return Create(target.get(), VnReal::MinusInfinity(), nullptr, VnInteger(VnInteger::PlusInfinity), Fixpoints);
}

VnNamedObject* VnRealType::TypeObjectIn(const VnModel* model) const
{
    return BuiltInNamedType(model, 2);
}

VnPtr<VnType> VnRealType::WithNormalizedUnit(int option) const
{
    const VnConstPtr<VnUnit> unit = VnUnit::Normalized(*mUnit, option);
    return unit.get() == mUnit.get() ? Self() : WithUnit(*this, unit.get());
}

VnPtr<VnType> VnRealType::WithUnit(const VnUnit::Substitution& substitution) const
{
    const VnConstPtr<VnUnit> unit = VnUnit::Substituted(*mUnit, substitution);
    return unit.get() == mUnit.get() ? Self() : WithUnit(*this, unit.get());
}
