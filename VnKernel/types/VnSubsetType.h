#pragma once

#include "types/VnType.h"

#include <QVector>

// A type whose elements are chosen members of another type (its superset), kept sorted. The
// kind is the superset's; the mode is Fixpoints unless given. Built here as far as the
// logical, text and mixed types use it: empty subsets, member lists, and their union and
// intersection.
template <class T>
class VnSubsetType : public VnType
{
public:
    // An empty subset in Fixpoints mode.
    VnSubsetType(const VnType* superset, VnNamedObject* owner);
    // A subset of the given members (sorted and made unique here); mode 0 is Fixpoints.
    VnSubsetType(QVector<T> members, const VnType* superset, int mode);
    ~VnSubsetType() override;

    const QVector<T>& Members() const { return mMembers; }

    int Kind() const override { return mSuperset->Kind(); }
    bool IsSubset() const override { return true; }
    int TypeMode() const override { return mMode; }
    bool IsInterval() const override { return mMode != Fixpoints; }
    int Cardinality() const override { return mMembers.size(); }
    bool Countable() const override { return true; }
    VnPtr<VnType> UnboundedType() const override { return mSuperset->UnboundedType(); }
    VnPtr<VnType> BaseType() const override { return mSuperset->BaseType(); }
    VnPtr<VnType> UnrestrictedType() const override { return mSuperset->UnrestrictedType(); }
    VnPtr<VnType> ParentType() const override { return mSuperset->UnrestrictedType(); }
    VnPtr<VnType> Superset() const override { return mSuperset; }
    VnPtr<VnType> AsSubset() const override { return Self(); }
    VnNamedObject* TypeOwner() override { return mOwner; }
    const VnNamedObject* TypeOwner() const override { return mOwner; }
    // The member at an ordinal as a value of this subset; null outside the members.
    VnValue operator[](int ordinal) const override;
    // Set union and intersection with a subset of the same element kind; null otherwise.
    VnPtr<VnType> UnionWith(const VnType& other) const override;
    VnPtr<VnType> IntersectionWith(const VnType& other) const override;

    const VnSubsetType<VnValue>* CastToMixedSubset() const override;
    const VnSubsetType<VnLogical>* CastToLogicalSubset() const override;
    const VnSubsetType<QString>* CastToStringSubset() const override;

private:
    VnPtr<VnType> mSuperset;
    QVector<T> mMembers;
    int32_t mMode;
    VnNamedObject* mOwner;
};

extern template class VnSubsetType<VnLogical>;
extern template class VnSubsetType<QString>;
extern template class VnSubsetType<VnValue>;
