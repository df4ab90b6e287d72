#include "values/VnValue.h"

#include "base/VnException.h"
#include "types/VnErrorType.h"
#include "types/VnType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"

#include <typeinfo>

namespace {

using RValue = VnValue::RValue;

const char kValueSourceFile[] = "VnKernel/VnValue";

VnType* BuiltInTypeOfKind(int kind)
{
    VnType* type = VnType::BuiltIn(kind);
    if (!type)
        Vn::Kernel::RaiseInvalidCase(__LINE__, kValueSourceFile, QStringLiteral("VnType::BuiltIn(%1)").arg(kind));
    return type;
}

// A copy-on-write setter needs a value to clone.
RValue& Held(const VnValue& value, const char* function)
{
    if (!value)
        Vn::Kernel::RaiseInvalidCase(__LINE__, kValueSourceFile, QString::fromLatin1(function));
    return *value;
}

}  // namespace

// ---- VnValue

VnValue::VnValue(const VnPtr<RElement>& element) : VnValue(element ? element->Value() : VnValue()) {}

bool VnValue::IsScalar(const VnValue& value)
{
    return !value || value->DimensionCount() == 0;
}

bool VnValue::IsArray(const VnValue& value)
{
    return value && value->DimensionCount() > 0;
}

bool VnValue::IsTrue(const VnValue& value)
{
    return value && value->ToLogical().code == VnLogical::True;
}

bool VnValue::HasValue(const VnValue& value)
{
    return value && value->HasValue();
}

uint32_t VnValue::ElementCount(const VnValue& value)
{
    return Representation(value).ElementCount();
}

VnValue VnValue::ElementAt(const VnValue& value, uint32_t index)
{
    if (!value || index >= value->ElementCount())
        return VnValue();
    return value->ElementAt(index);
}

void* VnValue::ElementStorage(const VnValue& value)
{
    return value ? value->ElementData() : nullptr;
}

const VnDimensions& VnValue::Dimensions(const VnValue& value)
{
    return value ? value->Dimensions() : VnDimensions::Empty();
}

VnValue::RValue& VnValue::Representation(const VnValue& value)
{
    if (value)
        return *value;
    // The shared empty error value lives for the rest of the process.
    return *VnErrorType::EmptyValue();
}

VnValue VnValue::Inner(const VnValue& value)
{
    return value ? value->Inner() : VnValue();
}

VnValue VnValue::Unwrapped(const VnValue& value)
{
    return value ? value->Unwrapped() : VnValue();
}

QString VnValue::Text(const VnValue& value)
{
    return value ? value->Text() : QString();
}

VnReal VnValue::ToReal(const VnValue& value)
{
    return value ? value->ToReal() : VnReal::Empty();
}

VnReal VnValue::ToReal(const VnValue& value, VnReal fallback)
{
    return value ? value->ToReal() : fallback;
}

VnInteger VnValue::ToInteger(const VnValue& value)
{
    return value ? value->ToInteger() : VnInteger();
}

void VnValue::ToLogicalElement(const VnValue& value, VnLogical& element)
{
    const VnValue content = Unwrapped(value);
    element = content ? content->ToLogical() : VnLogical();
}

void VnValue::Detach(VnValue& value)
{
    if (value && value->IsShared())
        value = value->Clone();
}

void VnValue::SetInteger(VnValue& value, VnInteger integer)
{
    VnValue copy = Held(value, "VnValue::SetInteger").Clone();
    copy->Set(integer);
    value = std::move(copy);
}

void VnValue::SetReal(VnValue& value, VnReal real)
{
    if (!value) {
        value = new VnScalarValue<VnReal>(BuiltInTypeOfKind(VnType::RealKind), real);
        return;
    }
    VnValue copy = value->Clone();
    copy->Set(real);
    value = std::move(copy);
}

void VnValue::SetText(VnValue& value, const QString& text)
{
    VnValue copy = Held(value, "VnValue::SetText").Clone();
    copy->Set(text);
    value = std::move(copy);
}

void VnValue::SetError(VnValue& value, VnError code)
{
    VnValue copy = Held(value, "VnValue::SetError").Clone();
    copy->Set(code);
    value = std::move(copy);
}

void VnValue::CloneAndAdjust(VnValue& value, VnEnumeration code)
{
    VnValue copy = Held(value, "VnValue::CloneAndAdjust").Clone();
    copy->Set(code);
    value = std::move(copy);
}

void VnValue::SetShared(VnValue& value, const VnValue& shared)
{
    if (value && value->IsMixed()) {
        VnValue copy = value->Clone();
        static_cast<VnScalarValue<VnValue>&>(*copy).SetInner(shared);
        value = std::move(copy);
    } else {
        value = shared;
    }
}

void VnValue::AssignElement(VnValue& target, uint32_t index, const VnValue& source)
{
    Detach(target);
    RValue& element = Held(target, "VnValue::AssignElement");
    if (!source) {
        element.SetEmptyAt(index);
    } else if (source->DimensionCount() == 0) {
        element.AssignAt(index, source);
    } else if (index < source->ElementCount() && element.IsCompatible(*source)) {
        if (source->ElementKind() == element.ElementKind())
            element.SetElement(index, source->ElementPointer(index));
        else
            element.AssignAt(index, source->ElementAt(index));
    } else {
        element.SetEmptyAt(index);
    }
}

VnValue VnValue::CopyFromVector(const QVector<VnValue>& values, int index)
{
    return values.at(index);
}

VnValue VnValue::AsMixed(const VnValue& value)
{
    if (!value || value->ElementKind() == VnType::MixedKind)
        return value;
    return VnValue(new VnScalarValue<VnValue>(BuiltInTypeOfKind(VnType::MixedKind), value));
}

// ---- VnValue::RValue

VnValue::RValue::RValue(const VnType* type) noexcept : mType(type) {}

VnValue::RValue::RValue(const RValue& other) noexcept : VnShared(other), mType(other.mType) {}

VnValue::RValue::~RValue() = default;

int VnValue::RValue::DimensionCount() const
{
    return 0;
}

const VnDimension& VnValue::RValue::Dimension(int position) const
{
    Vn::Kernel::RaiseInvalidCase(__LINE__, kValueSourceFile,
                                 QStringLiteral("VnValue::RValue::Dimension(%1)").arg(position));
}

const VnDimensions& VnValue::RValue::Dimensions() const
{
    return VnDimensions::Empty();
}

uint32_t VnValue::RValue::ElementCount() const
{
    return 1;
}

uint32_t VnValue::RValue::ByteSize() const
{
    return (mType ? mType->ByteSize() : 0) + sizeof(*this);
}

void* VnValue::RValue::ElementsEnd() const
{
    return static_cast<char*>(ElementData()) + size_t(ElementCount()) * ElementWidth();
}

void* VnValue::RValue::ElementPointer(uint32_t offset) const
{
    return offset < ElementCount() ? RawElementPointer(offset) : nullptr;
}

void* VnValue::RValue::RawElementPointer(uint32_t offset) const
{
    return static_cast<char*>(ElementData()) + size_t(offset) * ElementWidth();
}

void* VnValue::RValue::ElementPointerAt(uint32_t) const
{
    return ElementData();
}

void* VnValue::RValue::ElementPointerAtKey(const QVector<VnValue>&) const
{
    return ElementData();
}

VnValueElement VnValue::RValue::ValueElement() const
{
    RaiseNeverCalled("ValueElement");
}

VnValueElement VnValue::RValue::ValueElement(uint32_t) const
{
    RaiseNeverCalled("ValueElement");
}

void VnValue::RValue::Set(double number)
{
    Set(VnReal(number));
}

void VnValue::RValue::Set(int number)
{
    Set(VnInteger(number));
}

void VnValue::RValue::Set(VnEnumeration) {}
void VnValue::RValue::Set(const QString&) {}
void VnValue::RValue::Set(VnLogical) {}
void VnValue::RValue::Set(VnReal) {}
void VnValue::RValue::Set(VnInteger) {}
void VnValue::RValue::Set(VnError) {}

void VnValue::RValue::SetEmptyKeepingKinds()
{
    SetEmpty();
}

void VnValue::RValue::SetZero() {}

int VnValue::RValue::Sign() const
{
    return 0;
}

VnValue VnValue::RValue::Abs() const
{
    const VnError code = IsEmpty() ? VnError(VnCode32::Empty) : VnError(VnCode32::Error);
    return VnValue(new VnScalarValue<VnError>(VnType::BuiltIn(VnType::ErrorKind), code));
}

bool VnValue::RValue::IsError() const
{
    return false;
}

bool VnValue::RValue::IsProper() const
{
    return !IsEmpty() && !IsError();
}

bool VnValue::RValue::IsUndefined() const
{
    return IsEmpty() || IsError();
}

bool VnValue::RValue::IsFinite() const
{
    return false;
}

bool VnValue::RValue::IsNormal() const
{
    return !IsUndefined();
}

bool VnValue::RValue::IsNumber() const
{
    return false;
}

bool VnValue::RValue::IsZero() const
{
    return false;
}

bool VnValue::RValue::IsZeroOrEmpty() const
{
    return IsEmpty();
}

bool VnValue::RValue::IsMixed() const
{
    return false;
}

bool VnValue::RValue::IsEmptyElement(uint32_t) const
{
    return IsEmpty();
}

bool VnValue::RValue::HasValue() const
{
    return true;
}

VnLogical VnValue::RValue::Not() const
{
    return VnLogical::Error;
}

VnReal VnValue::RValue::ToReal() const
{
    return 0.0;
}

VnInteger VnValue::RValue::ToInteger() const
{
    return 0;
}

VnLogical VnValue::RValue::ToLogical() const
{
    return VnLogical::False;
}

VnEnumeration VnValue::RValue::ToEnumeration() const
{
    return 0;
}

VnError VnValue::RValue::ToError() const
{
    return VnCode32::Error;
}

QString VnValue::RValue::Text() const
{
    return QString();
}

VnReal VnValue::RValue::AsReal() const
{
    return VnReal::Error();
}

QString VnValue::RValue::FormatText(const VnLocaleInfo*, const VnNumberFormat&) const
{
    RaiseNeverCalled("FormatText");
}

VnValue VnValue::RValue::Inner() const
{
    return VnValue(const_cast<RValue*>(this));
}

VnValue VnValue::RValue::Unwrapped() const
{
    return VnValue(const_cast<RValue*>(this));
}

VnValue VnValue::RValue::ToMixed() const
{
    if (ElementKind() == VnType::MixedKind)
        return VnValue(const_cast<RValue*>(this));
    VnType* mixed = BuiltInTypeOfKind(VnType::MixedKind);
    if (DimensionCount() == 0)
        return VnValue(new VnScalarValue<VnValue>(mixed, VnValue(const_cast<RValue*>(this))));
    auto* array = new VnArrayValue<VnValue>(mixed, Dimensions());
    VnValue result(array);
    const uint32_t count = ElementCount();
    if (array->ElementCount() < count)
        array->AppendElements(count - array->ElementCount());
    else if (array->ElementCount() > count)
        array->RemoveElements(count, array->ElementCount() - count);
    VnValue* elements = array->Data();
    for (uint32_t i = 0; i < count; ++i)
        elements[i] = ElementAt(i);
    return result;
}

bool VnValue::RValue::IsCompatible(const RValue& other) const
{
    const bool typesCompatible =
        mType == other.mType || (mType && other.mType && mType->IsCompatible(*other.mType));
    return typesCompatible && VnDimensions::IsEqual(Dimensions(), other.Dimensions());
}

VnLogical VnValue::RValue::LessZero() const
{
    return VnLogical::Error;
}

VnLogical VnValue::RValue::LessOrEqualZero() const
{
    return VnLogical::Error;
}

VnLogical VnValue::RValue::EqualZero() const
{
    return VnLogical::Error;
}

VnLogical VnValue::RValue::And(const RValue&, int32_t& errorCode) const
{
    errorCode = VnError::Value;
    return VnLogical::Error;
}

VnLogical VnValue::RValue::Or(const RValue&, int32_t& errorCode) const
{
    errorCode = VnError::Value;
    return VnLogical::Error;
}

VnLogical VnValue::RValue::Xor(const RValue&, int32_t& errorCode) const
{
    errorCode = VnError::Value;
    return VnLogical::Error;
}

VnLogical VnValue::RValue::Less(const RValue&, int32_t&) const
{
    return VnLogical::Error;
}

VnLogical VnValue::RValue::LessOrEqual(const RValue&, int32_t&) const
{
    return VnLogical::Error;
}

VnLogical VnValue::RValue::Equal(const RValue&, int32_t&) const
{
    return VnLogical::Error;
}

VnLogical VnValue::RValue::GreaterOrEqual(const RValue& other, int32_t& errorCode) const
{
    return VnLogical::Not(Less(other, errorCode));
}

VnLogical VnValue::RValue::Greater(const RValue& other, int32_t& errorCode) const
{
    return VnLogical::Not(LessOrEqual(other, errorCode));
}

VnLogical VnValue::RValue::NotEqual(const RValue& other, int32_t& errorCode) const
{
    return VnLogical::Not(Equal(other, errorCode));
}

void VnValue::RValue::SetAt(uint32_t, VnEnumeration) {}
void VnValue::RValue::SetAt(uint32_t, const QString&) {}
void VnValue::RValue::SetAt(uint32_t, VnLogical) {}
void VnValue::RValue::SetAt(uint32_t, VnReal) {}
void VnValue::RValue::SetAt(uint32_t, VnInteger) {}
void VnValue::RValue::SetAt(uint32_t, VnError) {}

void VnValue::RValue::ClearAt(uint32_t index)
{
    SetEmptyAt(index);
}

void VnValue::RValue::ClearElements()
{
    for (uint32_t i = 0, n = ElementCount(); i < n; ++i)
        ClearElement(i);
}

void VnValue::RValue::ReleaseElements()
{
    for (uint32_t i = 0, n = ElementCount(); i < n; ++i)
        SetEmptyAt(i);
}

void VnValue::RValue::AddAt(uint32_t, VnEnumeration) {}
void VnValue::RValue::AddAt(uint32_t, const QString&) {}
void VnValue::RValue::AddAt(uint32_t, VnLogical) {}
void VnValue::RValue::AddAt(uint32_t, VnReal) {}
void VnValue::RValue::AddAt(uint32_t, VnInteger) {}
void VnValue::RValue::AddAt(uint32_t, VnError) {}

void VnValue::RValue::AddReal(const RValue&) {}
void VnValue::RValue::AddRealScaled(const RValue&, double) {}
void VnValue::RValue::SubtractReal(const RValue&) {}
void VnValue::RValue::SubtractRealScaled(const RValue&, double) {}
void VnValue::RValue::AddInteger(const RValue&) {}
void VnValue::RValue::SubtractInteger(const RValue&) {}
void VnValue::RValue::OrLogical(const RValue&) {}
void VnValue::RValue::ReplaceText(const RValue&) {}
void VnValue::RValue::ReplaceError(const RValue&) {}
void VnValue::RValue::AndNotLogical(const RValue&) {}
void VnValue::RValue::ClearText(const RValue&) {}
void VnValue::RValue::ClearError(const RValue&) {}
void VnValue::RValue::AssignReal(const RValue&) {}
void VnValue::RValue::SetScaledDifference(const RValue&, const RValue&, double) {}
void VnValue::RValue::SetDifference(const RValue&, const RValue&) {}
void VnValue::RValue::AddDifference(const RValue&, const RValue&) {}
void VnValue::RValue::AddScaledDifference(const RValue&, const RValue&, double) {}

void VnValue::RValue::AddMixedScaled(const RValue&, const VnValue&)
{
    RaiseNeverCalled("AddMixedScaled");
}

void VnValue::RValue::AddMixed(const RValue&)
{
    RaiseNeverCalled("AddMixed");
}

void VnValue::RValue::SubtractMixedScaled(const RValue&, const VnValue&)
{
    RaiseNeverCalled("SubtractMixedScaled");
}

void VnValue::RValue::SubtractMixed(const RValue&)
{
    RaiseNeverCalled("SubtractMixed");
}

void VnValue::RValue::Age(const void*, double)
{
    RaiseNeverCalled("Age");
}

void VnValue::RValue::AdvanceStage(const void*, double, uint32_t)
{
    RaiseNeverCalled("AdvanceStage");
}

void VnValue::RValue::AppendElements(uint32_t)
{
    RaiseNeverCalled("AppendElements");
}

void VnValue::RValue::RemoveElements(uint32_t, uint32_t)
{
    RaiseNeverCalled("RemoveElements");
}

void VnValue::RValue::RotateElements(uint32_t, uint32_t, uint32_t)
{
    RaiseNeverCalled("RotateElements");
}

void VnValue::RValue::Reshape(const VnDimensions&)
{
    RaiseNeverCalled("Reshape");
}

void VnValue::RValue::WriteTokens(VnTokenlist& tokens, int layout) const
{
    if (!mType)
        RaiseNeverCalled("WriteTokens");
    mType->ToTokens(tokens, VnValue(const_cast<RValue*>(this)), layout);
}

void VnValue::RValue::WriteElementRange(VnTokenlist&, const void*, uint32_t, uint32_t) const
{
    RaiseNeverCalled("WriteElementRange");
}

void VnValue::RValue::WriteElementAt(VnTokenlist&, const void*, uint32_t) const
{
    RaiseNeverCalled("WriteElementAt");
}

void VnValue::RValue::WritePacked(VnTokenlist&, const void*, const VnUnit*) const
{
    RaiseNeverCalled("WritePacked");
}

VnValue VnValue::RValue::ValueAtPosition(double, uint32_t, uint32_t, int) const
{
    RaiseNeverCalled("ValueAtPosition");
}

VnValue VnValue::RValue::ConvertTo(const VnType*, int, bool) const
{
    RaiseNeverCalled("ConvertTo");
}

VnValue VnValue::RValue::Retype(const VnType*, bool&)
{
    RaiseNeverCalled("Retype");
}

void VnValue::RValue::AcceptTermVisitor(VnValueTermVisitor&) const
{
    RaiseNeverCalled("AcceptTermVisitor");
}

void VnValue::RValue::DetachAndSet(VnValue& value, VnLogical logical)
{
    VnValue copy = Held(value, "VnValue::RValue::DetachAndSet").Clone();
    copy->Set(logical);
    value = std::move(copy);
}

void VnValue::RValue::RaiseNeverCalled(const char* function)
{
    throw VnSystemException(__LINE__, kValueSourceFile,
                            Vn::Kernel::NeverCalledText(QStringLiteral("VnValue::RValue::") + QLatin1String(function)));
}

bool VnValue::RValue::OperandFits(const RValue& operand) const
{
    return operand.ElementCount() == 1 || operand.ElementCount() == ElementCount();
}

// ---- Mixed element rules

VnValue VnElementTraits<VnValue>::Error()
{
    return VnErrorType::UndefinedValue();
}

bool VnElementTraits<VnValue>::IsEqual(const VnValue& a, const VnValue& b)
{
    if (a.get() == b.get())
        return true;
    if (IsEmpty(a) || IsEmpty(b))
        return IsEmpty(a) && IsEmpty(b);
    return typeid(*a) == typeid(*b) && a->IsEqual(*b);
}

bool VnElementTraits<VnValue>::IsLess(const VnValue& a, const VnValue& b)
{
    if (IsEmpty(a) || IsEmpty(b))
        return IsEmpty(b) ? false : true;
    if (typeid(*a) != typeid(*b)) {
        if (a->ElementKind() != b->ElementKind())
            return a->ElementKind() < b->ElementKind();
        return a->DimensionCount() < b->DimensionCount();
    }
    return a->IsLess(*b);
}

void VnElementTraits<VnValue>::Write(QDataStream&, const VnValue&)
{
    throw VnSystemException(__LINE__, kValueSourceFile, Vn::Kernel::NeverCalledText(QStringLiteral("VnValue::RValue::ToBytes")));
}

void VnElementTraits<VnValue>::Read(QDataStream&, VnValue&)
{
    throw VnSystemException(__LINE__, kValueSourceFile, Vn::Kernel::NeverCalledText(QStringLiteral("VnValue::RValue::FromBytes")));
}

// ---- Free helpers

namespace Vn::Kernel {

void SetElementFromValue(QVector<VnValueElement>& elements, int position, const VnValue& value)
{
    elements[position] = value ? value->ValueElement() : VnValueElement();
}

VnValue MakeLogicalValue(const VnType* type, VnLogical logical)
{
    return VnValue(new VnScalarValue<VnLogical>(type, logical));
}

}  // namespace Vn::Kernel
