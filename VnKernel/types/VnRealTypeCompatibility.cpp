#include "types/VnRealType.h"

namespace {

// A point in time counted in seconds or in months: the two convert into each other.
bool IsTimePoint(const VnUnit& unit)
{
    return unit.IsPointUnit() && VnUnit::IsCalendarUnit(unit);
}

}  // namespace

bool VnRealType::SourceCompatible(const VnType& other) const
{
    switch (other.Kind()) {
    case IntegerKind: return !mUnit->HasBaseUnits();
    case RealKind: {
        const VnConstPtr<VnUnit> unit = other.Unit();
        return VnUnit::HasSameBase(*mUnit, *unit) || (IsTimePoint(*mUnit) && IsTimePoint(*unit));
    }
    default: return false;
    }
}
