#include "types/VnIntegerType.h"

#include "types/VnRealType.h"
#include "units/VnUnit.h"

VnPtr<VnType> VnIntegerType::WithKindOf(const VnType& other) const
{
    switch (other.Kind()) {
    case IntegerKind:
        return Self();
    case RealKind: {
        if (other.Unit()->HasBaseUnits())
            return nullptr;
        if (!Countable())
            return VnRealType::Instance();
        // The step as the scale of a pure number; the last point in saturating integers.
        const VnConstPtr<VnUnit> step(new VnUnit(VnUnit::BaseTerms(), VnReal::FromInteger(mStep).value));
        const VnInteger last = ValueOf(mCount.code - 1);
        return new VnRealType(VnUnit::One(), VnReal::FromInteger(mLower), VnReal::FromInteger(last), step.get(), mCount,
                              mMode);
    }
    default:
        return nullptr;
    }
}

VnNamedObject* VnIntegerType::TypeObjectIn(const VnModel* model) const
{
    return BuiltInNamedType(model, 1);
}
