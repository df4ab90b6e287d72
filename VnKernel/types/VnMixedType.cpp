#include "types/VnMixedType.h"

#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnRealType.h"
#include "types/VnSubsetType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"
#include "values/VnValueElementVector.h"

namespace {

VnValue MadePermanent(VnValue value)
{
    value->MakePermanent();
    return value;
}

}  // namespace

VnMixedType::VnMixedType()
{
    // The empty value first: the converting CreateValue answers a null source with it.
    mEmpty = MadePermanent(VnValue(new VnScalarValue<VnValue>(this)));
    mError = MadePermanent(CreateValue(*this, VnErrorType::UndefinedValue()));
    mPlusInfinity = MadePermanent(CreateValue(*this, VnIntegerType::PlusInfinityValue()));
    mMinusInfinity = MadePermanent(CreateValue(*this, VnIntegerType::MinusInfinityValue()));
}

VnMixedType::~VnMixedType() = default;

VnMixedType* VnMixedType::Instance()
{
    static VnMixedType* const instance = [] {
        auto* type = new VnMixedType;
        // Permanent before it is registered, so a refused registration cannot release it.
        type->MakePermanent();
        BuiltIns().Register(type);
        return type;
    }();
    return instance;
}

const VnValue& VnMixedType::EmptyValue() { return Instance()->mEmpty; }
const VnValue& VnMixedType::ErrorValue() { return Instance()->mError; }
const VnValue& VnMixedType::PlusInfinityValue() { return Instance()->mPlusInfinity; }
const VnValue& VnMixedType::MinusInfinityValue() { return Instance()->mMinusInfinity; }

VnValue VnMixedType::UnwrapNestedMixed(const VnValue& value)
{
    if (!value || value->DimensionCount() != 0 || value->ElementKind() != MixedKind)
        return value;
    const VnValue inner = value->Inner();
    if (inner && inner->Type() && inner->Type()->Kind() == MixedKind)
        return inner;
    return value;
}

QVector<int> VnMixedType::NotContained(const void*, int) const
{
    return {};
}

bool VnMixedType::CompatibleWith(const VnType& other) const { return other.BaseType().get() == Instance(); }
bool VnMixedType::SourceCompatible(const VnType& other) const { return other.BaseType().get() == Instance(); }

VnPtr<VnType> VnMixedType::UnboundedType() const { return Instance(); }
VnPtr<VnType> VnMixedType::BaseType() const { return Instance(); }
VnPtr<VnType> VnMixedType::DifferenceType() const { return Instance(); }
VnPtr<VnType> VnMixedType::CreateLevelType(int level) const { return level == 0 ? Self() : nullptr; }
VnPtr<VnType> VnMixedType::CreateSubrange(const VnValue&, const VnValue&, bool) const { return nullptr; }
VnPtr<VnType> VnMixedType::CreateSubrange(const VnValue&, const VnValue&) const { return nullptr; }
VnPtr<VnType> VnMixedType::CreateSubrange(int, int) const { return nullptr; }
VnPtr<VnType> VnMixedType::operator|(const VnType&) const { return nullptr; }
VnPtr<VnType> VnMixedType::UnionWith(const VnType&) const { return nullptr; }
VnPtr<VnType> VnMixedType::operator&(const VnType&) const { return nullptr; }
VnPtr<VnType> VnMixedType::IntersectionWith(const VnType&) const { return nullptr; }
VnPtr<VnType> VnMixedType::AsSubset() const { return nullptr; }

VnValue VnMixedType::operator[](int) const { return VnValue(); }
VnValue VnMixedType::FirstValue() const { return VnValue(); }
VnValue VnMixedType::LastValue() const { return VnValue(); }
VnValue VnMixedType::EndBound() const { return VnValue(); }
VnValue VnMixedType::EndValue() const { return VnValue(); }

QString VnMixedType::ElementName(int, const DisplayContext&) const { return QString(); }
QString VnMixedType::ElementLabel(int, const DisplayContext&) const { return QString(); }

QString VnMixedType::ValueText(const VnValue& value, const DisplayContext& context) const
{
    if (!value)
        return QString();
    const VnValue inner = VnValue::Inner(value);
    if (!inner || !inner->Type() || inner.get() == value.get())
        return QString();
    return inner->Type()->ValueText(inner, context);
}

VnValueElementVector VnMixedType::CreateValueElements(int count) const
{
    return VnValueElementVector(new VnValueElementVector::Elements<VnValue>(count > 0 ? count : 0, this));
}

VnValueElement VnMixedType::CreateValueElement(const VnValue& array, int index) const
{
    return VnValueElement(
        new VnElement<VnValue>(index >= 0 ? VnValue::ElementAt(array, static_cast<uint32_t>(index)) : VnValue()));
}

VnValueElement VnMixedType::CreateValueElement(const VnValue& value) const
{
    return VnValueElement(new VnElement<VnValue>(value));
}

VnValue VnMixedType::CreateValue(const VnDimensions& dimensions) const
{
    if (dimensions.Count() > 0)
        return VnValue(new VnArrayValue<VnValue>(this, dimensions));
    return VnValue(new VnScalarValue<VnValue>(this));
}

VnValue VnMixedType::CreateValue(const VnValue::RElement& element) const
{
    return VnValue(new VnScalarValue<VnValue>(this, element.Value()));
}

VnValue VnMixedType::CreateValue(const VnType& target, const VnValue& source) const
{
    if (!source)
        return EmptyValue();
    if (source->Type() == &target)
        return source;
    return VnValue(new VnScalarValue<VnValue>(&target, VnValue::Unwrapped(source)));
}

VnValue VnMixedType::CreateValue(const VnValue& source) const { return CreateValue(*this, source); }
VnValue VnMixedType::CreateValue() const { return VnValue(new VnScalarValue<VnValue>(this)); }
VnValue VnMixedType::CreatePlusInfinityValue() const { return mPlusInfinity; }
VnValue VnMixedType::CreateMinusInfinityValue() const { return mMinusInfinity; }
VnValue VnMixedType::CreateErrorValue() const { return mError; }
VnValue VnMixedType::CreateEmptyValue() const { return mEmpty; }

VnValue VnMixedType::CreateValueFromReal(VnReal value) const
{
    return VnValue(new VnScalarValue<VnValue>(this, VnRealType::CreateValue(VnRealType::Instance(), value)));
}

VnPtr<VnType> VnMixedType::CreateSubset(const QVector<int>&) const
{
    return nullptr;
}

VnPtr<VnType> VnMixedType::CreateSubset() const
{
    return new VnSubsetType<VnValue>(this, nullptr);
}

// ---- Operations this type does not support

VnPtr<VnType> VnMixedType::ToCompatible(const VnType&) const
{
    RaiseNeverCalled(__LINE__, "ToCompatible", "VnType");
}

bool VnMixedType::Contains(const void*, int) const
{
    RaiseNeverCalled(__LINE__, "Contains", "values, int");
}
