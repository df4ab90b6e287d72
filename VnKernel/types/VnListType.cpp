#include "types/VnListType.h"

#include "formats/VnLocaleInfo.h"
#include "VnNamedObject.h"
#include "types/VnIntegerType.h"
#include "types/VnNamedElement.h"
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

VnValueElement NewElement(int32_t code)
{
    return VnValueElement(new VnElement<VnEnumeration>(code));
}

}  // namespace

VnListType::VnListType(int count) : mElements(std::max(count, 0), nullptr) {}

VnListType::VnListType(QVector<VnNamedObject*> elements) : mElements(std::move(elements)) {}

VnListType::~VnListType() = default;

VnNamedObject* VnListType::ElementObjectAt(int ordinal) const
{
    return static_cast<uint32_t>(ordinal) < static_cast<uint32_t>(mElements.size()) ? mElements[ordinal] : nullptr;
}

void VnListType::SetElementAt(int ordinal, VnNamedObject* object)
{
    if (static_cast<uint32_t>(ordinal) < static_cast<uint32_t>(mElements.size()))
        mElements[ordinal] = object;
}

VnValue VnListType::Scalar(const VnType* type, int32_t code)
{
    return VnValue(new VnScalarValue<VnEnumeration>(type, code));
}

QVector<VnNamedObject*> VnListType::EnlargedElements(int position, int count) const
{
    QVector<VnNamedObject*> elements = mElements;
    if (count > 0)
        elements.insert(std::clamp(position, 0, elements.size()), count, nullptr);
    return elements;
}

QVector<VnNamedObject*> VnListType::DeletedElements(int position, int count) const
{
    QVector<VnNamedObject*> elements = mElements;
    const int from = std::clamp(position, 0, elements.size());
    const int removed = std::clamp(count, 0, elements.size() - from);
    elements.remove(from, removed);
    return elements;
}

// ---- Element access

VnValue VnListType::operator[](int ordinal) const
{
    return Scalar(this, ordinal);
}

const VnNamedElement* VnListType::ElementPtrAt(int index) const
{
    return dynamic_cast<const VnNamedElement*>(ElementObjectAt(index));
}

VnNamedElement* VnListType::ElementPtrAt(int index)
{
    return dynamic_cast<VnNamedElement*>(ElementObjectAt(index));
}

int VnListType::Ordinal(VnEnumeration value) const
{
    // Unsigned, so that negative ordinals and the special codes lie outside.
    return static_cast<uint32_t>(value.code) < static_cast<uint32_t>(mElements.size()) ? value.code : -1;
}

int VnListType::Ordinal(const VnValue::RElement& element) const
{
    return Ordinal(element.ToEnumeration());
}

int VnListType::Ordinal(const VnValue& value) const
{
    return Ordinal(Reading<VnEnumeration>(value));
}

bool VnListType::Contains(VnEnumeration value) const
{
    return Ordinal(value) >= 0;
}

bool VnListType::Contains(const VnValue::RElement& element) const
{
    return Contains(element.ToEnumeration());
}

bool VnListType::Contains(const VnValue& value) const
{
    return Ordinal(value) >= 0;
}

bool VnListType::Contains(const void* values, int count) const
{
    return ContainsCodes(*this, values, count);
}

bool VnListType::ContainsCodes(const VnType& type, const void* values, int count)
{
    const auto* codes = static_cast<const int32_t*>(values);
    for (int i = 0; i < count; ++i) {
        if (codes[i] != VnCode32::Empty && !type.Contains(VnEnumeration(codes[i])))
            return false;
    }
    return true;
}

QVector<int> VnListType::NotContained(const void* values, int count) const
{
    return NotContainedCodes(*this, values, count);
}

QVector<int> VnListType::NotContainedCodes(const VnType& type, const void* values, int count)
{
    const auto* codes = static_cast<const int32_t*>(values);
    QVector<int> positions;
    for (int i = 0; i < count; ++i) {
        if (codes[i] != VnCode32::Empty && !type.Contains(VnEnumeration(codes[i])))
            positions.append(i);
    }
    return positions;
}

int VnListType::MatchExact(const VnValue& value, const void* values, int count) const
{
    return VnIntegerType::MatchExactCode(Reading<VnEnumeration>(value).code, static_cast<const int32_t*>(values),
                                         count);
}

int VnListType::MatchLower(const VnValue& value, const void* values, int count) const
{
    return VnIntegerType::MatchLowerCode(Reading<VnEnumeration>(value).code, static_cast<const int32_t*>(values),
                                         count);
}

int VnListType::MatchUpper(const VnValue& value, const void* values, int count) const
{
    return VnIntegerType::MatchUpperCode(Reading<VnEnumeration>(value).code, static_cast<const int32_t*>(values),
                                         count);
}

VnPtr<VnType> VnListType::DifferenceType() const { return VnIntegerType::Instance(); }
VnPtr<VnType> VnListType::AsOrdinalType() const { return VnIntegerType::Instance(); }
VnValue VnListType::FirstValue() const { return Scalar(this, 0); }
VnValue VnListType::LastValue() const { return Scalar(this, mElements.size() - 1); }
VnValue VnListType::EndBound() const { return LastValue(); }
VnValue VnListType::EndValue() const { return LastValue(); }

void VnListType::ElementOrdinalMap(const VnType& other, QVector<int>& map) const
{
    map.resize(mElements.size());
    for (int i = mElements.size() - 1; i >= 0; --i)
        map[i] = other.Ordinal(VnEnumeration(i));
}

// ---- Values

VnValue VnListType::CreateValue(const VnDimensions& dimensions) const
{
    if (dimensions.Count() > 0)
        return VnValue(new VnArrayValue<VnEnumeration>(this, dimensions));
    return Scalar(this, VnCode32::Empty);
}

VnValue VnListType::CreateValue(const VnValue::RElement& element) const
{
    return Scalar(this, element.ToEnumeration().code);
}

VnValue VnListType::CreateValue(const VnType& target, const VnValue& source) const
{
    if (!source || source->IsEmpty())
        return Scalar(&target, VnCode32::Empty);
    const VnType* type = source->Type();
    if (type == &target)
        return source;
    if (type && type->BaseType().get() == this)
        return Scalar(&target, source->ToEnumeration().code);
    if (type && type->Kind() == MixedKind) {
        // A mixed array is its own inner value: it has no ordinal.
        const VnValue inner = VnValue::Inner(source);
        return inner.get() == source.get() ? VnValue() : CreateValue(target, inner);
    }
    return VnValue();
}

VnValue VnListType::CreateValue() const { return Scalar(this, VnCode32::Empty); }
VnValue VnListType::CreateEmptyValue() const { return Scalar(this, VnCode32::Empty); }
VnValue VnListType::CreateErrorValue() const { return Scalar(this, VnCode32::Error); }
VnValue VnListType::CreatePlusInfinityValue() const { return Scalar(this, VnCode32::Error); }
VnValue VnListType::CreateMinusInfinityValue() const { return Scalar(this, VnCode32::Error); }

VnValue VnListType::CreateValueFromReal(VnReal value) const
{
    return Scalar(this, VnInteger::FromReal(value).code);
}

// ---- Value elements

VnValueElement VnListType::CreateElement(const QDomElement& element) const
{
    const QString text = element.firstChild().nodeValue().trimmed();
    if (text.isEmpty())
        return NewElement(VnCode32::Empty);
    bool ok = false;
    const int ordinal = text.toInt(&ok, 10);
    if (!ok || ordinal < 0 || ordinal >= mElements.size())
        return NewElement(VnCode32::Error);
    return NewElement(ordinal);
}

VnValueElement VnListType::CreateElement(int ordinal) const { return NewElement(ordinal); }
VnValueElement VnListType::CreateEmptyElement() const { return NewElement(VnCode32::Empty); }

QDomElement VnListType::AsDomElement(QDomDocument& document, const VnValue::RElement& element) const
{
    QDomElement node = document.createElement(QStringLiteral("element"));
    const int32_t code = element.ToEnumeration().code;
    const QString text = code == VnCode32::Empty   ? QString()
                         : code == VnCode32::Error ? QStringLiteral("?")
                                                   : QString::number(code);
    node.appendChild(document.createTextNode(text));
    return node;
}

VnValueElementVector VnListType::CreateValueElements(int count) const
{
    return VnValueElementVector(new VnValueElementVector::Elements<VnEnumeration>(std::max(count, 0), this));
}

VnValueElement VnListType::CreateValueElement(const VnValue& array, int index) const
{
    const VnValue element = index >= 0 ? VnValue::ElementAt(array, static_cast<uint32_t>(index)) : VnValue();
    return NewElement(Reading<VnEnumeration>(element).code);
}

VnValueElement VnListType::CreateValueElement(const VnValue& value) const
{
    return NewElement(Reading<VnEnumeration>(value).code);
}

// ---- Relations

VnPtr<VnType> VnListType::operator|(const VnType&) const { return Self(); }
VnPtr<VnType> VnListType::UnionWith(const VnType&) const { return Self(); }
VnPtr<VnType> VnListType::operator&(const VnType& other) const { return VnPtr<VnType>(const_cast<VnType*>(&other)); }
VnPtr<VnType> VnListType::IntersectionWith(const VnType&) const { return Self(); }
bool VnListType::IsEqual(const VnType& other, bool, bool) const { return &other == this; }
bool VnListType::IsLess(const VnType& other) const { return std::less<const VnType*>()(this, &other); }

bool VnListType::FitsIn(const VnType& other) const
{
    if (other.IsList())
        return &other == this;
    // A subrange fits when it spans the whole of this list.
    return other.Kind() == ListKind && other.IsRange() && other.BaseType().get() == this &&
           other.Cardinality() == mElements.size() && other.EnumerationAt(0).code == 0;
}

bool VnListType::FitsCoarserIn(const VnType& other) const
{
    return FitsIn(other);
}

// ---- Texts

QString VnListType::ElementName(int index, const DisplayContext& context) const
{
    const VnNamedObject* object = ElementObjectAt(index);
    if (!object)
        return QString();
    return object->Name(context.locale ? context.locale->Locale().name() : QLocale().name());
}

QString VnListType::ElementLabel(int index, const DisplayContext& context) const
{
    return ElementName(index, context);
}

QString VnListType::ElementTextAt(int32_t ordinal) const
{
    return ElementName(ordinal, DisplayContext());
}

// ---- Operations of the list classes

VnPtr<VnListType> VnListType::Create() const { return nullptr; }
void VnListType::ClearLevels() {}
void VnListType::AppendLevel(const VnPtr<VnLevelInListType>&) {}
void VnListType::Build() {}

// ---- Operations this type does not support

VnPtr<VnType> VnListType::ToCompatible(const VnType&) const
{
    RaiseNeverCalled(__LINE__, "ToCompatible", "VnType");
}

bool VnListType::Constrained() const
{
    RaiseNeverCalled(__LINE__, "Constrained");
}

bool VnListType::Equidistant() const
{
    RaiseNeverCalled(__LINE__, "Equidistant");
}
