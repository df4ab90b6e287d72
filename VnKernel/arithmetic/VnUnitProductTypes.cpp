#include "arithmetic/VnUnitProductTypes.h"

#include "types/VnRealType.h"
#include "types/VnType.h"
#include "units/VnUnit.h"

namespace Vn::Kernel {

namespace {

const VnUnit& UnitOfType(const VnType& type, VnConstPtr<VnUnit>& held)
{
    held = type.Unit();
    return held ? *held : *VnUnit::One();
}

}  // namespace

VnPtr<VnType> UnboundedRealType(const VnUnit& unit)
{
    return VnRealType::Create(&unit, VnReal::MinusInfinity(), nullptr, VnInteger(VnInteger::PlusInfinity),
                              VnType::Fixpoints);
}

VnPtr<VnType> ProductType(const VnType& a, const VnType& b)
{
    if (VnPtr<VnType> derived = a * b)
        return derived;
    VnConstPtr<VnUnit> u, v;
    return UnboundedRealType(*(UnitOfType(a, u) * UnitOfType(b, v)));
}

VnPtr<VnType> QuotientType(const VnType& a, const VnType& b)
{
    if (VnPtr<VnType> derived = a / b)
        return derived;
    VnConstPtr<VnUnit> u, v;
    return UnboundedRealType(*(UnitOfType(a, u) / UnitOfType(b, v)));
}

VnPtr<VnType> PowerType(const VnType& a, int32_t power)
{
    if (VnPtr<VnType> derived = a ^ power)
        return derived;
    VnConstPtr<VnUnit> u;
    return UnboundedRealType(*VnUnit::Power(UnitOfType(a, u), power));
}

}  // namespace Vn::Kernel
