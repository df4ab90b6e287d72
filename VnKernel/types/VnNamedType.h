#pragma once

#include "VnNamedObject.h"
#include "base/VnPtr.h"

#include <cstdint>

class VnCellStore;
class VnType;

// A type of the model as a named object (kind 8): the type compiled from its definition, null
// until there is one. A named type also stands for each group of a hierarchical list.
class VnNamedType : public VnNamedObject
{
public:
    // Made in the parent's model under the parent; number: the built-in id, -1 for a user type.
    VnNamedType(VnNamedObject* parent, uint32_t flags, int32_t number = -1);
    ~VnNamedType() override;

    int Kind() const override { return TypeKind; }
    VnNamedType* CastToType() override { return this; }

    const VnType* CompiledType() const { return mCompiledType.get(); }
    void SetCompiledType(VnPtr<VnType> type);

    // The element object at a position of the compiled type when that is a list (kind 6): the
    // list's own element, or for a subrange the element of its base list; null for any other
    // type and outside the type.
    VnNamedObject* ElementObjectAt(int position) const;

    // Whether the block of pasted cells fits onto the elements from firstTarget to lastTarget
    // (each an element of this type's list or a group) so that the table may paste it. When
    // the table is not transposed the list runs along the second coordinate of the cells, else
    // along the first. refuse: the caller has already decided against it. Changes nothing.
    bool CanPasteCells(const VnCellStore& block, VnNamedObject* firstTarget, VnNamedObject* lastTarget,
                       bool transposed, bool refuse) const;

private:
    // The ordinal in the compiled type of a leaf object; -1 when it has none there.
    int LeafOrdinal(VnNamedObject* leaf) const;
    // The number of parents from the object up to this type; 0 for this type itself.
    int DepthOf(const VnNamedObject* object) const;

    VnPtr<VnType> mCompiledType;
};
