#include "types/VnNonOrdinaryValueTokens.h"

#include "VnNamedObject.h"
#include "formats/VnLocaleInfo.h"
#include "formats/VnNumberFormat.h"
#include "tokens/VnTokenlist.h"
#include "types/VnType.h"
#include "values/VnCode32.h"

namespace {

// The type-name token of the tag; false when the type has none (a list without named type).
bool AppendTypeName(VnTokenlist& tokens, const VnType& type, bool onlyTest)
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
        if (!onlyTest)
            tokens.AppendRealType(ref);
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

const VnLocaleInfo& TokensLocale(const VnTokenlist& tokens)
{
    static const VnLocaleInfo defaultLocale;
    return tokens.Locale() ? *tokens.Locale() : defaultLocale;
}

}  // namespace

void Vn::Kernel::AppendTypeTag(VnTokenlist& tokens, const VnType& type)
{
    if (!AppendTypeName(tokens, type, true))
        return;
    tokens.AppendBuiltIn(VnTokenlist::OpenParenToken, VnTokenRef::Null);
    AppendTypeName(tokens, type, false);
    tokens.AppendBuiltIn(VnTokenlist::CloseParenToken, VnTokenRef::Null);
    if (type.Kind() == VnType::RealKind && !type.HasPlainUnit())
        type.Unit()->WriteTokens(tokens, VnTokenRef::One);
}

void Vn::Kernel::AppendSpecialValue(VnTokenlist& tokens, const VnType& type, SpecialValue value)
{
    const VnTokenRef& ref = VnTokenRef::Null;
    if (!tokens.EquationForm()) {
        switch (value) {
        case SpecialValue::Empty:
            return;
        case SpecialValue::Error:
            tokens.AppendSecondErrorToken(ref);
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
    if (tokens.OmitType() || tokens.HasOption(VnTokenlist::TypedElements))
        return;
    AppendTypeTag(tokens, type);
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

QString Vn::Kernel::NumberFormatText(const VnTokenlist& tokens, int32_t value)
{
    return TokensLocale(tokens).FormatInteger(VnInteger(value), VnNumberFormat::DefaultNumberFormat());
}

QString Vn::Kernel::NumberFormatText(const VnTokenlist& tokens, double value)
{
    return TokensLocale(tokens).FormatReal(VnReal(value), VnNumberFormat::DefaultNumberFormat());
}
