#include "arithmetic/VnValueLogic.h"

#include "types/VnErrorType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "values/VnScalarValue.h"

namespace {

using RValue = VnValue::RValue;
using Vn::Kernel::Connective;

VnLogical Connected(VnLogical a, VnLogical b, Connective connective)
{
    switch (connective) {
    case Connective::And: return VnLogical::And(a, b);
    case Connective::Or: return VnLogical::Or(a, b);
    case Connective::Xor: return VnLogical::Xor(a, b);
    }
    return VnLogical::Error;
}

VnLogical CombineValues(const RValue& self, const RValue& other, Connective connective, int32_t& errorCode)
{
    switch (connective) {
    case Connective::And: return self.And(other, errorCode);
    case Connective::Or: return self.Or(other, errorCode);
    case Connective::Xor: return self.Xor(other, errorCode);
    }
    return VnLogical::Error;
}

// The shared scalar holding the empty logical: what a missing operand stands for.
VnValue EmptyLogical()
{
    return (*VnLogicalType::Instance())[VnCode32::Empty];
}

// The outcome as a new logical value, or a new error value when the operation refused.
VnValue Outcome(VnLogical logical, int32_t errorCode)
{
    if (errorCode != VnCode32::Empty)
        return VnValue(new VnScalarValue<VnError>(VnErrorType::Instance(), VnError(errorCode)));
    return VnLogicalType::CreateValue(VnLogicalType::Instance(), logical);
}

VnValue Combine(const VnValue& a, const VnValue& b, Connective connective)
{
    const VnValue left = a ? a : EmptyLogical();
    const VnValue right = b ? b : EmptyLogical();
    int32_t errorCode = VnCode32::Empty;
    const VnLogical logical = CombineValues(*left, *right, connective, errorCode);
    return Outcome(logical, errorCode);
}

VnValue LogicalConnective(const VnValue& a, const VnValue& b, Connective connective)
{
    VnLogical x;
    VnLogical y;
    VnValue error;
    VnValue::ToLogical(a, x, error);
    if (error)
        return error;
    VnValue::ToLogical(b, y, error);
    if (error)
        return error;
    return VnLogicalType::CreateValue(VnLogicalType::Instance(), Connected(x, y, connective));
}

}  // namespace

namespace Vn::Kernel {

VnLogical ConnectScalar(const RValue& self, const RValue& other, Connective connective, int32_t& errorCode)
{
    if (self.IsMixed()) {
        const VnValue content = self.Unwrapped();
        if (content)
            return CombineValues(*content, other, connective, errorCode);
        // The empty logical is neutral: the other operand's own answer.
        return CombineValues(other, *EmptyLogical(), connective, errorCode);
    }
    const int kind = self.ElementKind();
    if ((kind != VnType::LogicalKind && kind != VnType::ErrorKind) || self.DimensionCount() > 0
        || other.DimensionCount() > 0) {
        errorCode = VnError::Value;
        return VnLogical::Error;
    }
    const VnLogical mine = kind == VnType::LogicalKind ? self.ToLogical() : VnLogical::FromError(self.ToError());
    switch (other.ElementKind()) {
    case VnType::MixedKind:
        // The content one level down, a missing one read as the shared empty error value.
        return CombineValues(self, VnValue::Representation(other.Inner()), connective, errorCode);
    case VnType::ErrorKind: return Connected(mine, VnLogical::FromError(other.ToError()), connective);
    case VnType::LogicalKind: return Connected(mine, other.ToLogical(), connective);
    default: errorCode = VnError::Value; return VnLogical::Error;
    }
}

}  // namespace Vn::Kernel

VnValue VnValue::Or(const VnValue& a, const VnValue& b)
{
    return Combine(a, b, Connective::Or);
}

VnValue operator|(const VnValue& a, const VnValue& b)
{
    return VnValue::Or(a, b);
}

VnValue VnValue::Xor(const VnValue& a, const VnValue& b)
{
    return Combine(a, b, Connective::Xor);
}

void VnValue::ToLogical(const VnValue& value, VnLogical& logical, VnValue& errorValue)
{
    errorValue = VnValue();
    if (!value) {
        logical = VnLogical();
        return;
    }
    switch (value->ElementKind()) {
    case VnType::MixedKind:
        if (value->DimensionCount() == 0) {
            ToLogical(value->Inner(), logical, errorValue);
            return;
        }
        break;
    case VnType::ErrorKind:
        if (value->DimensionCount() > 0)
            break;
        if (value->ToError().IsEmpty()) {
            logical = VnLogical();
        } else {
            logical = VnLogical::Error;
            errorValue = value;
        }
        return;
    case VnType::LogicalKind:
        if (value->DimensionCount() > 0)
            break;
        logical = value->ToLogical();
        return;
    default: break;
    }
    logical = VnLogical::Error;
    errorValue = VnErrorType::ValueErrorValue();
}

VnValue VnValue::LogicalAnd(VnValue a, VnValue b)
{
    return LogicalConnective(a, b, Connective::And);
}

VnValue VnValue::LogicalOr(VnValue a, VnValue b)
{
    return LogicalConnective(a, b, Connective::Or);
}

VnValue VnValue::LogicalNot(const VnValue& a)
{
    if (!a)
        return VnValue();
    if (a->DimensionCount() == 0) {
        switch (a->ElementKind()) {
        case VnType::ErrorKind:
            return VnLogicalType::CreateValue(VnLogicalType::Instance(), VnLogical::Not(VnLogical::FromError(a->ToError())));
        case VnType::MixedKind: {
            VnMixedType* mixed = VnMixedType::Instance();
            const VnValue negation = LogicalNot(a->Inner());
            return mixed->CreateValue(*mixed, negation);
        }
        case VnType::LogicalKind:
            return VnLogicalType::CreateValue(VnLogicalType::Instance(), VnLogical::Not(a->ToLogical()));
        default: break;
        }
    }
    return VnErrorType::ValueErrorValue();
}
