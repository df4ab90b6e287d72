#pragma once

#include "values/VnValue.h"

#include <cstdint>

// The three-valued comparisons of scalar values behind VnValue::RValue::Less, LessOrEqual,
// Equal and the comparisons with the empty value. The scalar classes forward to these.
namespace Vn::Kernel {

enum class Relation { Less, LessOrEqual, Equal };

// self (a scalar) related to other. A refusal writes errorCode (2 #VALUE! for kinds that do
// not compare, 7 #UNIT! for units that do not) and gives the error logical; a comparison
// that meets an error value gives the error logical without writing the code.
VnLogical CompareScalar(const VnValue::RValue& self, const VnValue::RValue& other, Relation relation,
                        int32_t& errorCode);
// self (a scalar) related to the empty value: self < empty, self <= empty, self == empty.
VnLogical CompareScalarWithEmpty(const VnValue::RValue& self, Relation relation);

}  // namespace Vn::Kernel
