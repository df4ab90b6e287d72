#pragma once

#include "types/VnType.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <type_traits>

// The source file that the system errors of subset types and value sets name.
inline constexpr char VnSubsetTypeSourceFile[] = "VnKernel/VnSubsetType";

// A type whose elements are an explicit selection of the values of another type, its superset.
// The members are strictly ascending in the element kind's order (signed codes; reals by
// number; texts by QString::operator<; mixed values by VnValue::operator<) and hold no
// duplicates. In the boundary partitions (Intervals, Stages, LockedStages) member i starts
// element i and member i + 1 ends it, so the last member is no element of its own.
// Instantiated for VnEnumeration (element indices of a list), VnError, VnInteger, VnLogical,
// VnReal, VnValue (mixed) and QString. Immutable once shared, except that WithOwner names an
// unshared subset in place.
template <class T>
class VnSubsetType : public VnType
{
public:
    // The kind code of the element kind: a subset of list elements is a list-kind type.
    static constexpr int ElementKind = std::is_same_v<T, VnEnumeration> ? ListKind
                                       : std::is_same_v<T, VnError>     ? ErrorKind
                                       : std::is_same_v<T, VnInteger>   ? IntegerKind
                                       : std::is_same_v<T, VnLogical>   ? LogicalKind
                                       : std::is_same_v<T, VnReal>      ? RealKind
                                       : std::is_same_v<T, QString>     ? TextKind
                                                                        : MixedKind;

    // Shares the members as given (ascending, duplicate-free: not checked); partition 0 is
    // Fixpoints. namedBy is not counted.
    VnSubsetType(const VnType* superset, QVector<T> members, int partition, VnNamedObject* namedBy);
    // The members [first, last) copied in order.
    VnSubsetType(const VnType* superset, const T* first, const T* last, int partition, VnNamedObject* namedBy);
    // No members, Fixpoints.
    VnSubsetType(const VnType* superset, VnNamedObject* namedBy);
    // Members in any order: sorted, duplicates and the special codes that a subset of the kind
    // leaves out (LeavesOut) dropped; partition 0 is Fixpoints.
    VnSubsetType(QVector<T> members, const VnType* superset, int partition);
    ~VnSubsetType() override;

    // The members as a simpler equivalent type where one exists (the whole list, a list
    // subrange, an integer range, an evenly stepped real range), else a new subset type. The
    // vector form shares the vector; the run form copies count members from first.
    static VnPtr<VnType> Create(const VnType& superset, QVector<T> members, int partition);
    static VnPtr<VnType> Create(const VnType& superset, const T* first, uint32_t count, int partition);
    // That simpler type, or null when there is none.
    static VnPtr<VnType> Simplify(const VnType& superset, const T* first, uint32_t count, int partition);

    // The special codes never kept as members by the sorting constructor and the derivations:
    // empty and error for list elements and integers, empty for logicals, every NaN for reals.
    static bool LeavesOut(const T& member);
    // The strict order of members; equality as the identity test compares members (reals:
    // equal numbers, or NaNs with the same upper 16 bits).
    static bool MemberLess(const T& a, const T& b);
    static bool MemberEqual(const T& a, const T& b);

    const QVector<T>& Members() const { return mMembers; }
    int MemberCount() const { return mMembers.size(); }
    bool HasMembers() const { return !mMembers.isEmpty(); }

    int Kind() const override { return ElementKind; }
    bool IsSubset() const override { return true; }
    int TypeMode() const override { return mPartition; }
    bool IsInterval() const override { return mPartition != Fixpoints; }
    // Fixpoints: one element per member; otherwise members bound the elements.
    int Cardinality() const override;
    int PointCount() const override { return mMembers.size(); }
    bool Countable() const override { return true; }
    // Restricted unless the members are exactly the elements of the unbounded type.
    bool Constrained() const override;
    bool HasMinValue() const override { return HasMembers(); }
    bool HasMaxValue() const override { return HasMembers(); }

    // Answered by the superset.
    VnPtr<VnType> UnboundedType() const override { return mSuperset->UnboundedType(); }
    VnPtr<VnType> BaseType() const override { return mSuperset->BaseType(); }
    VnPtr<VnType> UnrestrictedType() const override { return mSuperset->UnrestrictedType(); }
    VnPtr<VnType> ParentType() const override { return mSuperset->UnrestrictedType(); }
    VnPtr<VnType> PrincipalType() const override { return mSuperset->PrincipalType(); }
    VnConstPtr<VnUnit> Unit() const override { return mSuperset->Unit(); }
    bool HasNoBaseUnits() const override { return mSuperset->HasNoBaseUnits(); }
    bool CompatibleWith(const VnType& other) const override { return mSuperset->CompatibleWith(other); }
    bool ConformsTo(const VnType& other) const override { return mSuperset->ConformsTo(other); }
    bool SourceCompatible(const VnType& other) const override { return mSuperset->SourceCompatible(other); }
    bool AcceptsType(const VnType& other, bool lenient) const override { return mSuperset->AcceptsType(other, lenient); }
    bool Accepts(const VnType& other) const override { return mSuperset->Accepts(other); }
    VnPtr<VnType> operator*(const VnType& other) const override { return *mSuperset * other; }
    VnPtr<VnType> operator/(const VnType& other) const override { return *mSuperset / other; }
    VnPtr<VnType> operator^(int power) const override { return *mSuperset ^ power; }
    QDomElement AsDomElement(QDomDocument& document, const VnValue::RElement& element) const override;
    // Forwarded by the subset of list elements only; the others raise.
    const VnListType* AncestorPtr() const override;
    VnListType* AncestorPtr() override;
    // Walks the superset under "mSuperset".
    void CheckPointers(QStringList& path, QStringList& findings) const override;

    VnPtr<VnType> Superset() const override { return mSuperset; }
    VnNamedObject* TypeOwner() override { return mNamedBy; }
    const VnNamedObject* TypeOwner() const override { return mNamedBy; }
    // Names the subset in place while it has fewer than two holders or already bears the
    // object; otherwise a copy bears it.
    VnPtr<VnType> WithOwner(VnNamedObject* owner) const override;
    // The same members over another superset. A subset of list elements moved onto an integer
    // type becomes the integer subset of its own ordinals 0 … n − 1 over the unbounded
    // integer type.
    VnPtr<VnType> WithSuperset(const VnType& superset) const override;

    // The same members in another partition; the subset itself when the partition is that.
    VnPtr<VnType> AsFixpoints() const override { return WithPartition(Fixpoints); }
    VnPtr<VnType> AsIntervals() const override { return WithPartition(Intervals); }
    VnPtr<VnType> AsStages() const override { return WithPartition(Stages); }
    VnPtr<VnType> AsLockedStages() const override { return WithPartition(LockedStages); }
    VnPtr<VnType> AsSubset() const override { return Self(); }
    // Integer and real subsets: each member but the last becomes the midpoint of it and the
    // next (same partition); the other kinds and subsets of fewer than two members: itself.
    VnPtr<VnType> AsMidpoints() const override;
    // A real subset over a point unit: the same members over the superset's relative type
    // (its AsOrdinalType, the matching non-point unit); otherwise the subset itself.
    VnPtr<VnType> AsOrdinalType() const override;

    // The member at an ordinal as a value of this subset; null outside the members.
    VnValue operator[](int ordinal) const override;
    // Set union and intersection with a subset of the same element kind; null otherwise.
    VnPtr<VnType> UnionWith(const VnType& other) const override;
    VnPtr<VnType> IntersectionWith(const VnType& other) const override;
    // Union and intersection with any type: the trivial cases by object (this subset, its
    // superset, one type including the other), else UnionWith or IntersectionWith of the
    // other's subset form. An uncountable type keeps the members it contains; a union with a
    // type without a subset form (text, mixed) is that type.
    VnPtr<VnType> operator|(const VnType& other) const override;
    VnPtr<VnType> operator&(const VnType& other) const override;
    // Element comparisons with a subset of this kind over the same or a compatible superset
    // (false for any other type); closing boundaries are no elements: the same elements in
    // order; the members a gap-free run of the other's; every element one of the other's.
    bool SamePointsAs(const VnType& other) const override;
    bool FitsIn(const VnType& other) const override;
    bool FitsCoarserIn(const VnType& other) const override;

    // Identity of two subsets of this kind: the same or compatible supersets, equal members,
    // the same partition and, unless ignoreOwner, the same bearer. loose is not looked at.
    bool IsEqual(const VnType& other, bool loose, bool ignoreOwner) const override;
    // Order by superset address, member count, members, then partition.
    bool IsLess(const VnType& other) const override;

    const VnRealType* CastToReal() const override { return mSuperset->CastToReal(); }
    const VnSubsetType<VnValue>* CastToMixedSubset() const override;
    const VnSubsetType<VnReal>* CastToRealSubset() const override;
    const VnSubsetType<VnInteger>* CastToIntegerSubset() const override;
    const VnSubsetType<VnLogical>* CastToLogicalSubset() const override;
    const VnSubsetType<QString>* CastToStringSubset() const override;
    const VnSubsetType<VnEnumeration>* CastToListSubset() const override;

    // ---- Values and elements (VnSubsetTypeValues.cpp). Values are typed by the subset itself
    // (the mixed subset's value from a real excepted) and need not be members.
    using VnType::CreateElement;
    using VnType::CreateValue;
    VnValue CreateValue(const VnDimensions& dimensions) const override;
    // The mixed subset raises.
    VnValue CreateValue(const VnValue::RElement& element) const override;
    VnValue CreateValue() const override;
    VnValue CreateEmptyValue() const override;
    VnValue CreateErrorValue() const override;
    VnValue CreateMinusInfinityValue() const override;
    VnValue CreatePlusInfinityValue() const override;
    VnValue CreateValueFromReal(VnReal value) const override;
    // Read as the superset reads it.
    VnValueElement CreateElement(const QDomElement& element) const override;
    // The member at a member position (a closing boundary included), else the empty element.
    VnValueElement CreateElement(int position) const override;
    VnValueElement CreateEmptyElement() const override;

    // ---- Positional access (VnSubsetTypePositions.cpp). Positions count members, so a
    // closing boundary is reachable. The typed ValueAt of the element kind gives the empty value
    // outside the members; the value and representation forms and the typed readers raise
    // there. Foreign typed ValueAt forms raise; StepAt forms that do not apply change nothing.
    using VnType::MidValueAt;
    using VnType::StepAt;
    using VnType::ValueAt;
    void ValueAt(int position, VnValue::RValue& value) const override;
    void ValueAt(int position, VnValue& value) const override;
    void ValueAt(int position, VnError& value) const override;
    void ValueAt(int position, QString& value) const override;
    void ValueAt(int position, VnEnumeration& value) const override;
    void ValueAt(int position, VnLogical& value) const override;
    void ValueAt(int position, VnInteger& value) const override;
    void ValueAt(int position, VnReal& value) const override;
    // At a real element position under a position mode word: numeric kinds interpolate and
    // extrapolate in reals, texts and mixed values take the nearest element. No element to
    // give is the empty scalar, or null for the mixed subset.
    VnValue ValueAt(double position, int mode) const override;
    void StepAt(int position, VnEnumeration& step) const override;
    void StepAt(int position, VnInteger& step) const override;
    void StepAt(int position, VnReal& step) const override;
    void StepAt(int position, VnValue::RValue& step) const override;
    void StepAt(int position, VnValue& step) const override;
    void MidValueAt(int position, VnValue& value) const override;
    void MidValueAt(int position, VnEnumeration& value) const override;
    void MidValueAt(int position, VnInteger& value) const override;
    void MidValueAt(int position, VnReal& value) const override;
    VnValue MidValueAt(int position) const override;
    // The start of the last element; the last member.
    VnValue LastValue() const override;
    VnValue StopValue() const override;
    VnError ErrorAt(int position) const override;
    VnInteger IntegerAt(int position) const override;
    VnReal RealAt(int position) const override;
    VnLogical LogicalAt(int position) const override;
    QString StringAt(int position) const override;

    // ---- Ordinals and bounds (VnSubsetTypePositions.cpp): binary searches over the members
    // but a closing boundary. The mixed subset answers -1 (the error real) to its element and
    // value forms.
    using VnType::LowerBound;
    using VnType::Ordinal;
    using VnType::OrdinalLowerBound;
    using VnType::RealOrdinalEx;
    QString LowerBound(const QString& value) const override;
    VnEnumeration LowerBound(VnEnumeration value) const override;
    VnLogical LowerBound(VnLogical value) const override;
    VnReal LowerBound(VnReal value) const override;
    VnInteger LowerBound(VnInteger value) const override;
    VnError LowerBound(VnError value) const override;
    // The value itself.
    VnValue LowerBound(const VnValue& value) const override;
    int OrdinalLowerBound(const VnValue::RElement& element) const override;
    int OrdinalLowerBound(const QString& value) const override;
    int OrdinalLowerBound(VnEnumeration value) const override;
    int OrdinalLowerBound(VnLogical value) const override;
    int OrdinalLowerBound(VnReal value) const override;
    int OrdinalLowerBound(VnInteger value) const override;
    int OrdinalLowerBound(VnError value) const override;
    int OrdinalLowerBound(const VnValue& value) const override;
    // count: the members considered, at most MemberCount.
    VnReal RealOrdinalEx(VnEnumeration value, int mode, int count) const override;
    VnReal RealOrdinalEx(const QString& value, int mode, int count) const override;
    VnReal RealOrdinalEx(VnLogical value, int mode, int count) const override;
    VnReal RealOrdinalEx(VnReal value, int mode, int count) const override;
    VnReal RealOrdinalEx(VnInteger value, int mode, int count) const override;
    VnReal RealOrdinalEx(VnError value, int mode, int count) const override;
    VnReal RealOrdinalEx(const VnValue::RElement& element, int mode, int count) const override;
    VnReal RealOrdinalEx(const VnValue& value, int mode, int count) const override;
    int Ordinal(const VnValue::RElement& element) const override;
    int Ordinal(const QString& value) const override;
    int Ordinal(VnEnumeration value) const override;
    int Ordinal(VnLogical value) const override;
    int Ordinal(VnReal value) const override;
    int Ordinal(VnInteger value) const override;
    int Ordinal(VnError value) const override;
    int Ordinal(const VnValue& value) const override;

    // ---- Element values and membership (VnSubsetTypeMembership.cpp). The mixed subset
    // contains nothing.
    using VnType::Contains;
    // Every value of the run that is not empty is a member.
    bool Contains(const void* values, int count) const override;
    bool Contains(const QString& value) const override;
    bool Contains(VnEnumeration value) const override;
    bool Contains(VnLogical value) const override;
    // The integer subset: an integral real whose integer is a member.
    bool Contains(VnReal value) const override;
    bool Contains(VnInteger value) const override;
    bool Contains(VnError value) const override;
    bool Contains(const VnValue::RElement& element) const override;
    bool Contains(const VnValue& value) const override;
    // The member at a member position as a scalar of this subset; the empty scalar outside.
    VnValue ElementValue(int32_t position) const override;

    // ---- Sub-ranges, subsets and level projections (VnSubsetTypeDerivations.cpp). Results go
    // over the superset, through the factory, except the subset of positions.
    using VnType::CreateSubrange;
    // The members from the first to the last value; an empty Fixpoints subset when either is
    // no member or they are out of order.
    VnPtr<VnType> CreateSubrange(const VnValue& first, const VnValue& last) const override;
    // count members from position, both clamped to the members.
    VnPtr<VnType> CreateSubrange(int position, int count) const override;
    // The superset's.
    VnPtr<VnType> CreateSubrange(const VnValue& lower, const VnValue& upper, const VnValue& step,
                                 int mode) const override;
    // A subset over this subset of the members at the positions, in their order; a position
    // outside the members raises VnSystemException.
    VnPtr<VnType> CreateSubset(const QVector<int>& positions) const override;
    // The superset's empty subset.
    VnPtr<VnType> CreateSubset() const override;
    // Subsets of list elements: the groups of that level above the members, a run of the level
    // when consecutive, else a subset of it; the subset itself when the level is the list's
    // own, null when there is no such level. The other kinds: null.
    VnPtr<VnType> CreateLevelType(int level) const override;

    // ---- Concatenation (VnSubsetTypeAppend.cpp): this subset's members followed by the other
    // type's elements when they continue them in ascending order, else null.
    VnPtr<VnType> Append(const VnType& other) const override;

    // ---- Member edits by position (VnSubsetTypeMemberEdits.cpp): new subsets over the same
    // superset and partition without a bearer; position and count are clamped to the members.
    // Inserted members are empty values unless a subset of list elements reads them from bytes.
    VnPtr<VnType> RemoveMembers(int32_t position, int32_t count, QByteArray& bytes) const override;
    VnPtr<VnType> InsertMembers(int32_t position, uint32_t count, const QByteArray& bytes) const override;

    // ---- Member insertion (VnSubsetTypeInsert.cpp). Writes the members in place: only the
    // sole holder of a subset that no other thread sees may call it. A value of a kind that the
    // subset does not hold is ignored; the VnError form raises for every subset.
    using VnType::Insert;
    void Insert(const VnValue::RElement& element) override;
    void Insert(VnEnumeration value) override;
    void Insert(const QString& value) override;
    void Insert(VnLogical value) override;
    void Insert(VnReal value) override;
    void Insert(VnInteger value) override;
    void Insert(const VnValue& value) override;

    // ---- Position maps, extension and spacing (VnSubsetTypePositionMaps.cpp).
    // map[i] = the position in other of element i. Entries the other's subset members do not
    // hold keep their value; an incompatible other sets the whole map to -1.
    void ElementOrdinalMap(const VnType& other, QVector<int>& map) const override;
    // Integer, list-element and logical subsets grown by count consecutive values below the
    // first (above the last) member, as Fixpoints without owner; the superset when that covers
    // it; null when the values run out or for the other kinds.
    VnPtr<VnType> ExtendAtStart(int count) const override;
    VnPtr<VnType> ExtendAtEnd(int count) const override;
    // All member differences equal (reals within a relative 1e-6); true below three members.
    bool Equidistant() const override;

    // ---- End values, element objects and reads by name (VnSubsetTypeEnds.cpp).
    using VnType::EndValueAt;
    // Where the element at a member position ends: a list or integer element one before the
    // next member, a real element at it; the last member of a fixpoint subset at itself, in the
    // boundary partitions nowhere (the empty value). The forms of other kinds answer as ValueAt.
    void EndValueAt(int position, VnEnumeration& value) const override;
    void EndValueAt(int position, VnInteger& value) const override;
    void EndValueAt(int position, VnReal& value) const override;
    // That end as a scalar of this subset; the mixed subset's as a value of the mixed type.
    VnValue EndValueAt(int position) const override;
    // The first member; EndValue answers as LastValue, EndBound as StopValue. No members: the
    // empty value.
    VnValue FirstValue() const override;
    VnValue EndValue() const override;
    VnValue EndBound() const override;
    bool HasLowerBound() const override { return HasMembers(); }
    bool HasUpperBound() const override { return HasMembers(); }
    // Subsets of list elements: the root list's element object of the member at a position,
    // null outside the members; the other kinds answer null. The non-const form unshares the
    // members first.
    const VnNamedElement* ElementPtrAt(int position) const override;
    VnNamedElement* ElementPtrAt(int position) override;
    // List elements: the member, empty outside; error subsets: empty stays empty, any other
    // code is the error code; the other kinds: the error code.
    VnEnumeration EnumerationAt(int position) const override;
    // Subsets of list elements: the superset's element of that name when it is a member (or
    // the superset answers a special code), else the error code.
    int FindElement(const QString& name) const override;
    // Subsets of list elements: some member lies below the top level of its list.
    bool HasSubLevels() const override;
    VnPtr<VnType> DifferenceType() const override { return mSuperset->DifferenceType(); }
    bool HasPlainUnit() const override { return mSuperset->HasPlainUnit(); }

    // ---- Texts (VnSubsetTypeTexts.cpp). Element texts are the superset's texts of the members
    // (of the empty value past the end); the definition is written by the subset itself.
    using VnType::ValueText;
    QString ElementName(int position, const DisplayContext& context) const override;
    // The element from its member to its end as the superset writes a range (integer and real
    // supersets; the other kinds have none); a text subset's label is its member.
    QString ElementLabel(int position, const DisplayContext& context) const override;
    // A range of two texts: the first and, when the last differs, the range word and the last.
    QString ValueText(const QString& start, const QString& end, const DisplayContext& context) const;
    // A range of two values as the superset writes it; a text subset writes the values' texts.
    QString ValueText(const VnValue& start, const VnValue& end, const DisplayContext& context) const;
    // The partition words, "subset" with the superset where the list writes a type's own
    // definition in words, and the members in brackets. A mixed subset writes its bracketed
    // members alone.
    void GetTypeTokens(VnTokenlist& tokens) const override;
    // The superset's.
    void InlineTokens(VnTokenlist& tokens) const override;

    // ---- Further queries (VnSubsetTypeFurther.cpp).
    // The positions, ascending, of the values of a run of count values of the element kind that
    // are no members (a closing boundary is none). Empty values are skipped: the empty code, and
    // reals whose upper word read as a signed integer is 0x7FF80000 or more; error codes and
    // negative NaNs are reported. The mixed subset answers no positions.
    QVector<int> NotContained(const void* values, int count) const override;
    // Subsets of list elements: one more than the deepest (shallowest) level of the elements'
    // objects, a missing object counting as top level; 0 without elements. The others: 0.
    int LevelCount() const override;
    int MinLevelCount() const override;
    // List, integer and real subsets: every member, a closing boundary included, is the one
    // before plus the step (integers saturating; three-valued equality for special values).
    // Fewer than two members, and the other kinds: false.
    bool StepEquals(const VnValue& step) const override;
    // The selection carried over onto the other type's kind and unit; null when it cannot be:
    // integers onto integers itself, onto unitless reals a real subset of the same numbers;
    // reals onto reals of the same base itself, between points in seconds and in months the
    // calendar-converted members; texts onto texts itself. New subsets are Fixpoints without
    // bearer.
    VnPtr<VnType> WithKindOf(const VnType& other) const override;
    // The simpler equivalent type the factory makes of the members over the superset's root
    // type, else this subset itself.
    VnPtr<VnType> Simplified() const;

    // Answered by the superset.
    bool IsNumeric() const override { return mSuperset->IsNumeric(); }
    VnPtr<VnType> StepType() const override { return mSuperset->StepType(); }
    int MatchExact(const VnValue& value, const void* values, int count) const override
    {
        return mSuperset->MatchExact(value, values, count);
    }
    int MatchLower(const VnValue& value, const void* values, int count) const override
    {
        return mSuperset->MatchLower(value, values, count);
    }
    int MatchUpper(const VnValue& value, const void* values, int count) const override
    {
        return mSuperset->MatchUpper(value, values, count);
    }

    // ---- Value and reference tokens (VnSubsetTypeTokens.cpp). The typed forms are the
    // superset's.
    using VnType::ToTokens;
    void ToTokens(VnTokenlist& tokens, const QString& value) const override;
    void ToTokens(VnTokenlist& tokens, VnEnumeration value) const override;
    void ToTokens(VnTokenlist& tokens, VnLogical value) const override;
    void ToTokens(VnTokenlist& tokens, VnInteger value) const override;
    void ToTokens(VnTokenlist& tokens, VnReal value) const override;
    void ToTokens(VnTokenlist& tokens, VnError value) const override;
    // An array value in a list made for equation text goes to the array writer; anything else
    // is written by the superset.
    void ToTokens(VnTokenlist& tokens, const VnValue& value, int layout) const override;
    // Subsets of list elements: their bearer when the list prefers names, else the group
    // element whose leaves are exactly the members (outside equation text a single member
    // stands for itself). Otherwise, and for the other kinds, the definition.
    void ReferenceTokens(VnTokenlist& tokens) const override;
    // List elements: what the superset reports, then the bearer. Reals: the superset's objects
    // (its units), then as the error, integer, logical and text subsets: the bearer, else the
    // first bearer up the parent types. Mixed: the objects of each member's own type.
    void VisitNamedObjects(const std::function<void(VnNamedObject*)>& visitor) const override;

    // Not supported by this type: each raises the never-called error.
    QString ValueText(const VnValue& value, const DisplayContext& context) const override;
    VnPtr<VnType> CreateSubrange(const VnValue& first, const VnValue& last, bool wholeValues) const override;
    VnPtr<VnType> ToCompatible(const VnType& other) const override;
    VnReal RealOrdinalEx(const VnValue& value) const override;
    VnReal RealOrdinalEx(const VnValue::RElement& element) const override;
    VnValue CreateValue(const VnType& target, const VnValue& source) const override;
    bool HasRegularSteps() const override;

private:
    VnPtr<VnType> WithPartition(int partition) const;

    VnPtr<VnType> mSuperset;
    QVector<T> mMembers;
    int32_t mPartition;
    VnNamedObject* mNamedBy;
};

extern template class VnSubsetType<VnEnumeration>;
extern template class VnSubsetType<VnError>;
extern template class VnSubsetType<VnInteger>;
extern template class VnSubsetType<VnLogical>;
extern template class VnSubsetType<VnReal>;
extern template class VnSubsetType<QString>;
extern template class VnSubsetType<VnValue>;
