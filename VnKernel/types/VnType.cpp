#include "types/VnType.h"

#include "base/VnException.h"
#include "formats/VnLocaleInfo.h"
#include "formats/VnNumberFormat.h"
#include "tokens/VnTokenlist.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnValueElementVector.h"

#include <QDomElement>

namespace {

const char kTypeSourceFile[] = "VnKernel/VnType";

}  // namespace

VnType::~VnType() = default;

const VnLocaleInfo& VnType::DisplayContext::LocaleOrDefault() const
{
    static const VnLocaleInfo defaultLocale;
    return locale ? *locale : defaultLocale;
}

const VnNumberFormat& VnType::DisplayContext::FormatOrDefault() const
{
    return format ? *format : VnNumberFormat::DefaultNumberFormat();
}

// ---- Identity, order and texts

QString VnType::ClassNameOfKind(int kind)
{
    static const char* const names[KindCount] = {"VnErrorType",  "VnMixedType",   "VnIntegerType", "VnRealType",
                                                 "VnTextType",   "VnLogicalType", "VnListType"};
    return kind >= 0 && kind < KindCount ? QString::fromLatin1(names[kind]) : QStringLiteral("VnType");
}

QString VnType::MethodText(const char* method, const char* argumentType) const
{
    const int kind = Kind();
    const QString prefix = IsSubset()                           ? QStringLiteral("subset ")
                           : (kind == ListKind && IsRange()) ? QStringLiteral("subrange ")
                                                               : QString();
    if (!argumentType)
        return QStringLiteral("%1%2::%3()").arg(prefix, ClassNameOfKind(kind), QString::fromLatin1(method));
    return QStringLiteral("%1%2::%3(%4)")
        .arg(prefix, ClassNameOfKind(kind), QString::fromLatin1(method), QString::fromLatin1(argumentType));
}

QString VnType::MethodText(const char* method) const
{
    return MethodText(method, nullptr);
}

void VnType::RaiseNeverCalled(int line, const char* method, const char* argumentType) const
{
    throw VnSystemException(line, kTypeSourceFile, Vn::Kernel::NeverCalledText(MethodText(method, argumentType)));
}

bool VnType::IsSameType(const VnType& other) const
{
    if (this == &other)
        return true;
    return Kind() == other.Kind() && IsSubset() == other.IsSubset() && other.IsEqual(*this, false, false);
}

bool VnType::IsSameType(const VnType* a, const VnType* b)
{
    if (a == b)
        return true;
    return a && b && a->IsSameType(*b);
}

bool VnType::IsSameTypeAs(const VnType& other, bool loose, bool ignoreOwner) const
{
    if (this == &other)
        return true;
    if (Kind() != other.Kind() || IsSubset() != other.IsSubset() || !IsEqual(other, loose, ignoreOwner))
        return false;
    return ignoreOwner || TypeOwner() == other.TypeOwner();
}

bool VnType::HasSameStep(const VnType& other) const
{
    if (this == &other)
        return true;
    return BaseType().get() == other.BaseType().get() && IsSubset() == other.IsSubset() && SameStepAs(other);
}

bool VnType::operator<(const VnType& other) const
{
    const int kind = Kind();
    const int otherKind = other.Kind();
    if (kind != otherKind)
        return kind < otherKind;
    const bool subset = IsSubset();
    if (subset != other.IsSubset())
        return !subset;
    const bool list = IsList();
    if (list != other.IsList())
        return !list;
    return IsLess(other);
}

QString VnType::ElementNameOrLabel(int index, const DisplayContext& context, int mode) const
{
    if (mode == 0)
        mode = TypeMode();
    return mode == Fixpoints ? ElementName(index, context) : ElementLabel(index, context);
}

// The formatting token list these write through belongs to the equation-text layer.
QString VnType::InlineText(const VnModel*, const void*, const VnLocaleInfo*, int) const
{
    RaiseNeverCalled(__LINE__, "InlineText");
}

QString VnType::InlineText(const VnType& type, const VnModel* model, const void* names, const VnLocaleInfo* locale,
                           int options)
{
    return type.InlineText(model, names, locale, options);
}

// ---- Base behaviour of the virtual operations

void VnType::SetNames(QStringList) {}

int VnType::MemorySize() const
{
    return 16;
}

VnPtr<VnType> VnType::UnboundedType() const { return BaseType(); }
VnPtr<VnType> VnType::WithNormalizedUnit(int) const { return Self(); }
VnPtr<VnType> VnType::WithUnit(const VnUnit::Substitution&) const { return Self(); }
VnPtr<VnType> VnType::AsMidpoints() const { return Self(); }
VnPtr<VnType> VnType::AsIntervals() const { return Self(); }
VnPtr<VnType> VnType::AsIntervalsFromPoints() const { return Self(); }
VnPtr<VnType> VnType::AsFixpoints() const { return Self(); }
VnPtr<VnType> VnType::AsStages() const { return Self(); }
VnPtr<VnType> VnType::AsLockedStages() const { return Self(); }
VnPtr<VnType> VnType::WithKindOf(const VnType&) const { return Self(); }
bool VnType::IsInterval() const { return false; }
int VnType::TypeMode() const { return Fixpoints; }
int VnType::ModelMode(const VnModel*) const { return TypeMode() == Fixpoints ? 3 : 0; }
int VnType::LevelCount() const { return 0; }
int VnType::MinLevelCount() const { return 0; }
bool VnType::IsPrimitive() const { return false; }
bool VnType::SpansRange(int, int) const { return false; }
bool VnType::IsList() const { return false; }
bool VnType::IsElementList() const { return false; }
bool VnType::IsElementDerivedList() const { return false; }
bool VnType::IsLevelInList() const { return false; }
const VnListType* VnType::AncestorPtr() const { RaiseNeverCalled(__LINE__, "AncestorPtr"); }
VnListType* VnType::AncestorPtr() { RaiseNeverCalled(__LINE__, "AncestorPtr"); }
bool VnType::IsObjectList() const { return false; }
int VnType::FindElement(const QString&) const { return VnCode32::Error; }
VnPtr<VnType> VnType::PrincipalType() const { return Self(); }
bool VnType::HasNamedElements() const { return false; }
VnPtr<VnType> VnType::LevelAt(int) { return nullptr; }
VnPtr<VnType> VnType::LevelAt(int) const { return nullptr; }
VnNamedObject* VnType::TypeOwner() { return nullptr; }
const VnNamedObject* VnType::TypeOwner() const { return nullptr; }

VnNamedObject* VnType::TypeObjectIn(const VnModel* model) const
{
    const VnPtr<VnType> principal = PrincipalType();
    if (principal && principal.get() != this)
        return principal->TypeObjectIn(model);
    // The model's table of named types answers for a principal type.
    RaiseNeverCalled(__LINE__, "TypeObjectIn", "VnModel");
}

VnPtr<VnType> VnType::WithOwner(VnNamedObject*) const { return Self(); }
bool VnType::IsSubset() const { return false; }
bool VnType::IsRange() const { return false; }
bool VnType::HasSubLevels() const { return false; }
VnPtr<VnType> VnType::UnrestrictedType() const { return Self(); }
VnPtr<VnType> VnType::ParentType() const { return Self(); }
VnPtr<VnType> VnType::Superset() const { return ParentType(); }
void VnType::ElementOrdinalMap(const VnType&, QVector<int>&) const {}
bool VnType::Continuous() const { return false; }
int VnType::PointCount() const { return Cardinality(); }
bool VnType::IsOneBased() const { return false; }
VnValueElement VnType::CreateElement(const QDomElement&) const { RaiseNeverCalled(__LINE__, "CreateElement", "QDomElement"); }
VnValueElement VnType::CreateElement(int) const { RaiseNeverCalled(__LINE__, "CreateElement", "int"); }
VnValueElement VnType::CreateEmptyElement() const { RaiseNeverCalled(__LINE__, "CreateEmptyElement"); }

QDomElement VnType::AsDomElement(QDomDocument&, const VnValue::RElement&) const
{
    RaiseNeverCalled(__LINE__, "AsDomElement", "VnValueElement");
}

// The element operations below ask the built-in type of the kind; a type that is its own
// base type and does not answer them has no element storage of its own.
VnValueElementVector VnType::CreateValueElements(int count) const
{
    const VnPtr<VnType> base = BaseType();
    if (!base || base.get() == this)
        RaiseNeverCalled(__LINE__, "CreateValueElements", "int");
    return base->CreateValueElements(count);
}

VnValueElement VnType::CreateValueElement(const VnValue& array, int index) const
{
    const VnPtr<VnType> base = BaseType();
    if (!base || base.get() == this)
        RaiseNeverCalled(__LINE__, "CreateValueElement", "VnValue, int");
    return base->CreateValueElement(array, index);
}

VnValueElement VnType::CreateValueElement(const VnValue& value) const
{
    const VnPtr<VnType> base = BaseType();
    if (!base || base.get() == this)
        RaiseNeverCalled(__LINE__, "CreateValueElement", "VnValue");
    return base->CreateValueElement(value);
}

VnValue VnType::MinValue() const { return FirstValue(); }
VnValue VnType::MaxValue() const { return LastValue(); }
void VnType::StepAt(int, VnEnumeration&) const { RaiseNeverCalled(__LINE__, "StepAt", "VnEnumeration"); }
void VnType::StepAt(int, VnInteger&) const { RaiseNeverCalled(__LINE__, "StepAt", "VnInteger"); }
void VnType::StepAt(int, VnReal&) const { RaiseNeverCalled(__LINE__, "StepAt", "VnReal"); }
VnValue VnType::StepAt(int index) const
{
    // A new empty value of the difference type takes the step in place.
    VnValue step = DifferenceType()->CreateValue();
    StepAt(index, *step);
    return step;
}
VnValue VnType::StepAt(const VnValue&) const { RaiseNeverCalled(__LINE__, "StepAt", "VnValue"); }
void VnType::ValueAt(int, VnError&) const { RaiseNeverCalled(__LINE__, "ValueAt", "VnError"); }
void VnType::ValueAt(int, QString&) const { RaiseNeverCalled(__LINE__, "ValueAt", "QString"); }
void VnType::ValueAt(int, VnEnumeration&) const { RaiseNeverCalled(__LINE__, "ValueAt", "VnEnumeration"); }
void VnType::ValueAt(int, VnLogical&) const { RaiseNeverCalled(__LINE__, "ValueAt", "VnLogical"); }
void VnType::ValueAt(int, VnInteger&) const { RaiseNeverCalled(__LINE__, "ValueAt", "VnInteger"); }
void VnType::ValueAt(int, VnReal&) const { RaiseNeverCalled(__LINE__, "ValueAt", "VnReal"); }

VnValue VnType::ValueAt(double ordinal) const
{
    // Truncated toward zero; a NaN or an ordinal beyond the 32-bit range reads as a special code.
    return (*this)[VnInteger::FromReal(ordinal).code];
}

void VnType::EndValueAt(int ordinal, VnValue& value) const { ValueAt(ordinal, value); }
void VnType::EndValueAt(int ordinal, QString& value) const { ValueAt(ordinal, value); }
void VnType::EndValueAt(int ordinal, VnError& value) const { ValueAt(ordinal, value); }
void VnType::EndValueAt(int ordinal, VnLogical& value) const { ValueAt(ordinal, value); }
void VnType::EndValueAt(int ordinal, VnEnumeration& value) const { ValueAt(ordinal, value); }
void VnType::EndValueAt(int, VnInteger&) const { RaiseNeverCalled(__LINE__, "EndValueAt", "VnInteger"); }
void VnType::EndValueAt(int, VnReal&) const { RaiseNeverCalled(__LINE__, "EndValueAt", "VnReal"); }
VnValue VnType::EndValueAt(int ordinal) const { return (*this)[ordinal]; }
void VnType::MidValueAt(int ordinal, VnValue& value) const { ValueAt(ordinal, value); }
void VnType::MidValueAt(int ordinal, QString& value) const { ValueAt(ordinal, value); }
void VnType::MidValueAt(int ordinal, VnError& value) const { ValueAt(ordinal, value); }
void VnType::MidValueAt(int ordinal, VnLogical& value) const { ValueAt(ordinal, value); }
void VnType::MidValueAt(int ordinal, VnEnumeration& value) const { ValueAt(ordinal, value); }
void VnType::MidValueAt(int, VnInteger&) const { RaiseNeverCalled(__LINE__, "MidValueAt", "VnInteger"); }
void VnType::MidValueAt(int, VnReal&) const { RaiseNeverCalled(__LINE__, "MidValueAt", "VnReal"); }
VnValue VnType::MidValueAt(int ordinal) const { return (*this)[ordinal]; }
VnPtr<VnType> VnType::StepType() const { return DifferenceType(); }
QString VnType::LowerBound(const QString&) const { RaiseNeverCalled(__LINE__, "LowerBound", "QString"); }
VnEnumeration VnType::LowerBound(VnEnumeration) const { RaiseNeverCalled(__LINE__, "LowerBound", "VnEnumeration"); }
VnLogical VnType::LowerBound(VnLogical) const { RaiseNeverCalled(__LINE__, "LowerBound", "VnLogical"); }
VnReal VnType::LowerBound(VnReal) const { RaiseNeverCalled(__LINE__, "LowerBound", "VnReal"); }
VnInteger VnType::LowerBound(VnInteger) const { RaiseNeverCalled(__LINE__, "LowerBound", "VnInteger"); }
VnError VnType::LowerBound(VnError) const { RaiseNeverCalled(__LINE__, "LowerBound", "VnError"); }
int VnType::OrdinalLowerBound(const VnValue::RElement&) const { RaiseNeverCalled(__LINE__, "OrdinalLowerBound", "VnValueElement"); }
int VnType::OrdinalLowerBound(const QString&) const { RaiseNeverCalled(__LINE__, "OrdinalLowerBound", "QString"); }
int VnType::OrdinalLowerBound(VnEnumeration) const { RaiseNeverCalled(__LINE__, "OrdinalLowerBound", "VnEnumeration"); }
int VnType::OrdinalLowerBound(VnLogical) const { RaiseNeverCalled(__LINE__, "OrdinalLowerBound", "VnLogical"); }
int VnType::OrdinalLowerBound(VnReal) const { RaiseNeverCalled(__LINE__, "OrdinalLowerBound", "VnReal"); }
int VnType::OrdinalLowerBound(VnInteger) const { RaiseNeverCalled(__LINE__, "OrdinalLowerBound", "VnInteger"); }
int VnType::OrdinalLowerBound(VnError) const { RaiseNeverCalled(__LINE__, "OrdinalLowerBound", "VnError"); }
bool VnType::Contains(const QString&) const { RaiseNeverCalled(__LINE__, "Contains", "QString"); }
bool VnType::Contains(VnEnumeration) const { RaiseNeverCalled(__LINE__, "Contains", "VnEnumeration"); }
bool VnType::Contains(VnLogical) const { RaiseNeverCalled(__LINE__, "Contains", "VnLogical"); }
bool VnType::Contains(VnReal) const { RaiseNeverCalled(__LINE__, "Contains", "VnReal"); }
bool VnType::Contains(VnInteger) const { RaiseNeverCalled(__LINE__, "Contains", "VnInteger"); }
bool VnType::Contains(VnError) const { RaiseNeverCalled(__LINE__, "Contains", "VnError"); }
VnReal VnType::RealOrdinalEx(VnEnumeration) const { RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnEnumeration"); }
VnReal VnType::RealOrdinalEx(const QString&) const { RaiseNeverCalled(__LINE__, "RealOrdinalEx", "QString"); }
VnReal VnType::RealOrdinalEx(VnLogical) const { RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnLogical"); }
VnReal VnType::RealOrdinalEx(VnReal) const { RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnReal"); }
VnReal VnType::RealOrdinalEx(VnInteger) const { RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnInteger"); }
VnReal VnType::RealOrdinalEx(VnError) const { RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnError"); }
int VnType::Ordinal(const QString&) const { RaiseNeverCalled(__LINE__, "Ordinal", "QString"); }
int VnType::Ordinal(VnEnumeration) const { RaiseNeverCalled(__LINE__, "Ordinal", "VnEnumeration"); }
int VnType::Ordinal(VnLogical) const { RaiseNeverCalled(__LINE__, "Ordinal", "VnLogical"); }
int VnType::Ordinal(VnReal) const { RaiseNeverCalled(__LINE__, "Ordinal", "VnReal"); }
int VnType::Ordinal(VnInteger) const { RaiseNeverCalled(__LINE__, "Ordinal", "VnInteger"); }
int VnType::Ordinal(VnError) const { RaiseNeverCalled(__LINE__, "Ordinal", "VnError"); }
void VnType::Insert(const VnValue::RElement&) { RaiseNeverCalled(__LINE__, "Insert", "VnValueElement"); }
void VnType::Insert(VnEnumeration) { RaiseNeverCalled(__LINE__, "Insert", "VnEnumeration"); }
void VnType::Insert(const QString&) { RaiseNeverCalled(__LINE__, "Insert", "QString"); }
void VnType::Insert(VnLogical) { RaiseNeverCalled(__LINE__, "Insert", "VnLogical"); }
void VnType::Insert(VnReal) { RaiseNeverCalled(__LINE__, "Insert", "VnReal"); }
void VnType::Insert(VnInteger) { RaiseNeverCalled(__LINE__, "Insert", "VnInteger"); }
void VnType::Insert(const VnValue&) { RaiseNeverCalled(__LINE__, "Insert", "VnValue"); }
void VnType::Insert(VnError) { RaiseNeverCalled(__LINE__, "Insert", "VnError"); }
VnPtr<VnType> VnType::ExtendAtStart(int) const { return nullptr; }
VnPtr<VnType> VnType::ExtendAtEnd(int) const { return nullptr; }
VnPtr<VnType> VnType::Append(const VnType&) const { return nullptr; }
VnError VnType::ErrorAt(int) const { RaiseNeverCalled(__LINE__, "ErrorAt", "int"); }
VnInteger VnType::IntegerAt(int) const { RaiseNeverCalled(__LINE__, "IntegerAt", "int"); }
VnReal VnType::RealAt(int) const { RaiseNeverCalled(__LINE__, "RealAt"); }
VnLogical VnType::LogicalAt(int) const { RaiseNeverCalled(__LINE__, "LogicalAt", "int"); }
QString VnType::StringAt(int) const { RaiseNeverCalled(__LINE__, "StringAt"); }
VnEnumeration VnType::EnumerationAt(int) const { RaiseNeverCalled(__LINE__, "EnumerationAt", "int"); }
const VnNamedElement* VnType::ElementPtrAt(int) const { RaiseNeverCalled(__LINE__, "ElementPtrAt", "int"); }
VnNamedElement* VnType::ElementPtrAt(int) { RaiseNeverCalled(__LINE__, "ElementPtrAt", "int"); }
void VnType::ToTokens(VnTokenlist&, const QString&) const {}
void VnType::ToTokens(VnTokenlist&, VnEnumeration) const {}
void VnType::ToTokens(VnTokenlist&, VnLogical) const {}
void VnType::ToTokens(VnTokenlist&, VnInteger) const {}
void VnType::ToTokens(VnTokenlist&, VnReal) const {}
void VnType::ToTokens(VnTokenlist&, VnError) const {}
// Its name where it has one, else its definition.
void VnType::ReferenceTokens(VnTokenlist& tokens) const
{
    if (const VnNamedObject* owner = TypeOwner())
        tokens.Add(VnTokenRef::Null, const_cast<VnNamedObject*>(owner));
    else
        GetTypeTokens(tokens);
}
QString VnType::ValueText(const QString&, const DisplayContext&) const { return QString(); }
QString VnType::ValueText(VnEnumeration, const DisplayContext&) const { return QString(); }
QString VnType::ValueText(VnLogical, const DisplayContext&) const { return QString(); }
QString VnType::ValueText(VnInteger, const DisplayContext&) const { return QString(); }
QString VnType::ValueText(VnReal, const DisplayContext&) const { return QString(); }
QString VnType::ValueText(VnError, const DisplayContext&) const { return QString(); }

VnValue VnType::CreateValue(const VnValue& source) const { return CreateValue(*this, source); }

VnPtr<VnType> VnType::CreateEnlarged(int, int) const { return nullptr; }
VnPtr<VnType> VnType::CreateDeleted(int, int) const { return nullptr; }
VnPtr<VnType> VnType::ClampedToBase() const { return Self(); }
bool VnType::AllowsSubrange() const { return false; }
VnPtr<VnType> VnType::AsOrdinalType() const { return Self(); }
VnPtr<VnType> VnType::RestrictedTo(const VnValue&) const { return Self(); }
bool VnType::HasNoBaseUnits() const { return true; }
bool VnType::HasPlainUnit() const { return true; }
bool VnType::IsUnitless() const { return HasPlainUnit(); }
bool VnType::IsDimensionless() const { return false; }
VnConstPtr<VnUnit> VnType::Unit() const { return VnUnit::One(); }
VnPtr<VnType> VnType::operator*(const VnType&) const { return nullptr; }
VnPtr<VnType> VnType::operator/(const VnType&) const { return nullptr; }
VnPtr<VnType> VnType::operator^(int) const { return nullptr; }
const VnMixedType* VnType::CastToMixed() const { RaiseNeverCalled(__LINE__, "CastToMixed"); }
const VnErrorType* VnType::CastToError() const { RaiseNeverCalled(__LINE__, "CastToError"); }
const VnRealType* VnType::CastToReal() const { RaiseNeverCalled(__LINE__, "CastToReal"); }
const VnIntegerType* VnType::CastToInteger() const { RaiseNeverCalled(__LINE__, "CastToInteger"); }
const VnLogicalType* VnType::CastToLogical() const { RaiseNeverCalled(__LINE__, "CastToLogical"); }
const VnListType* VnType::CastToList() const { RaiseNeverCalled(__LINE__, "CastToList"); }
const VnElementListType* VnType::CastToElementDerivedList() const { RaiseNeverCalled(__LINE__, "CastToElementDerivedList"); }
const VnListSubrangeType* VnType::CastToListSubrange() const { RaiseNeverCalled(__LINE__, "CastToListSubrange"); }
const VnStringType* VnType::CastToString() const { RaiseNeverCalled(__LINE__, "CastToString"); }
const VnSubsetType<VnValue>* VnType::CastToMixedSubset() const { RaiseNeverCalled(__LINE__, "CastToMixedSubset"); }
const VnSubsetType<VnReal>* VnType::CastToRealSubset() const { RaiseNeverCalled(__LINE__, "CastToRealSubset"); }
const VnSubsetType<VnInteger>* VnType::CastToIntegerSubset() const { RaiseNeverCalled(__LINE__, "CastToIntegerSubset"); }
const VnSubsetType<VnLogical>* VnType::CastToLogicalSubset() const { RaiseNeverCalled(__LINE__, "CastToLogicalSubset"); }
const VnSubsetType<QString>* VnType::CastToStringSubset() const { RaiseNeverCalled(__LINE__, "CastToStringSubset"); }
const VnSubsetType<VnEnumeration>* VnType::CastToListSubset() const { RaiseNeverCalled(__LINE__, "CastToListSubset"); }
void VnType::DeleteElements() {}

// A type whose text names no model object reports nothing.
void VnType::VisitNamedObjects(const std::function<void(VnNamedObject*)>&) const {}

bool VnType::IsEqual(const VnType& other, bool, bool) const { return Equals(other); }
bool VnType::SamePointsAs(const VnType& other) const { return IsEqual(other, false, false); }
bool VnType::SameStepAs(const VnType&) const { return true; }
bool VnType::FitsIn(const VnType&) const { return true; }
bool VnType::FitsCoarserIn(const VnType&) const { return true; }

// ---- Names of the earlier seam

int VnType::Flags() const { return 0; }
int VnType::ListKindCode() const { return 0; }
bool VnType::Equals(const VnType&) const { return false; }
bool VnType::IsCompatible(const VnType& other) const { return CompatibleWith(other); }
bool VnType::Accepts(const VnType&) const { RaiseNeverCalled(__LINE__, "Accepts", "VnType"); }
int32_t VnType::ElementCount() const { return Cardinality(); }
VnValue VnType::ElementValue(int32_t ordinal) const { return (*this)[ordinal]; }
QString VnType::ElementTextAt(int32_t) const { RaiseNeverCalled(__LINE__, "ElementTextAt", "int"); }
int32_t VnType::OrdinalOf(const VnValue& value) const { return Ordinal(value); }
double VnType::PositionOfValue(const VnValue&, int) const { RaiseNeverCalled(__LINE__, "PositionOfValue", "VnValue, int"); }
VnPtr<VnType> VnType::SubsetOfOrdinals(const QVector<int32_t>& ordinals) const { return CreateSubset(ordinals); }
uint32_t VnType::ByteSize() const { return static_cast<uint32_t>(MemorySize()); }

// ---- Built-in types

VnType::Registry::~Registry()
{
    for (auto& slot : mSlots)
        ReleaseShared(slot.exchange(nullptr, std::memory_order_acq_rel));
}

bool VnType::Registry::Register(VnType* type)
{
    if (!type)
        throw VnSystemException(__LINE__, kTypeSourceFile, VnSystemException::ClassMethodText(*this, "Register", QStringLiteral("null type")));
    const int kind = type->Kind();
    if (kind < 0 || kind >= KindCount)
        throw VnSystemException(__LINE__, kTypeSourceFile, Vn::Kernel::InvalidCaseText().arg(kind));
    // The slot's reference is taken before publishing, so a reader never sees an unowned type.
    AddShared(type);
    VnType* expected = nullptr;
    if (mSlots[kind].compare_exchange_strong(expected, type, std::memory_order_acq_rel))
        return true;
    ReleaseShared(type);
    return expected == type;
}

VnType* VnType::Registry::Find(int kind) const
{
    if (kind < 0 || kind >= KindCount)
        throw VnSystemException(__LINE__, kTypeSourceFile, Vn::Kernel::InvalidCaseText().arg(kind));
    return mSlots[kind].load(std::memory_order_acquire);
}

VnType::Registry& VnType::BuiltIns()
{
    // Never destroyed: built-in types outlive every value, including those released at exit.
    static Registry* const builtIns = new Registry;
    return *builtIns;
}

VnType* VnType::BuiltIn(int kind)
{
    if (VnType* type = BuiltIns().Find(kind))
        return type;
    switch (kind) {
    case ErrorKind: VnErrorType::Instance(); break;
    case MixedKind: VnMixedType::Instance(); break;
    case IntegerKind: VnIntegerType::Instance(); break;
    case RealKind: VnRealType::Instance(); break;
    case TextKind: VnStringType::Instance(); break;
    case LogicalKind: VnLogicalType::Instance(); break;
    default: break;
    }
    return BuiltIns().Find(kind);
}
