#pragma once

#include "types/VnType.h"
#include "units/VnBaseUnit.h"
#include "units/VnUnit.h"
#include "values/VnValue.h"

#include <utility>

// The unit of a value's type, kept alive while it is looked at; a type without a unit has the
// neutral unit.
class VnUnitOf
{
public:
    explicit VnUnitOf(const VnValue::RValue& value)
    {
        if (value.Type())
            mHeld = value.Type()->Unit();
        mUnit = mHeld ? &*mHeld : VnUnit::One();
    }
    const VnUnit& operator*() const { return *mUnit; }

    bool IsDimensionless() const { return mUnit == VnUnit::One() || VnUnit::IsOne(*mUnit); }
    bool IsOrdinary() const { return mUnit->Kind() == VnUnit::Ordinary; }
    bool IsSecondsPoint() const { return VnUnit::IsBaseUnitOfKind(*mUnit, VnBaseUnit::SecondId, VnUnit::Point); }
    bool IsMonthsPoint() const { return VnUnit::IsBaseUnitOfKind(*mUnit, VnBaseUnit::MonthId, VnUnit::Point); }

private:
    decltype(std::declval<const VnType&>().Unit()) mHeld;
    const VnUnit* mUnit = nullptr;
};
