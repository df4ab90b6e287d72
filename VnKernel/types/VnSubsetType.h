#pragma once

#include "types/VnType.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <type_traits>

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
