#pragma once

#include "values/VnValue.h"

#include <cstdint>

// The three-valued AND, OR and XOR of scalar values behind VnValue::RValue::And, Or and Xor.
// Logical, error and mixed scalars answer; the other values refuse (VnValue::RValue).
namespace Vn::Kernel {

enum class Connective { And, Or, Xor };

// self (a logical, error or mixed scalar) combined with other. A refusal writes errorCode 2
// (#VALUE!) and gives the error logical.
VnLogical ConnectScalar(const VnValue::RValue& self, const VnValue::RValue& other, Connective connective,
                        int32_t& errorCode);

}  // namespace Vn::Kernel
