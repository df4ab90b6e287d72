#include "types/VnListSubrangeType.h"

#include "VnNamedObject.h"
#include "types/VnIntegerType.h"
#include "types/VnListType.h"
#include "types/VnSubsetType.h"
#include "values/VnArrayValue.h"
#include "values/VnDimensions.h"
#include "values/VnElement.h"
#include "values/VnScalarValue.h"
#include "values/VnValueReading.h"

#include <QDomElement>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

using Vn::Kernel::Reading;

// Ordinal arithmetic is done in 64 bits and brought back into the 32-bit code range.
int32_t Clamp32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

const VnListSubrangeType* AsSubrange(const VnType& type)
{
    return dynamic_cast<const VnListSubrangeType*>(&type);
}

}  // namespace

VnListSubrangeType::VnListSubrangeType(const VnListType* base, int start, int count, VnNamedObject* owner)
    : mBase(const_cast<VnListType*>(base)), mStart(start), mCount(std::max(count, 0)), mOwner(owner)
{
}

VnListSubrangeType::~VnListSubrangeType() = default;

VnValue VnListSubrangeType::Scalar(int32_t code) const
{
    return VnValue(new VnScalarValue<VnEnumeration>(this, VnEnumeration(code)));
}

VnPtr<VnType> VnListSubrangeType::Run(int64_t start, int64_t count) const
{
    return new VnListSubrangeType(mBase.get(), Clamp32(start), Clamp32(count), nullptr);
}

VnPtr<VnType> VnListSubrangeType::SubsetOfBase(QVector<VnEnumeration> ordinals, int mode) const
{
    return new VnSubsetType<VnEnumeration>(std::move(ordinals), mBase.get(), mode);
}

QVector<VnEnumeration> VnListSubrangeType::RunOrdinals() const
{
    QVector<VnEnumeration> ordinals;
    ordinals.reserve(mCount);
    for (int i = 0; i < mCount; ++i)
        ordinals.append(VnEnumeration(Clamp32(int64_t(mStart) + i)));
    return ordinals;
}

VnNamedObject* VnListSubrangeType::ObjectAt(int position) const
{
    return mBase->ElementObjectAt(Clamp32(int64_t(mStart) + position));
}

// ---- Classification and hierarchy

int VnListSubrangeType::LevelCount() const
{
    // A missing element counts as a top-level leaf.
    int deepest = -1;
    for (int i = 0; i < mCount; ++i) {
        const VnNamedObject* leaf = ObjectAt(i);
        deepest = std::max(deepest, leaf ? leaf->Level() : 0);
    }
    return deepest + 1;
}

int VnListSubrangeType::MinLevelCount() const
{
    if (mCount <= 0)
        return 0;
    int result = std::numeric_limits<int>::max();
    for (int i = mCount - 1; i >= 0 && result > 1; --i) {
        const VnNamedObject* leaf = ObjectAt(i);
        result = std::min(result, (leaf ? leaf->Level() : 0) + 1);
    }
    return result;
}

bool VnListSubrangeType::SpansRange(int first, int last) const
{
    return first == mStart && int64_t(mCount) == int64_t(last) - first + 1;
}

const VnListType* VnListSubrangeType::AncestorPtr() const
{
    return static_cast<const VnListType*>(mBase.get())->AncestorPtr();
}

VnListType* VnListSubrangeType::AncestorPtr()
{
    return mBase->AncestorPtr();
}

VnPtr<VnType> VnListSubrangeType::PrincipalType() const { return mBase->PrincipalType(); }
VnPtr<VnType> VnListSubrangeType::LevelAt(int level) { return mBase->LevelAt(level); }
VnPtr<VnType> VnListSubrangeType::LevelAt(int level) const { return static_cast<const VnListType*>(mBase.get())->LevelAt(level); }

VnPtr<VnType> VnListSubrangeType::CreateLevelType(int level) const
{
    const VnPtr<VnType> levelType = LevelAt(level);
    if (!levelType)
        return nullptr;
    const VnListType* target = levelType->CastToList();
    QVector<VnEnumeration> collected;
    bool consecutive = true;
    for (int i = 0; i < mCount; ++i) {
        const VnNamedObject* object = ObjectAt(i);
        if (!object || object->Level() < level)
            continue;
        for (int up = object->Level() - level; up > 0 && object; --up)
            object = object->Parent();
        if (!object)
            continue;
        // A group knows its position on its level; a leaf of the base list is at its base ordinal.
        int ordinal = object->LevelOrdinal();
        if (target->ElementObjectAt(ordinal) != object) {
            const int64_t leaf = int64_t(mStart) + i;
            ordinal = target == mBase.get() && mBase->ElementObjectAt(Clamp32(leaf)) == object
                          ? Clamp32(leaf)
                          : target->ElementObjects().indexOf(const_cast<VnNamedObject*>(object));
        }
        if (ordinal < 0)
            continue;
        if (!collected.isEmpty()) {
            if (collected.last().code == ordinal)
                continue;
            if (collected.last().code + 1 != ordinal)
                consecutive = false;
        }
        collected.append(VnEnumeration(ordinal));
    }
    if (!collected.isEmpty() && consecutive)
        return new VnListSubrangeType(target, collected.first().code, collected.size(), nullptr);
    return new VnSubsetType<VnEnumeration>(std::move(collected), target, Fixpoints);
}

VnPtr<VnType> VnListSubrangeType::WithOwner(VnNamedObject* owner) const
{
    if (owner == mOwner)
        return Self();
    // One holder at most: nobody else can see the owner change.
    if (ReferenceCount() < 2) {
        const_cast<VnListSubrangeType*>(this)->mOwner = owner;
        return Self();
    }
    return new VnListSubrangeType(mBase.get(), mStart, mCount, owner);
}

bool VnListSubrangeType::HasSubLevels() const
{
    if (!mBase->HasSubLevels())
        return false;
    for (int i = 0; i < mCount; ++i) {
        const VnNamedObject* leaf = ObjectAt(i);
        if (leaf && leaf->Level() != 0)
            return true;
    }
    return false;
}

VnPtr<VnType> VnListSubrangeType::UnboundedType() const { return mBase; }
VnPtr<VnType> VnListSubrangeType::BaseType() const { return mBase; }
VnPtr<VnType> VnListSubrangeType::UnrestrictedType() const { return mBase->UnrestrictedType(); }
VnPtr<VnType> VnListSubrangeType::ParentType() const { return mBase; }

void VnListSubrangeType::ElementOrdinalMap(const VnType& other, QVector<int>& map) const
{
    while (map.size() < mCount)
        map.append(-1);
    if (const VnListSubrangeType* range = other.IsRange() ? AsSubrange(other) : nullptr) {
        const int64_t from = std::max<int64_t>(mStart, range->mStart);
        const int64_t to = std::min(End(), range->End());
        for (int64_t o = from; o < to; ++o)
            map[int(o - mStart)] = int(o - range->mStart);
        return;
    }
    const int otherCount = other.Cardinality();
    if (mCount >= otherCount) {
        for (int j = otherCount - 1; j >= 0; --j) {
            const int position = Ordinal(other.EnumerationAt(j));
            if (position != -1)
                map[position] = j;
        }
        return;
    }
    for (int j = mCount - 1; j >= 0; --j)
        map[j] = other.Ordinal(EnumerationAt(j));
}

bool VnListSubrangeType::Constrained() const
{
    return mStart != 0 || mCount != mBase->Cardinality();
}

// ---- Element access and membership

VnValue VnListSubrangeType::operator[](int position) const
{
    return Scalar(Clamp32(int64_t(mStart) + position));
}

VnValueElement VnListSubrangeType::CreateElement(const QDomElement& element) const
{
    return mBase->CreateElement(element);
}

VnValueElement VnListSubrangeType::CreateElement(int position) const
{
    return mBase->CreateElement(Clamp32(int64_t(mStart) + position));
}

VnValueElement VnListSubrangeType::CreateEmptyElement() const { return mBase->CreateEmptyElement(); }

QDomElement VnListSubrangeType::AsDomElement(QDomDocument& document, const VnValue::RElement& element) const
{
    return mBase->AsDomElement(document, element);
}

VnValue VnListSubrangeType::FirstValue() const { return Scalar(mStart); }
VnValue VnListSubrangeType::LastValue() const { return Scalar(Clamp32(End() - 1)); }
VnValue VnListSubrangeType::EndBound() const { return LastValue(); }
VnValue VnListSubrangeType::EndValue() const { return LastValue(); }
VnPtr<VnType> VnListSubrangeType::DifferenceType() const { return VnIntegerType::Instance(); }
VnPtr<VnType> VnListSubrangeType::AsOrdinalType() const { return VnIntegerType::Instance(); }

int VnListSubrangeType::Ordinal(VnEnumeration value) const
{
    const int ordinal = mBase->Ordinal(value);
    if (ordinal < 0)
        return -1;
    const int64_t position = int64_t(ordinal) - mStart;
    return position >= 0 && position < mCount ? int(position) : -1;
}

int VnListSubrangeType::Ordinal(const VnValue::RElement& element) const
{
    return Ordinal(element.ToEnumeration());
}

int VnListSubrangeType::Ordinal(const VnValue& value) const
{
    return Ordinal(Reading<VnEnumeration>(value));
}

bool VnListSubrangeType::Contains(VnEnumeration value) const { return Ordinal(value) >= 0; }
bool VnListSubrangeType::Contains(const VnValue::RElement& element) const { return Ordinal(element) >= 0; }
bool VnListSubrangeType::Contains(const VnValue& value) const { return Ordinal(value) >= 0; }

bool VnListSubrangeType::Contains(const void* values, int count) const
{
    return VnListType::ContainsCodes(*this, values, count);
}

QVector<int> VnListSubrangeType::NotContained(const void* values, int count) const
{
    return VnListType::NotContainedCodes(*this, values, count);
}

VnEnumeration VnListSubrangeType::EnumerationAt(int index) const
{
    return VnEnumeration(Clamp32(int64_t(mStart) + index));
}

const VnNamedElement* VnListSubrangeType::ElementPtrAt(int index) const
{
    return static_cast<const VnListType*>(mBase.get())->ElementPtrAt(Clamp32(int64_t(mStart) + index));
}

VnNamedElement* VnListSubrangeType::ElementPtrAt(int index)
{
    return mBase->ElementPtrAt(Clamp32(int64_t(mStart) + index));
}

// ---- Texts

QString VnListSubrangeType::ElementName(int index, const DisplayContext& context) const
{
    return mBase->ElementName(Clamp32(int64_t(mStart) + index), context);
}

QString VnListSubrangeType::ElementLabel(int index, const DisplayContext& context) const
{
    return mBase->ElementLabel(Clamp32(int64_t(mStart) + index), context);
}

QString VnListSubrangeType::ElementTextAt(int32_t position) const
{
    return mBase->ElementTextAt(Clamp32(int64_t(mStart) + position));
}

QString VnListSubrangeType::ValueText(VnEnumeration value, const DisplayContext& context) const
{
    return mBase->ValueText(value, context);
}

QString VnListSubrangeType::ValueText(const VnValue& value, const DisplayContext& context) const
{
    return mBase->ValueText(value, context);
}

QString VnListSubrangeType::ValueText(VnEnumeration first, VnEnumeration last, const DisplayContext& context) const
{
    return mBase->ValueText(first, last, context);
}

QString VnListSubrangeType::ValueText(const VnValue& first, const VnValue& last, const DisplayContext& context) const
{
    return mBase->ValueText(first, last, context);
}

// ---- Values

VnValue VnListSubrangeType::CreateValue(const VnDimensions& dimensions) const
{
    if (dimensions.Count() > 0)
        return VnValue(new VnArrayValue<VnEnumeration>(this, dimensions));
    return Scalar(VnCode32::Empty);
}

VnValue VnListSubrangeType::CreateValue(const VnValue::RElement& element) const
{
    return Scalar(element.ToEnumeration().code);
}

VnValue VnListSubrangeType::CreateValue(const VnType& target, const VnValue& source) const
{
    return mBase->CreateValue(target, source);
}

VnValue VnListSubrangeType::CreateValue() const { return Scalar(VnCode32::Empty); }
VnValue VnListSubrangeType::CreateEmptyValue() const { return Scalar(VnCode32::Empty); }
// A list has no infinities.
VnValue VnListSubrangeType::CreatePlusInfinityValue() const { return Scalar(VnCode32::Error); }
VnValue VnListSubrangeType::CreateMinusInfinityValue() const { return Scalar(VnCode32::Error); }
VnValue VnListSubrangeType::CreateErrorValue() const { return Scalar(VnCode32::Error); }

VnValue VnListSubrangeType::CreateValueFromReal(VnReal value) const
{
    return Scalar(VnInteger::FromReal(value).code);
}

// ---- Derived types

VnPtr<VnType> VnListSubrangeType::CreateSubrange(const VnValue& first, const VnValue& last, bool wholeValues) const
{
    return mBase->CreateSubrange(first, last, wholeValues);
}

VnPtr<VnType> VnListSubrangeType::CreateSubrange(const VnValue& first, const VnValue& last) const
{
    return mBase->CreateSubrange(first, last);
}

VnPtr<VnType> VnListSubrangeType::CreateSubrange(int first, int count) const
{
    return mBase->CreateSubrange(Clamp32(int64_t(mStart) + first), count);
}

VnPtr<VnType> VnListSubrangeType::CreateEnlarged(int, int count) const
{
    return mBase->CreateSubrange(mStart, Clamp32(int64_t(mCount) + count));
}

VnPtr<VnType> VnListSubrangeType::CreateDeleted(int, int count) const
{
    return mBase->CreateSubrange(mStart, Clamp32(int64_t(mCount) - count));
}

VnPtr<VnType> VnListSubrangeType::ExtendAtStart(int count) const
{
    if (count == 0)
        return Self();
    if (count > mStart)
        return nullptr;
    return Run(int64_t(mStart) - count, int64_t(mCount) + count);
}

VnPtr<VnType> VnListSubrangeType::ExtendAtEnd(int count) const
{
    if (count == 0)
        return Self();
    if (End() + count > mBase->Cardinality())
        return nullptr;
    return Run(mStart, int64_t(mCount) + count);
}

VnPtr<VnType> VnListSubrangeType::CreateSubset(const QVector<int>& positions) const
{
    QVector<VnEnumeration> ordinals;
    ordinals.reserve(positions.size());
    for (const int position : positions)
        ordinals.append(VnEnumeration(Clamp32(int64_t(mStart) + position)));
    return SubsetOfBase(std::move(ordinals), TypeMode());
}

VnPtr<VnType> VnListSubrangeType::CreateSubset() const
{
    return mBase->CreateSubset();
}

VnPtr<VnType> VnListSubrangeType::AsSubset() const
{
    return SubsetOfBase(RunOrdinals(), TypeMode());
}

VnPtr<VnType> VnListSubrangeType::Append(const VnType& other) const
{
    if (other.BaseType().get() != mBase.get())
        return nullptr;
    if (other.Cardinality() <= 0)
        return Self();
    if (mCount == 0)
        return VnPtr<VnType>(const_cast<VnType*>(&other));
    if (other.IsSubset()) {
        const QVector<VnEnumeration>& members = other.CastToListSubset()->Members();
        if (members.first().code < End())
            return nullptr;
        QVector<VnEnumeration> ordinals = RunOrdinals();
        ordinals += members;
        return SubsetOfBase(std::move(ordinals));
    }
    const VnListSubrangeType* range = AsSubrange(other);
    if (!range || range->mStart < End())
        return nullptr;
    if (range->mStart == End())
        return Run(mStart, int64_t(mCount) + range->mCount);
    QVector<VnEnumeration> ordinals = RunOrdinals();
    ordinals += range->RunOrdinals();
    return SubsetOfBase(std::move(ordinals));
}

// ---- Union and intersection

VnPtr<VnType> VnListSubrangeType::operator|(const VnType& other) const
{
    if (&other == mBase.get())
        return mBase;
    if (&other == this)
        return Self();
    if (other.IsIncludedIn(*this))
        return Self();
    if (IsIncludedIn(other))
        return VnPtr<VnType>(const_cast<VnType*>(&other));
    if (other.IsRange())
        return UnionWith(other);
    return AsSubset()->UnionWith(*other.AsSubset());
}

VnPtr<VnType> VnListSubrangeType::UnionWith(const VnType& other) const
{
    // A run of another list has no place in this one.
    const VnListSubrangeType* range = AsSubrange(other);
    if (!range || range->mBase != mBase)
        return nullptr;
    const int64_t lo = std::min(mStart, range->mStart);
    const int64_t hi = std::max(End(), range->End());
    if (int64_t(mCount) + range->mCount < hi - lo)
        return AsSubset()->UnionWith(*range->AsSubset());
    return Run(lo, hi - lo);
}

VnPtr<VnType> VnListSubrangeType::operator&(const VnType& other) const
{
    if (&other == mBase.get() || &other == this)
        return Self();
    if (other.IsRange())
        return IntersectionWith(other);
    return AsSubset()->IntersectionWith(*other.AsSubset());
}

VnPtr<VnType> VnListSubrangeType::IntersectionWith(const VnType& other) const
{
    const VnListSubrangeType* range = AsSubrange(other);
    if (!range || range->mBase != mBase)
        return nullptr;
    const int64_t lo = std::max(mStart, range->mStart);
    const int64_t hi = std::min(End(), range->End());
    return Run(lo, std::max<int64_t>(hi - lo, 0));
}

// ---- Relations

bool VnListSubrangeType::IsEqual(const VnType& other, bool, bool) const
{
    if (other.IsList())
        return false;
    const VnListSubrangeType* range = AsSubrange(other);
    return range && range->mBase == mBase && range->mStart == mStart && range->mCount == mCount;
}

bool VnListSubrangeType::IsLess(const VnType& other) const
{
    const VnListSubrangeType* range = AsSubrange(other);
    if (!range)
        return std::less<const VnType*>()(this, &other);
    if (mBase != range->mBase)
        return std::less<const VnType*>()(mBase.get(), range->mBase.get());
    if (mStart != range->mStart)
        return mStart < range->mStart;
    return mCount < range->mCount;
}

bool VnListSubrangeType::FitsIn(const VnType& other) const
{
    if (other.IsList())
        return &other == mBase.get();
    const VnListSubrangeType* range = AsSubrange(other);
    return range && range->mBase == mBase && range->mStart <= mStart && End() <= range->End();
}

bool VnListSubrangeType::FitsCoarserIn(const VnType& other) const
{
    return FitsIn(other);
}

// ---- Operations this type does not support

VnPtr<VnType> VnListSubrangeType::ToCompatible(const VnType&) const
{
    RaiseNeverCalled(__LINE__, "ToCompatible", "VnType");
}

VnReal VnListSubrangeType::RealOrdinalEx(const VnValue&) const
{
    RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnValue");
}

VnReal VnListSubrangeType::RealOrdinalEx(const VnValue::RElement&) const
{
    RaiseNeverCalled(__LINE__, "RealOrdinalEx", "VnValueElement");
}

VnValue VnListSubrangeType::StopValue() const
{
    RaiseNeverCalled(__LINE__, "StopValue");
}

bool VnListSubrangeType::Equidistant() const
{
    RaiseNeverCalled(__LINE__, "Equidistant");
}

bool VnListSubrangeType::StepEquals(const VnValue&) const
{
    RaiseNeverCalled(__LINE__, "StepEquals", "VnValue");
}

int VnListSubrangeType::MatchExact(const VnValue&, const void*, int) const
{
    RaiseNeverCalled(__LINE__, "MatchExact", "VnValue");
}

int VnListSubrangeType::MatchLower(const VnValue&, const void*, int) const
{
    RaiseNeverCalled(__LINE__, "MatchLower", "VnValue");
}

int VnListSubrangeType::MatchUpper(const VnValue&, const void*, int) const
{
    RaiseNeverCalled(__LINE__, "MatchUpper", "VnValue");
}

int VnListSubrangeType::OrdinalLowerBound(const VnValue&) const
{
    RaiseNeverCalled(__LINE__, "OrdinalLowerBound", "VnValue");
}

void VnListSubrangeType::StepAt(int, VnValue::RValue&) const
{
    RaiseNeverCalled(__LINE__, "StepAt", "VnValue::RValue");
}

void VnListSubrangeType::StepAt(int, VnValue&) const
{
    RaiseNeverCalled(__LINE__, "StepAt", "VnValue");
}

void VnListSubrangeType::ValueAt(int, VnValue::RValue&) const
{
    RaiseNeverCalled(__LINE__, "ValueAt", "VnValue::RValue");
}

void VnListSubrangeType::ValueAt(int, VnValue&) const
{
    RaiseNeverCalled(__LINE__, "ValueAt", "VnValue");
}
