#pragma once

#include "types/VnType.h"

#include <cstdint>

// A contiguous run of the elements of a list (an element list, object list or level). Its values
// are values of the base list restricted to the run: they carry base-list ordinals, so a value
// moves between a subrange and its list unchanged. Local position i is base ordinal start + i.
//
// The subrange holds its base list by a counted handle: a list edit makes a new list and drops
// the old one, and a subrange handed out before must not be left pointing at a deleted list.
// Lists never hold subranges, so this makes no cycle.
class VnListSubrangeType : public VnType
{
public:
    // A negative count makes an empty subrange.
    VnListSubrangeType(const VnListType* base, int start, int count, VnNamedObject* owner);
    ~VnListSubrangeType() override;

    const VnListType* List() const { return mBase.get(); }
    int Start() const { return mStart; }
    int Count() const { return mCount; }

    using VnType::Contains;
    using VnType::CreateElement;
    using VnType::CreateSubrange;
    using VnType::CreateSubset;
    using VnType::CreateValue;
    using VnType::LowerBound;
    using VnType::Ordinal;
    using VnType::ValueText;

    int LevelCount() const override;
    int MinLevelCount() const override;
    // first = start and the run has last - first + 1 elements.
    bool SpansRange(int first, int last) const override;
    bool IsList() const override { return false; }
    // The base list's.
    const VnListType* AncestorPtr() const override;
    VnListType* AncestorPtr() override;
    // Walks the superset list under "mBase".
    void CheckPointers(QStringList& path, QStringList& findings) const override;
    VnPtr<VnType> PrincipalType() const override;
    VnPtr<VnType> LevelAt(int level) override;
    VnPtr<VnType> LevelAt(int level) const override;
    // The part of level k that the run covers: a subrange of the level when its groups there
    // are consecutive, else a subset of the level.
    VnPtr<VnType> CreateLevelType(int level) const override;
    VnNamedObject* TypeOwner() override { return mOwner; }
    const VnNamedObject* TypeOwner() const override { return mOwner; }
    // Attaches the owner in place while the subrange is not shared, else to a copy.
    VnPtr<VnType> WithOwner(VnNamedObject* owner) const override;
    bool IsRange() const override { return true; }
    bool AllowsSubrange() const override { return true; }
    // The base list has levels and an element of the run lies below the top.
    bool HasSubLevels() const override;
    int Kind() const override { return ListKind; }
    VnPtr<VnType> UnboundedType() const override;
    VnPtr<VnType> BaseType() const override;
    VnPtr<VnType> UnrestrictedType() const override;
    VnPtr<VnType> ParentType() const override;
    // Itself when the other type's BaseType is this base list, else null.
    VnPtr<VnType> WithKindOf(const VnType& other) const override;
    // On an integer type the integer range of the run's base ordinals (step 1); on its own base
    // list itself; on another list the same run, owner kept.
    VnPtr<VnType> WithSuperset(const VnType& superset) const override;
    // map[i] for local position i; entries that no element matches keep what the caller put
    // there (a map shorter than the run grows with -1).
    void ElementOrdinalMap(const VnType& other, QVector<int>& map) const override;
    bool Countable() const override { return true; }
    bool HasRegularSteps() const override { return true; }
    // Not the whole base list.
    bool Constrained() const override;
    bool HasLowerBound() const override { return mCount > 0; }
    bool HasUpperBound() const override { return mCount > 0; }
    bool HasMinValue() const override { return mCount > 0; }
    bool HasMaxValue() const override { return mCount > 0; }
    int Cardinality() const override { return mCount; }
    bool IsNumeric() const override { return false; }

    // Element access by local position; operator[] does not check it.
    VnValue operator[](int position) const override;
    // Stored forms are base-list ordinals: the base list reads and writes them.
    VnValueElement CreateElement(const QDomElement& element) const override;
    VnValueElement CreateElement(int position) const override;
    VnValueElement CreateEmptyElement() const override;
    QDomElement AsDomElement(QDomDocument& document, const VnValue::RElement& element) const override;
    VnValue FirstValue() const override;
    // The last base ordinal of the run (start - 1 when it is empty).
    VnValue LastValue() const override;
    VnValue EndBound() const override;
    VnValue EndValue() const override;
    VnPtr<VnType> DifferenceType() const override;
    VnValue LowerBound(const VnValue& value) const override { return value; }
    // values: base ordinals; the empty code counts as contained.
    bool Contains(const void* values, int count) const override;
    bool Contains(VnEnumeration value) const override;
    bool Contains(const VnValue::RElement& element) const override;
    bool Contains(const VnValue& value) const override;
    QVector<int> NotContained(const void* values, int count) const override;
    // The local position of a base ordinal; -1 outside the run.
    int Ordinal(const VnValue::RElement& element) const override;
    int Ordinal(VnEnumeration value) const override;
    int Ordinal(const VnValue& value) const override;
    // Itself for 0; null when the run would leave the base list.
    VnPtr<VnType> ExtendAtStart(int count) const override;
    VnPtr<VnType> ExtendAtEnd(int count) const override;
    // This run followed by the other's values: a longer subrange, a subset of the base list
    // when there is a gap, null when the other starts inside this run.
    VnPtr<VnType> Append(const VnType& other) const override;
    // The base ordinal of local position index.
    VnEnumeration EnumerationAt(int index) const override;
    const VnNamedElement* ElementPtrAt(int index) const override;
    VnNamedElement* ElementPtrAt(int index) override;
    QString ElementName(int index, const DisplayContext& context) const override;
    QString ElementLabel(int index, const DisplayContext& context) const override;
    QString ElementTextAt(int32_t position) const override;
    QString ValueText(VnEnumeration value, const DisplayContext& context) const override;
    QString ValueText(const VnValue& value, const DisplayContext& context) const override;
    // A run of base ordinals as text, as the base list writes it.
    QString ValueText(VnEnumeration first, VnEnumeration last, const DisplayContext& context) const;
    QString ValueText(const VnValue& first, const VnValue& last, const DisplayContext& context) const;
    // The first and last element with the range symbol between; brackets when empty.
    void GetTypeTokens(VnTokenlist& tokens) const override;
    // The base list's.
    void RangeTokens(VnTokenlist& tokens, const VnValue& first, const VnValue& last) const override;
    void InlineTokens(VnTokenlist& tokens) const override;
    // Values are written by the base list (indices are base indices).
    using VnType::ToTokens;
    void ToTokens(VnTokenlist& tokens, VnEnumeration value) const override;
    // Its named type when the list prefers names and it has one, else the group of the base
    // list that covers exactly its elements (with words off also the one element it holds),
    // else its definition.
    void ReferenceTokens(VnTokenlist& tokens) const override;
    // Its named type; else what the base list reports.
    void VisitNamedObjects(const std::function<void(VnNamedObject*)>& visitor) const override;

    // Values of this subrange holding base ordinals.
    VnValue CreateValue(const VnDimensions& dimensions) const override;
    VnValue CreateValue(const VnValue::RElement& element) const override;
    // The base list's conversion: a value of the list or of any subrange of it keeps its
    // ordinal, unchecked against the run.
    VnValue CreateValue(const VnType& target, const VnValue& source) const override;
    VnValue CreateValue() const override;
    VnValue CreatePlusInfinityValue() const override;
    VnValue CreateMinusInfinityValue() const override;
    VnValue CreateErrorValue() const override;
    VnValue CreateEmptyValue() const override;
    VnValue CreateValueFromReal(VnReal value) const override;

    // Subranges of the base list; the value forms take base ordinals.
    VnPtr<VnType> CreateSubrange(const VnValue& first, const VnValue& last, bool wholeValues) const override;
    VnPtr<VnType> CreateSubrange(const VnValue& first, const VnValue& last) const override;
    VnPtr<VnType> CreateSubrange(int first, int count) const override;
    // The run keeps its start and grows or shrinks by count; the position is not used.
    VnPtr<VnType> CreateEnlarged(int position, int count) const override;
    VnPtr<VnType> CreateDeleted(int position, int count) const override;
    // Subsets of the base list: of the local positions, empty, the whole run.
    VnPtr<VnType> CreateSubset(const QVector<int>& positions) const override;
    VnPtr<VnType> CreateSubset() const override;
    VnPtr<VnType> AsSubset() const override;
    VnPtr<VnType> AsOrdinalType() const override;

    // Union and intersection with the base list, subranges and subsets of it; a union with a
    // gap is a subset of the base list.
    VnPtr<VnType> operator|(const VnType& other) const override;
    VnPtr<VnType> UnionWith(const VnType& other) const override;
    VnPtr<VnType> operator&(const VnType& other) const override;
    VnPtr<VnType> IntersectionWith(const VnType& other) const override;
    const VnListSubrangeType* CastToListSubrange() const override { return this; }
    // Same base, start and count; ordered by base address, start, count.
    bool IsEqual(const VnType& other, bool loose, bool ignoreOwner) const override;
    bool IsLess(const VnType& other) const override;
    // The base list itself, or a subrange of the same base that holds this run.
    bool FitsIn(const VnType& other) const override;
    bool FitsCoarserIn(const VnType& other) const override;
    bool ConformsTo(const VnType&) const override { return false; }
    // The run fitted into the base list's current length, keeping its size where it can and its
    // owner; itself when it fits.
    VnPtr<VnType> ClampedToBase() const override;

    // Not supported by this type: each raises the never-called error.
    using VnType::StepAt;
    using VnType::ValueAt;
    using VnType::RealOrdinalEx;
    using VnType::OrdinalLowerBound;
    VnPtr<VnType> ToCompatible(const VnType& other) const override;
    VnReal RealOrdinalEx(const VnValue& value) const override;
    VnReal RealOrdinalEx(const VnValue::RElement& element) const override;
    VnValue StopValue() const override;
    bool Equidistant() const override;
    bool StepEquals(const VnValue& step) const override;
    int MatchExact(const VnValue& value, const void* values, int count) const override;
    int MatchLower(const VnValue& value, const void* values, int count) const override;
    int MatchUpper(const VnValue& value, const void* values, int count) const override;
    int OrdinalLowerBound(const VnValue& value) const override;
    void StepAt(int index, VnValue::RValue& step) const override;
    void StepAt(int index, VnValue& step) const override;
    void ValueAt(int ordinal, VnValue::RValue& value) const override;
    void ValueAt(int ordinal, VnValue& value) const override;

private:
    // Base ordinal just past the run.
    int64_t End() const { return int64_t(mStart) + mCount; }
    // A value of this subrange holding a code.
    VnValue Scalar(int32_t code) const;
    // A new subrange of the same base without owner.
    VnPtr<VnType> Run(int64_t start, int64_t count) const;
    // A subset of the base list of the ordinals, in Fixpoints mode unless given.
    VnPtr<VnType> SubsetOfBase(QVector<VnEnumeration> ordinals, int mode = Fixpoints) const;
    // The run's base ordinals.
    QVector<VnEnumeration> RunOrdinals() const;
    // The element object at local position i; null outside the base list.
    VnNamedObject* ObjectAt(int position) const;

    VnPtr<VnListType> mBase;
    int32_t mStart;
    int32_t mCount;
    VnNamedObject* mOwner;
};
