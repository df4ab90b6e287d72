#include "types/VnLogicalType.h"

#include "types/VnIntegerType.h"
#include "types/VnSubsetType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"
#include "values/VnValueElementVector.h"
#include "values/VnValueReading.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>
#include <cstdint>

namespace {

using Vn::Kernel::Reading;

VnValue SharedLogicalValue(const VnType* type, int32_t code)
{
    VnValue value = VnLogicalType::CreateValue(type, code);
    value->MakePermanent();
    return value;
}

}  // namespace

VnLogicalType::VnLogicalType()
{
    for (int ordinal = 0; ordinal < 3; ++ordinal)
        mValues[ordinal] = SharedLogicalValue(this, CodeOfOrdinal(ordinal));
    mEmpty = SharedLogicalValue(this, VnLogical::Empty);
}

VnLogicalType::~VnLogicalType() = default;

VnLogicalType* VnLogicalType::Instance()
{
    static VnLogicalType* const instance = [] {
        auto* type = new VnLogicalType;
        // Permanent before it is registered, so a refused registration cannot release it.
        type->MakePermanent();
        BuiltIns().Register(type);
        return type;
    }();
    return instance;
}

VnValue VnLogicalType::CreateValue(const VnType* type, VnLogical datum)
{
    return VnValue(new VnScalarValue<VnLogical>(type, datum));
}

VnLogical VnLogicalType::CodeOfOrdinal(int ordinal)
{
    static const int32_t codes[3] = {VnLogical::False, VnLogical::True, VnLogical::Error};
    return ordinal >= 0 && ordinal < 3 ? codes[ordinal] : VnLogical::Error;
}

bool VnLogicalType::Contains(const void*, int) const
{
    // Every logical code is an element or empty.
    return true;
}

QVector<int> VnLogicalType::NotContained(const void*, int) const
{
    return {};
}

bool VnLogicalType::CompatibleWith(const VnType& other) const { return other.BaseType().get() == Instance(); }
bool VnLogicalType::SourceCompatible(const VnType& other) const { return other.BaseType().get() == Instance(); }
bool VnLogicalType::ConformsTo(const VnType& other) const { return other.BaseType().get() == Instance(); }

VnPtr<VnType> VnLogicalType::UnboundedType() const { return Instance(); }
VnPtr<VnType> VnLogicalType::BaseType() const { return Instance(); }
VnPtr<VnType> VnLogicalType::DifferenceType() const { return Instance(); }
VnPtr<VnType> VnLogicalType::CreateLevelType(int level) const { return level == 0 ? Self() : nullptr; }
VnPtr<VnType> VnLogicalType::operator|(const VnType&) const { return Self(); }
VnPtr<VnType> VnLogicalType::UnionWith(const VnType&) const { return Self(); }
VnPtr<VnType> VnLogicalType::IntersectionWith(const VnType&) const { return Self(); }

VnValue VnLogicalType::operator[](int ordinal) const
{
    if (ordinal == VnLogical::Empty)
        return mEmpty;
    if (ordinal == 0 || ordinal == 1)
        return mValues[ordinal];
    return mValues[2];
}

VnValue VnLogicalType::FirstValue() const { return (*this)[0]; }
VnValue VnLogicalType::LastValue() const { return (*this)[2]; }
VnValue VnLogicalType::EndBound() const { return (*this)[2]; }
VnValue VnLogicalType::EndValue() const { return (*this)[2]; }

VnLogical VnLogicalType::LogicalAt(int index) const
{
    return CodeOfOrdinal(index);
}

int VnLogicalType::MatchExact(const VnValue& value, const void* values, int count) const
{
    return VnIntegerType::MatchExactCode(Reading<VnLogical>(value).code, static_cast<const int32_t*>(values), count);
}

int VnLogicalType::MatchLower(const VnValue& value, const void* values, int count) const
{
    return VnIntegerType::MatchLowerCode(Reading<VnLogical>(value).code, static_cast<const int32_t*>(values), count);
}

int VnLogicalType::MatchUpper(const VnValue& value, const void* values, int count) const
{
    return VnIntegerType::MatchUpperCode(Reading<VnLogical>(value).code, static_cast<const int32_t*>(values), count);
}

QString VnLogicalType::ElementName(int index, const DisplayContext& context) const
{
    return ValueToText(*this, LogicalAt(index), context);
}

QString VnLogicalType::ElementLabel(int index, const DisplayContext& context) const
{
    return ValueToText(*this, LogicalAt(index), context);
}

QString VnLogicalType::ValueText(VnLogical value, const DisplayContext& context) const
{
    return ValueToText(*this, value, context);
}

QString VnLogicalType::ValueText(const VnValue& value, const DisplayContext& context) const
{
    return ValueToText(*this, Reading<VnLogical>(value), context);
}

VnValueElement VnLogicalType::CreateElement(const QDomElement& element) const
{
    const QString text = element.firstChild().nodeValue().trimmed().toLower();
    int32_t code = VnLogical::Error;
    if (text.isEmpty())
        code = VnLogical::Empty;
    else if (text == QLatin1String("true"))
        code = VnLogical::True;
    else if (text == QLatin1String("false"))
        code = VnLogical::False;
    return VnValueElement(new VnElement<VnLogical>(code));
}

VnValueElement VnLogicalType::CreateElement(int ordinal) const
{
    return VnValueElement(new VnElement<VnLogical>(CodeOfOrdinal(ordinal)));
}

VnValueElement VnLogicalType::CreateEmptyElement() const
{
    return VnValueElement(new VnElement<VnLogical>(VnLogical::Empty));
}

QDomElement VnLogicalType::AsDomElement(QDomDocument& document, const VnValue::RElement& element) const
{
    QDomElement node = document.createElement(QStringLiteral("element"));
    const int32_t code = element.ToLogical().code;
    const QString text = code == VnLogical::False ? QStringLiteral("false")
                         : code == VnLogical::True ? QStringLiteral("true")
                         : code == VnLogical::Error ? QStringLiteral("?")
                                                     : QString();
    node.appendChild(document.createTextNode(text));
    return node;
}

VnValueElementVector VnLogicalType::CreateValueElements(int count) const
{
    return VnValueElementVector(new VnValueElementVector::Elements<VnLogical>(count > 0 ? count : 0, this));
}

VnValueElement VnLogicalType::CreateValueElement(const VnValue& array, int index) const
{
    const VnValue element = index >= 0 ? VnValue::ElementAt(array, static_cast<uint32_t>(index)) : VnValue();
    return VnValueElement(new VnElement<VnLogical>(Reading<VnLogical>(element)));
}

VnValueElement VnLogicalType::CreateValueElement(const VnValue& value) const
{
    return VnValueElement(new VnElement<VnLogical>(Reading<VnLogical>(value)));
}

VnValue VnLogicalType::CreateValue(const VnDimensions& dimensions) const
{
    if (dimensions.Count() > 0)
        return VnValue(new VnArrayValue<VnLogical>(this, dimensions));
    return CreateValue(this, VnLogical::Empty);
}

VnValue VnLogicalType::CreateValue(const VnValue::RElement& element) const
{
    return CreateValue(this, element.ToLogical());
}

VnValue VnLogicalType::CreateValue(const VnType& target, const VnValue& source) const
{
    if (!source || source->IsEmpty())
        return CreateValue(&target, VnLogical::Empty);
    if (source->Type() == &target)
        return source;
    if (source->ElementKind() == MixedKind) {
        // A mixed array is its own inner value: it has no logical reading.
        const VnValue inner = VnValue::Inner(source);
        return inner.get() == source.get() ? VnValue() : CreateValue(target, inner);
    }
    if (source->ElementKind() == LogicalKind)
        return CreateValue(&target, source->ToLogical());
    return VnValue();
}

VnValue VnLogicalType::CreateValue() const { return CreateValue(this, VnLogical::Empty); }
VnValue VnLogicalType::CreatePlusInfinityValue() const { return mValues[2]; }
VnValue VnLogicalType::CreateMinusInfinityValue() const { return mValues[2]; }
VnValue VnLogicalType::CreateErrorValue() const { return mValues[2]; }
VnValue VnLogicalType::CreateEmptyValue() const { return mEmpty; }
VnValue VnLogicalType::CreateValueFromReal(VnReal value) const { return CreateValue(this, VnLogical::FromReal(value)); }

VnPtr<VnType> VnLogicalType::operator&(const VnType& other) const
{
    if (&other == this)
        return Self();
    const VnPtr<VnType> mine = AsSubset();
    const VnPtr<VnType> theirs = other.AsSubset();
    return theirs ? mine->IntersectionWith(*theirs) : nullptr;
}

VnPtr<VnType> VnLogicalType::AsSubset() const
{
    return new VnSubsetType<VnLogical>({VnLogical::False, VnLogical::True, VnLogical::Error}, this, Fixpoints);
}

VnPtr<VnType> VnLogicalType::CreateSubset(const QVector<int>& ordinals) const
{
    QVector<VnLogical> members;
    members.reserve(ordinals.size());
    for (const int ordinal : ordinals)
        members.append(CodeOfOrdinal(ordinal));
    return new VnSubsetType<VnLogical>(std::move(members), this, TypeMode());
}

VnPtr<VnType> VnLogicalType::CreateSubset() const
{
    return new VnSubsetType<VnLogical>(this, nullptr);
}

VnPtr<VnType> VnLogicalType::CreateSubrange(const VnValue& first, const VnValue& last, bool) const
{
    return CreateSubrange(first, last);
}

VnPtr<VnType> VnLogicalType::CreateSubrange(const VnValue& first, const VnValue& last) const
{
    const int32_t from = Reading<VnLogical>(first).code;
    const int32_t to = Reading<VnLogical>(last).code;
    QVector<int> ordinals;
    if (from >= 0 && to <= 2 && from <= to) {
        for (int32_t ordinal = from; ordinal <= to; ++ordinal)
            ordinals.append(ordinal);
    }
    return CreateSubset(ordinals);
}

VnPtr<VnType> VnLogicalType::CreateSubrange(int start, int count) const
{
    // In 64 bits: a start near the end of the int range plus a count must not wrap.
    const int64_t from = std::max<int64_t>(start, 0);
    const int64_t to = std::min<int64_t>(int64_t{start} + count, 3);
    QVector<int> ordinals;
    for (int64_t ordinal = from; ordinal < to; ++ordinal)
        ordinals.append(static_cast<int>(ordinal));
    return CreateSubset(ordinals);
}

// ---- Operations this type does not support

VnPtr<VnType> VnLogicalType::ToCompatible(const VnType&) const
{
    RaiseNeverCalled(__LINE__, "ToCompatible", "VnType");
}
