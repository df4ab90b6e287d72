#pragma once

#include "base/VnPtr.h"

#include <cstdint>

class VnType;
class VnUnit;

namespace Vn::Kernel {

// The unbounded real types (fixpoints, no step) of the product and the quotient of two real
// types' units and of the power of one type's unit, and the unbounded real type of a unit.
// The types' own derivations answer when they have them; otherwise the type is built here.
VnPtr<VnType> ProductType(const VnType& a, const VnType& b);
VnPtr<VnType> QuotientType(const VnType& a, const VnType& b);
VnPtr<VnType> PowerType(const VnType& a, int32_t power);
VnPtr<VnType> UnboundedRealType(const VnUnit& unit);

}  // namespace Vn::Kernel
