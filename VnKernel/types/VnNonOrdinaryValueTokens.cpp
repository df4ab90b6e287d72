#include "types/VnNonOrdinaryValueTokens.h"

#include "VnNamedObject.h"
#include "tokens/VnTokenlist.h"
#include "types/VnType.h"
#include "values/VnCode32.h"

namespace {

// The type argument of a special value; false when the type has no written form here.
bool AppendTypeArgument(VnTokenlist& tokens, const VnType& type, bool onlyTest)
{
    const VnTokenRef& ref = VnTokenRef::Null;
    switch (type.Kind()) {
    case VnType::ErrorKind:
        if (!onlyTest)
            tokens.AppendErrorType(ref);
        return true;
    case VnType::MixedKind:
        if (!onlyTest)
            tokens.AppendMixedType(ref);
        return true;
    case VnType::IntegerKind:
        if (!onlyTest)
            tokens.AppendIntegerType(ref);
        return true;
    case VnType::RealKind:
        if (onlyTest)
            return true;
        if (type.HasPlainUnit())
            tokens.AppendRealType(ref);
        else
            type.Unit()->WriteTokens(tokens, ref);
        return true;
    case VnType::TextKind:
        if (!onlyTest)
            tokens.AppendTextType(ref);
        return true;
    case VnType::LogicalKind:
        if (!onlyTest)
            tokens.AppendLogicalType(ref);
        return true;
    case VnType::ListKind: {
        const VnNamedObject* owner = type.TypeOwner();
        if (owner && !onlyTest)
            tokens.Add(ref, const_cast<VnNamedObject*>(owner));
        return owner != nullptr;
    }
    default:
        return false;
    }
}

}  // namespace

void Vn::Kernel::AppendSpecialValue(VnTokenlist& tokens, const VnType& type, SpecialValue value)
{
    const VnTokenRef& ref = VnTokenRef::Null;
    if (!tokens.EquationForm()) {
        switch (value) {
        case SpecialValue::Empty:
            return;
        case SpecialValue::Error:
            tokens.AppendKeywordQuestionMark(ref);
            return;
        case SpecialValue::MinusInfinity:
            tokens.AppendSubtractName(ref);
            tokens.AppendInfinityName(VnTokenRef::Null);
            return;
        case SpecialValue::PlusInfinity:
            tokens.AppendInfinityName(ref);
            return;
        }
    }
    switch (value) {
    case SpecialValue::Empty:
        tokens.AppendEmptyName(ref);
        break;
    case SpecialValue::Error:
        tokens.AppendIndefiniteName(ref);
        break;
    case SpecialValue::MinusInfinity:
        tokens.AppendSubtractName(ref);
        tokens.AppendInfinityName(VnTokenRef::Null);
        break;
    case SpecialValue::PlusInfinity:
        tokens.AppendInfinityName(ref);
        break;
    }
    if (tokens.OmitType() || tokens.HasOption(VnTokenlist::TypedElements) || !AppendTypeArgument(tokens, type, true))
        return;
    tokens.AppendBuiltIn(VnTokenlist::OpenParenToken, VnTokenRef::Null);
    AppendTypeArgument(tokens, type, false);
    tokens.AppendBuiltIn(VnTokenlist::CloseParenToken, VnTokenRef::Null);
}

bool Vn::Kernel::AppendSpecialCode(VnTokenlist& tokens, const VnType& type, int32_t code)
{
    switch (code) {
    case VnCode32::Empty: AppendSpecialValue(tokens, type, SpecialValue::Empty); return true;
    case VnCode32::PlusInfinity: AppendSpecialValue(tokens, type, SpecialValue::PlusInfinity); return true;
    case VnCode32::MinusInfinity: AppendSpecialValue(tokens, type, SpecialValue::MinusInfinity); return true;
    default: break;
    }
    if (!VnCode32::IsError(code))
        return false;
    AppendSpecialValue(tokens, type, SpecialValue::Error);
    return true;
}
