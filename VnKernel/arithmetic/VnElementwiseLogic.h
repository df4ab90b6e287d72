#pragma once

#include "arithmetic/VnElementTables.h"
#include "values/VnValue.h"

// Element-wise comparison and logical operations of whole values (scalars or arrays): the
// bodies behind VnValue::CompareElements, VnValue::RValue::CompareElements,
// VnValue::LogicalOperation, VnValue::LogicalReduction, VnValue::RValue::operator! and
// VnValue::And. The per-element work is done by the element tables.
//
// Result shape: two scalars give a scalar; a scalar with an array gives the array's shape,
// the scalar used for every element; two arrays must have the same dimensions, else the
// result is the shared "#DIM!". Results are of the shared logical type, or of the shared mixed
// type when an operand is mixed. Kind pairs without a table column give the shared "#VALUE!",
// units that do not compare the shared "#UNIT!".
namespace Vn::Kernel {

// A null operand is the empty error value when the other is not null; two nulls give null.
VnValue CompareElements(const VnValue& a, const VnValue& b, ComparisonOperator op);
// self op other, element by element. Reals in units compare when the units have the same
// base, after calendar conversion between month and second points, or after converting
// other's amounts into self's currency; a plain number compares with a unit only when it is
// zero or empty.
VnValue CompareElements(const VnValue::RValue& self, const VnValue::RValue& other, ComparisonOperator op);

// AND, OR or XOR element by element of logical, error and mixed values; nulls as in
// CompareElements.
VnValue LogicalOperation(const VnValue& a, const VnValue& b, LogicalOperator op);
// The AND, OR or XOR of all elements of one value into a scalar; null for null.
VnValue LogicalReduction(const VnValue& a, LogicalOperator op);
// NOT element by element: logical and error values give logicals, mixed values mixed ones.
VnValue LogicalNegation(const VnValue::RValue& value);

// The AND of two handles as a new logical value, or a new error value holding the refusal
// code; a null handle is the empty logical.
VnValue AndOfValues(const VnValue& a, const VnValue& b);

}  // namespace Vn::Kernel
