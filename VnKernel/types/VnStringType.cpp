#include "types/VnStringType.h"

#include "types/VnElementSearch.h"
#include "types/VnSubsetType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"
#include "values/VnValueElementVector.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

QString TextOf(const VnValue& value)
{
    return value ? value->Text() : QString();
}

}  // namespace

VnStringType::~VnStringType() = default;

VnStringType* VnStringType::Instance()
{
    static VnStringType* const instance = [] {
        auto* type = new VnStringType;
        // Permanent before it is registered, so a refused registration cannot release it.
        type->MakePermanent();
        BuiltIns().Register(type);
        return type;
    }();
    return instance;
}

VnValue VnStringType::CreateValue(const VnType* type, const QString& datum)
{
    return VnValue(new VnScalarValue<QString>(type, datum));
}

bool VnStringType::CompatibleWith(const VnType& other) const { return other.BaseType().get() == Instance(); }
bool VnStringType::SourceCompatible(const VnType& other) const { return other.BaseType().get() == Instance(); }
bool VnStringType::ConformsTo(const VnType& other) const { return other.BaseType().get() == Instance(); }

VnPtr<VnType> VnStringType::UnboundedType() const { return Instance(); }
VnPtr<VnType> VnStringType::BaseType() const { return Instance(); }
VnPtr<VnType> VnStringType::DifferenceType() const { return Instance(); }
VnPtr<VnType> VnStringType::CreateLevelType(int level) const { return level == 0 ? Self() : nullptr; }
VnPtr<VnType> VnStringType::CreateSubrange(const VnValue&, const VnValue&, bool) const { return nullptr; }
VnPtr<VnType> VnStringType::CreateSubrange(const VnValue&, const VnValue&) const { return nullptr; }
VnPtr<VnType> VnStringType::CreateSubrange(int, int) const { return nullptr; }
VnPtr<VnType> VnStringType::operator|(const VnType&) const { return nullptr; }
VnPtr<VnType> VnStringType::UnionWith(const VnType&) const { return nullptr; }
VnPtr<VnType> VnStringType::operator&(const VnType&) const { return nullptr; }
VnPtr<VnType> VnStringType::IntersectionWith(const VnType&) const { return nullptr; }
VnPtr<VnType> VnStringType::AsSubset() const { return nullptr; }

VnValue VnStringType::operator[](int) const { return VnValue(); }
VnValue VnStringType::FirstValue() const { return VnValue(); }
VnValue VnStringType::LastValue() const { return VnValue(); }
VnValue VnStringType::EndBound() const { return VnValue(); }
VnValue VnStringType::EndValue() const { return VnValue(); }

QString VnStringType::ElementName(int, const DisplayContext&) const { return QString(); }
QString VnStringType::ElementLabel(int, const DisplayContext&) const { return QString(); }

QString VnStringType::ValueText(const QString& value, const DisplayContext& context) const
{
    return ValueToText(*this, value, context);
}

QString VnStringType::ValueText(const VnValue& value, const DisplayContext& context) const
{
    return ValueToText(*this, VnValue::Text(value), context);
}

VnValueElement VnStringType::CreateElement(const QDomElement& element) const
{
    return VnValueElement(new VnElement<QString>(element.firstChild().nodeValue()));
}

VnValueElement VnStringType::CreateEmptyElement() const
{
    return VnValueElement(new VnElement<QString>(QString()));
}

QDomElement VnStringType::AsDomElement(QDomDocument& document, const VnValue::RElement& element) const
{
    QDomElement node = document.createElement(QStringLiteral("element"));
    node.appendChild(document.createTextNode(element.Text()));
    return node;
}

VnValueElementVector VnStringType::CreateValueElements(int count) const
{
    return VnValueElementVector(new VnValueElementVector::Elements<QString>(count > 0 ? count : 0, this));
}

VnValueElement VnStringType::CreateValueElement(const VnValue& array, int index) const
{
    const VnValue element = index >= 0 ? VnValue::ElementAt(array, static_cast<uint32_t>(index)) : VnValue();
    return VnValueElement(new VnElement<QString>(TextOf(element)));
}

VnValueElement VnStringType::CreateValueElement(const VnValue& value) const
{
    return VnValueElement(new VnElement<QString>(TextOf(value)));
}

VnValue VnStringType::CreateValue(const VnDimensions& dimensions) const
{
    if (dimensions.Count() > 0)
        return VnValue(new VnArrayValue<QString>(this, dimensions));
    return CreateValue(this, QString());
}

VnValue VnStringType::CreateValue(const VnValue::RElement& element) const
{
    return CreateValue(this, element.Text());
}

VnValue VnStringType::CreateValue(const VnType& target, const VnValue& source) const
{
    if (!source || source->IsEmpty())
        return CreateValue(&target, QString());
    if (source->Type() == &target)
        return source;
    if (source->ElementKind() == MixedKind) {
        // A mixed array is its own inner value: it has no text reading.
        const VnValue inner = VnValue::Inner(source);
        return inner.get() == source.get() ? VnValue() : CreateValue(target, inner);
    }
    if (source->ElementKind() == TextKind)
        return CreateValue(&target, source->Text());
    return VnValue();
}

VnValue VnStringType::CreateValue() const { return CreateValue(this, QString()); }
VnValue VnStringType::CreatePlusInfinityValue() const { return CreateValue(this, QStringLiteral("+?")); }
VnValue VnStringType::CreateMinusInfinityValue() const { return CreateValue(this, QStringLiteral("-?")); }
VnValue VnStringType::CreateErrorValue() const { return CreateValue(this, QStringLiteral("?")); }
VnValue VnStringType::CreateEmptyValue() const { return CreateValue(this, QString()); }
VnValue VnStringType::CreateValueFromReal(VnReal) const { return CreateValue(this, QStringLiteral("?")); }

VnPtr<VnType> VnStringType::CreateSubset(const QVector<int>&) const
{
    return nullptr;
}

VnPtr<VnType> VnStringType::CreateSubset() const
{
    return new VnSubsetType<QString>(this, nullptr);
}

int VnStringType::MatchExact(const VnValue& value, const void* values, int count) const
{
    return Vn::Kernel::FindExact(VnValue::Text(value), static_cast<const QString*>(values), count);
}

int VnStringType::MatchLower(const VnValue& value, const void* values, int count) const
{
    return Vn::Kernel::FindLower(VnValue::Text(value), static_cast<const QString*>(values), count);
}

int VnStringType::MatchUpper(const VnValue& value, const void* values, int count) const
{
    return Vn::Kernel::FindUpper(VnValue::Text(value), static_cast<const QString*>(values), count);
}

// ---- Operations this type does not support

VnPtr<VnType> VnStringType::ToCompatible(const VnType&) const
{
    RaiseNeverCalled(__LINE__, "ToCompatible", "VnType");
}

bool VnStringType::Contains(const void*, int) const
{
    RaiseNeverCalled(__LINE__, "Contains", "values, int");
}
