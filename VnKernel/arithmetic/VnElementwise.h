#pragma once

#include "values/VnValue.h"

class VnType;

// Element-wise application of the arithmetic operations. Each member applies the element rule
// of one operation and kind pair to a scalar and a scalar, a scalar and an array, an array and
// a scalar, or two arrays of equal dimensions, stores the new value (of resultType) into
// result and returns result. Two arrays of different dimensions give the shared "#DIM!" value;
// errors of single elements stay inside the result. A scalar operand is converted once, before
// the loop. Members never change their operands and report failures only as values; the
// callers have matched the kind pair and the units before.
namespace Vn::Kernel {

using ElementwiseBinary = VnValue& (*)(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right,
                                       const VnType* resultType);
// divideByZero (possibly null) decides what a division by zero gives; tolerance is the
// magnitude up to which a divisor counts as zero when a default is given.
using ElementwiseDivision = VnValue& (*)(VnValue& result, const VnValue::RValue& left,
                                         const VnValue::RValue& right, const VnType* resultType,
                                         const VnValue& divideByZero, const double* tolerance);
using ElementwiseNegation = VnValue& (*)(VnValue& result, const VnValue::RValue& operand, const VnType* resultType);

namespace Elementwise {

// Addition. Error operands convert to the other side's kind (1 and 5 to +infinity); the empty
// element is neutral; integer sums saturate; a list code plus a real adds the rounded real.
VnValue& AddErrorError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& AddErrorInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& AddErrorReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& AddErrorText(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& AddIntegerError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& AddIntegerInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& AddIntegerReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& AddRealError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& AddRealInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& AddRealReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
// A month point plus seconds (a month count), a second point plus months (seconds).
VnValue& AddMonthPointSeconds(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& AddSecondPointMonths(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& AddTextError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& AddTextText(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& AddListError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& AddListInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& AddListReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);

// Subtraction. The empty element is neutral (empty - y = -y).
VnValue& SubtractErrorError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& SubtractErrorInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& SubtractErrorReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
// The error reads as a plain code: empty stays empty, every other code is the error code.
VnValue& SubtractErrorList(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& SubtractIntegerError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& SubtractIntegerInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& SubtractIntegerReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& SubtractRealError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& SubtractRealInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& SubtractRealReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
// Two points: a month point minus a second point in months, a second point minus a month point
// in seconds.
VnValue& SubtractMonthPointSecondPoint(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& SubtractSecondPointMonthPoint(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
// A point minus an interval of the other calendar unit; the result is a point of the left kind.
VnValue& SubtractMonthPointSeconds(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& SubtractSecondPointMonths(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& SubtractListError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& SubtractListInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& SubtractListReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
// The integer distance of two list codes.
VnValue& SubtractListList(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);

// Negation. Integers: the error and the empty code stay, the infinities swap; reals are
// multiplied by -1 with the empty and error reals kept.
VnValue& NegateInteger(VnValue& result, const VnValue::RValue& operand, const VnType* resultType);
VnValue& NegateReal(VnValue& result, const VnValue::RValue& operand, const VnType* resultType);

// Multiplication. An empty element makes the product empty.
VnValue& MultiplyErrorError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& MultiplyErrorInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& MultiplyErrorReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& MultiplyIntegerError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& MultiplyIntegerInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& MultiplyIntegerReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& MultiplyRealError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& MultiplyRealInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& MultiplyRealReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);

// Division; every result is a real. A non-empty error divideByZero is the result itself, one
// of another kind than error, integer or real gives "#VALUE!", and a nonzero number whose
// type the result type does not accept gives "#UNIT!". Without divideByZero (or with the
// empty error) a zero divisor gives the empty real.
VnValue& DivideErrorError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType, const VnValue& divideByZero, const double* tolerance);
VnValue& DivideErrorInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType, const VnValue& divideByZero, const double* tolerance);
VnValue& DivideErrorReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType, const VnValue& divideByZero, const double* tolerance);
VnValue& DivideIntegerError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType, const VnValue& divideByZero, const double* tolerance);
VnValue& DivideIntegerInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType, const VnValue& divideByZero, const double* tolerance);
VnValue& DivideIntegerReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType, const VnValue& divideByZero, const double* tolerance);
VnValue& DivideRealError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType, const VnValue& divideByZero, const double* tolerance);
VnValue& DivideRealInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType, const VnValue& divideByZero, const double* tolerance);
VnValue& DivideRealReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType, const VnValue& divideByZero, const double* tolerance);

// Integer quotient: truncated toward zero; with a real operand the result is a real.
VnValue& QuotientErrorError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& QuotientErrorInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& QuotientIntegerError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& QuotientIntegerInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& QuotientErrorReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& QuotientIntegerReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& QuotientRealError(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& QuotientRealInteger(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& QuotientRealReal(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);

// Mixed operands: each pair of element handles (mixed wrappers removed) combined by the
// handle-level operation: the product, the division with divideByZero (unwrapped) as the
// default, the integer quotient.
VnValue& MultiplyMixedMixed(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& DivideMixedMixed(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType, const VnValue& divideByZero, const double* tolerance);
VnValue& QuotientMixedMixed(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
// Mixed sums and differences: the handle-level sum and difference of each pair of element
// handles (mixed wrappers removed); negation: the negation of each handle, null staying null.
VnValue& AddMixedMixed(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& SubtractMixedMixed(VnValue& result, const VnValue::RValue& left, const VnValue::RValue& right, const VnType* resultType);
VnValue& NegateMixed(VnValue& result, const VnValue::RValue& operand, const VnType* resultType);

}  // namespace Elementwise

}  // namespace Vn::Kernel
