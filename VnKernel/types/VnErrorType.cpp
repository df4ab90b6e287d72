#include "types/VnErrorType.h"

#include "tokens/VnTokenlist.h"
#include "types/VnElementSearch.h"
#include "types/VnSubsetType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"
#include "values/VnValueElementVector.h"
#include "values/VnValueReading.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

using Vn::Kernel::Reading;

VnValue SharedErrorValue(const VnType* type, int32_t code)
{
    VnValue value(new VnScalarValue<VnError>(type, VnError(code)));
    value->MakePermanent();
    return value;
}

int ErrorOrdinal(VnError code)
{
    return VnErrorType::IsElementCode(code) ? code.code : -1;
}

}  // namespace

VnErrorType::VnErrorType()
{
    for (int32_t code = 0; code < VnError::CodeCount; ++code)
        mCodes[code] = SharedErrorValue(this, code);
    mEmpty = SharedErrorValue(this, VnError::Empty);
    mUndefined = SharedErrorValue(this, VnError::Error);
}

VnErrorType::~VnErrorType() = default;

VnErrorType* VnErrorType::Instance()
{
    static VnErrorType* const instance = [] {
        auto* type = new VnErrorType;
        // Permanent before it is registered, so a refused registration cannot release it.
        type->MakePermanent();
        BuiltIns().Register(type);
        return type;
    }();
    return instance;
}

VnValue VnErrorType::ValueOfCode(VnError code)
{
    const VnErrorType* type = Instance();
    if (IsElementCode(code))
        return type->mCodes[code.code];
    return code.code == VnError::Empty ? type->mEmpty : type->mUndefined;
}

VnValue VnErrorType::CodeValue(VnError code)
{
    return Instance()->mCodes[IsElementCode(code) ? code.code : VnError::NotAvailable];
}

VnValue VnErrorType::UndefinedValue() { return Instance()->mUndefined; }
VnValue VnErrorType::EmptyValue() { return Instance()->mEmpty; }
VnValue VnErrorType::ValueErrorValue() { return ValueOfCode(VnError::Value); }
VnValue VnErrorType::UnitErrorValue() { return ValueOfCode(VnError::Unit); }
VnValue VnErrorType::DimensionErrorValue() { return ValueOfCode(VnError::Dimension); }
VnValue VnErrorType::DivisionErrorValue() { return ValueOfCode(VnError::DivideByZero); }

VnValue VnErrorType::NewValue(const VnType* type, VnError code)
{
    return VnValue(new VnScalarValue<VnError>(type, code));
}

VnPtr<VnType> VnErrorType::UnboundedType() const { return Instance(); }
VnPtr<VnType> VnErrorType::BaseType() const { return Instance(); }
VnPtr<VnType> VnErrorType::DifferenceType() const { return Instance(); }
VnPtr<VnType> VnErrorType::CreateLevelType(int level) const { return level == 0 ? Self() : nullptr; }

VnPtr<VnType> VnErrorType::WithKindOf(const VnType& other) const
{
    return other.BaseType().get() == Instance() ? Self() : nullptr;
}

// ---- Elements and positions

VnValue VnErrorType::operator[](int ordinal) const
{
    if (ordinal == VnError::Empty)
        return mEmpty;
    if (ordinal == VnError::Error)
        return mUndefined;
    return mCodes[IsElementCode(ordinal) ? ordinal : VnError::Dimension];
}

VnValue VnErrorType::FirstValue() const { return mCodes[VnError::Null]; }
VnValue VnErrorType::LastValue() const { return mCodes[VnError::Dimension]; }
VnValue VnErrorType::EndBound() const { return mCodes[VnError::Dimension]; }
VnValue VnErrorType::StopValue() const { return mCodes[VnError::Dimension]; }
VnValue VnErrorType::EndValue() const { return mCodes[VnError::Dimension]; }
VnValue VnErrorType::StepAt(int) const { return mCodes[VnError::Dimension]; }

void VnErrorType::ValueAt(int ordinal, VnValue::RValue& value) const
{
    value.Set(VnError(ordinal));
}

void VnErrorType::ValueAt(int ordinal, VnValue& value) const
{
    if (value)
        VnValue::SetError(value, ordinal);
    else
        value = NewValue(this, ordinal);
}

void VnErrorType::ValueAt(int ordinal, VnError& value) const
{
    value = ordinal;
}

VnError VnErrorType::ErrorAt(int index) const
{
    return index;
}

// ---- Membership and ordinals

bool VnErrorType::Contains(const VnValue::RElement& element) const
{
    return IsElementCode(element.ToError());
}

int VnErrorType::Ordinal(VnError value) const { return ErrorOrdinal(value); }
int VnErrorType::Ordinal(const VnValue::RElement& element) const { return ErrorOrdinal(element.ToError()); }
int VnErrorType::Ordinal(const VnValue& value) const { return ErrorOrdinal(Reading<VnError>(value)); }
int VnErrorType::OrdinalLowerBound(VnError value) const { return ErrorOrdinal(value); }
int VnErrorType::OrdinalLowerBound(const VnValue::RElement& element) const { return ErrorOrdinal(element.ToError()); }
int VnErrorType::OrdinalLowerBound(const VnValue& value) const { return ErrorOrdinal(Reading<VnError>(value)); }
VnReal VnErrorType::RealOrdinalEx(VnError value) const { return double(ErrorOrdinal(value)); }
VnReal VnErrorType::RealOrdinalEx(const VnValue::RElement& element) const { return double(ErrorOrdinal(element.ToError())); }
VnReal VnErrorType::RealOrdinalEx(const VnValue& value) const { return double(ErrorOrdinal(Reading<VnError>(value))); }

// ---- Texts

QString VnErrorType::ElementName(int index, const DisplayContext& context) const
{
    return ValueToText(*this, VnError(index), context);
}

QString VnErrorType::ElementLabel(int index, const DisplayContext& context) const
{
    return ValueToText(*this, VnError(index), context);
}

QString VnErrorType::ValueText(VnError value, const DisplayContext& context) const
{
    return ValueToText(*this, value, context);
}

QString VnErrorType::ValueText(const VnValue& value, const DisplayContext& context) const
{
    return ValueToText(*this, Reading<VnError>(value), context);
}

// ---- Tokens

void VnErrorType::ToTokens(VnTokenlist& tokens, VnError value) const
{
    const VnTokenRef& ref = VnTokenRef::Null;
    const bool undefined = value.IsError();
    if (!tokens.EquationForm()) {
        if (undefined)
            tokens.AppendKeywordQuestionMark(ref);
        else if (!value.IsEmpty())
            tokens.AppendText(ref, VnError::Text(IsElementCode(value) ? value : VnError(VnError::NotAvailable)));
        return;
    }
    if (!value.IsEmpty() && !undefined) {
        tokens.AppendErrorConstant(ref, IsElementCode(value) ? value.code : VnError::NotAvailable);
        return;
    }
    if (undefined)
        tokens.AppendIndefiniteName(ref);
    else
        tokens.AppendEmptyName(ref);
    if (!tokens.OmitType()) {
        tokens.AppendBuiltIn(VnTokenlist::OpenParenToken, VnTokenRef::Null);
        tokens.AppendErrorType(VnTokenRef::Null);
        tokens.AppendBuiltIn(VnTokenlist::CloseParenToken, VnTokenRef::Null);
    }
}

void VnErrorType::ToTokens(VnTokenlist& tokens, const VnValue& value, int layout) const
{
    if (VnValue::IsArray(value))
        VnType::ToTokens(tokens, value, layout);
    else
        ToTokens(tokens, Reading<VnError>(value));
}

void VnErrorType::GetTypeTokens(VnTokenlist& tokens) const
{
    tokens.AppendErrorType(VnTokenRef::Null);
}

void VnErrorType::ReferenceTokens(VnTokenlist& tokens) const
{
    tokens.AppendErrorType(VnTokenRef::Null);
}

void VnErrorType::InlineTokens(VnTokenlist& tokens) const
{
    tokens.AppendErrorType(VnTokenRef::Null);
}

void VnErrorType::VisitNamedObjects(const std::function<void(VnNamedObject*)>& visitor) const
{
    for (int code = 0; code < VnError::CodeCount; ++code)
        visitor(VnTokenlist::BuiltInObject(VnTokenlist::BuiltIn(VnTokenlist::NullError + code)));
}

// ---- Elements

VnValueElement VnErrorType::CreateElement(const QDomElement& element) const
{
    const QString text = element.firstChild().nodeValue().trimmed();
    VnError code = VnError::Error;
    if (text.isEmpty()) {
        code = VnError::Empty;
    } else if (text != QLatin1String("?")) {
        bool ok = false;
        const int number = text.toInt(&ok, 10);
        if (ok && IsElementCode(number))
            code = number;
    }
    return VnValueElement(new VnElement<VnError>(code));
}

VnValueElement VnErrorType::CreateElement(int code) const
{
    return VnValueElement(new VnElement<VnError>(VnError(code)));
}

QDomElement VnErrorType::AsDomElement(QDomDocument& document, const VnValue::RElement& element) const
{
    QDomElement node = document.createElement(QStringLiteral("element"));
    const VnError code = element.ToError();
    const QString text = code.IsEmpty() ? QString() : code.IsError() ? QStringLiteral("?") : QString::number(code.code);
    node.appendChild(document.createTextNode(text));
    return node;
}

VnValueElementVector VnErrorType::CreateValueElements(int count) const
{
    return VnValueElementVector(new VnValueElementVector::Elements<VnError>(count > 0 ? count : 0, this));
}

// ---- Values

VnValue VnErrorType::CreateValue(const VnDimensions& dimensions) const
{
    if (dimensions.Count() > 0)
        return VnValue(new VnArrayValue<VnError>(this, dimensions));
    return NewValue(this, VnError::Empty);
}

VnValue VnErrorType::CreateValue(const VnValue::RElement& element) const
{
    return (*this)[element.ToError().code];
}

VnValue VnErrorType::CreateValue(const VnType& target, const VnValue& source) const
{
    if (!source || source->IsEmpty())
        return NewValue(&target, VnError::Empty);
    if (source->Type() == &target)
        return source;
    const int kind = source->Type() ? source->Type()->Kind() : -1;
    if (kind == ErrorKind)
        return NewValue(&target, source->ToError());
    if (kind == MixedKind) {
        // A mixed array is its own inner value: it has no error reading.
        const VnValue inner = VnValue::Inner(source);
        return inner.get() == source.get() ? VnValue() : CreateValue(target, inner);
    }
    return VnValue();
}

VnValue VnErrorType::CreateValue() const { return NewValue(this, VnError::Empty); }
VnValue VnErrorType::CreatePlusInfinityValue() const { return mCodes[VnError::Number]; }
VnValue VnErrorType::CreateMinusInfinityValue() const { return mCodes[VnError::Number]; }
VnValue VnErrorType::CreateErrorValue() const { return mUndefined; }
VnValue VnErrorType::CreateEmptyValue() const { return mEmpty; }
VnValue VnErrorType::CreateValueFromReal(VnReal value) const { return NewValue(this, VnError::FromReal(value)); }

// ---- Subsets and set operations

VnPtr<VnType> VnErrorType::CreateSubset(const QVector<int>& codes) const
{
    QVector<VnError> members;
    members.reserve(codes.size());
    for (const int code : codes)
        members.append(VnError(code));
    return new VnSubsetType<VnError>(this, std::move(members), TypeMode(), nullptr);
}

VnPtr<VnType> VnErrorType::CreateSubset() const
{
    return new VnSubsetType<VnError>(this, nullptr);
}

VnPtr<VnType> VnErrorType::AsSubset() const
{
    QVector<VnError> members;
    for (int32_t code = 0; code < VnError::CodeCount; ++code)
        members.append(VnError(code));
    return new VnSubsetType<VnError>(this, std::move(members), Fixpoints, nullptr);
}

VnPtr<VnType> VnErrorType::operator|(const VnType&) const { return Instance(); }
VnPtr<VnType> VnErrorType::UnionWith(const VnType&) const { return Instance(); }

VnPtr<VnType> VnErrorType::operator&(const VnType& other) const
{
    return other.IsSubset() ? VnPtr<VnType>(const_cast<VnType*>(&other)) : Instance();
}

VnPtr<VnType> VnErrorType::IntersectionWith(const VnType& other) const
{
    return VnPtr<VnType>(const_cast<VnType*>(&other));
}

int VnErrorType::MatchExact(const VnValue& value, const void* values, int count) const
{
    return Vn::Kernel::FindExact(Reading<VnError>(value).code, static_cast<const int32_t*>(values), count);
}

int VnErrorType::MatchLower(const VnValue& value, const void* values, int count) const
{
    return Vn::Kernel::FindLower(Reading<VnError>(value).code, static_cast<const int32_t*>(values), count);
}

int VnErrorType::MatchUpper(const VnValue& value, const void* values, int count) const
{
    return Vn::Kernel::FindUpper(Reading<VnError>(value).code, static_cast<const int32_t*>(values), count);
}

// ---- Operations this type does not support

VnPtr<VnType> VnErrorType::ToCompatible(const VnType&) const
{
    RaiseNeverCalled(__LINE__, "ToCompatible", "VnType");
}

bool VnErrorType::Constrained() const
{
    RaiseNeverCalled(__LINE__, "Constrained");
}

bool VnErrorType::Equidistant() const
{
    RaiseNeverCalled(__LINE__, "Equidistant");
}

bool VnErrorType::HasRegularSteps() const
{
    RaiseNeverCalled(__LINE__, "HasRegularSteps");
}

bool VnErrorType::StepEquals(const VnValue&) const
{
    RaiseNeverCalled(__LINE__, "StepEquals", "VnValue");
}

void VnErrorType::StepAt(int, VnValue::RValue&) const
{
    RaiseNeverCalled(__LINE__, "StepAt", "VnValue::RValue");
}

void VnErrorType::StepAt(int, VnValue&) const
{
    RaiseNeverCalled(__LINE__, "StepAt", "VnValue");
}
