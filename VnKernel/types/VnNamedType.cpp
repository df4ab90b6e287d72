#include "types/VnNamedType.h"

#include "VnCellStore.h"
#include "model/VnModel.h"
#include "types/VnListSubrangeType.h"
#include "types/VnListType.h"
#include "types/VnNamedElement.h"
#include "types/VnType.h"

#include <cstdint>

namespace {

// A cell that is absent or accepted by its validator passes; else kinds 1, 2 and 8 pass, and
// 3 and 4 when they hold a text.
bool CellPasses(const VnCellStore& block, VnCellStore::Position position)
{
    const VnCellStore::Cell* cell = block.CellAt(position);
    if (!cell || (cell->validator && cell->validator->Accepts(*cell)))
        return true;
    switch (cell->kind) {
    case 1:
    case 2:
    case 8:
        return true;
    case 3:
    case 4:
        return !cell->text.isEmpty();
    default:
        return false;
    }
}

}  // namespace

VnNamedType::VnNamedType(VnNamedObject* parent, uint32_t flags, int32_t number)
    : VnNamedObject(ModelOf(parent), flags, number, ModelOf(parent) ? ModelOf(parent)->RegisterObjectId() : 0),
      mDefinition(std::make_unique<VnTypeDefinition>(this))
{
    SetFlag(PredefinedUnitFlag, HasFlag(PredefinedUnitFlag) || IsBasicTypeId(number));
    InitParent(parent);
    WhenCreated();
}

VnNamedType::~VnNamedType()
{
    WhenDestroyed();
}

void VnNamedType::SetCompiledType(VnPtr<VnType> type)
{
    mDefinition->SetCompiledType(std::move(type));
}

void VnNamedType::SetBuiltInListMark(bool mark)
{
    const uint32_t state = mDefinition->State();
    mDefinition->SetState(mark ? state | VnTypeDefinition::BuiltInListBit : state & ~uint32_t(VnTypeDefinition::BuiltInListBit));
}

VnNamedObject* VnNamedType::ElementObjectAt(int position) const
{
    const VnType* type = CompiledType();
    if (!type || type->Kind() != VnType::ListKind)
        return nullptr;
    if (type->IsList())
        return type->CastToList()->ElementObjectAt(position);
    if (!type->IsRange())
        return nullptr;
    const VnListSubrangeType* subrange = type->CastToListSubrange();
    if (position < 0 || position >= subrange->Count())
        return nullptr;
    return subrange->List()->ElementObjectAt(subrange->Start() + position);
}

int VnNamedType::LeafOrdinal(VnNamedObject* leaf) const
{
    if (!leaf || !CompiledType())
        return -1;
    const int count = CompiledType()->Cardinality();
    if (leaf->Kind() == ElementKind) {
        const int ordinal = leaf->CastToElement()->Ordinal();
        return ordinal >= 0 && ordinal < count ? ordinal : -1;
    }
    // The member of an object list: its position in the list.
    for (int position = 0; position < count; ++position) {
        if (ElementObjectAt(position) == leaf)
            return position;
    }
    return -1;
}

int VnNamedType::DepthOf(const VnNamedObject* object) const
{
    int depth = 0;
    for (; object && object != this; object = object->Parent())
        ++depth;
    return depth;
}

bool VnNamedType::CanPasteCells(const VnCellStore& block, VnNamedObject* firstTarget, VnNamedObject* lastTarget,
                                bool transposed, bool refuse) const
{
    const VnType* list = CompiledType();
    if (!list)
        return false;

    const VnCellStore::Position first = block.First();
    const VnCellStore::Position last = block.Last();
    // Offsets along the list and across it, counted from the block's first cell.
    const auto cellAt = [&](int along, int across) {
        return transposed ? VnCellStore::Position(first.first + along, first.second + across)
                          : VnCellStore::Position(first.first + across, first.second + along);
    };
    const int alongCount = transposed ? last.first - first.first + 1 : last.second - first.second + 1;
    const int acrossCount = transposed ? last.second - first.second + 1 : last.first - first.first + 1;

    VnNamedObject* firstLeaf = firstTarget ? firstTarget->FirstLeaf() : nullptr;
    VnNamedObject* lastLeaf = lastTarget ? lastTarget->LastLeaf() : nullptr;
    const int i = LeafOrdinal(firstLeaf);
    const int k = LeafOrdinal(lastLeaf);
    const int firstDepth = DepthOf(firstTarget);
    if (i == -1 || k == -1 || refuse)
        return false;

    if (k - i + 1 != alongCount) {
        // Only a single line pasted from one selected element on may run over the following
        // elements, and only within the list.
        if (acrossCount != 1 || i != k || firstLeaf->Kind() != ElementKind
            || int64_t(i) + alongCount > list->Cardinality())
            return false;
        for (int along = 0; along < alongCount; ++along) {
            if (!CellPasses(block, cellAt(along, 0)))
                return false;
        }
        return true;
    }

    // Cells across beyond an element's own column (the columns of its groups come first) must
    // stay empty.
    for (int ordinal = i; ordinal <= k; ++ordinal) {
        const VnNamedObject* element = ElementObjectAt(ordinal);
        if (!element)
            return false;
        for (int across = DepthOf(element) - firstDepth + 1; across < acrossCount; ++across) {
            const VnCellStore::Cell* cell = block.CellAt(cellAt(ordinal - i, across));
            if (cell && cell->kind != 1)
                return false;
        }
    }
    for (int along = 0; along < alongCount; ++along) {
        for (int across = 0; across < acrossCount; ++across) {
            if (!CellPasses(block, cellAt(along, across)))
                return false;
        }
    }
    return true;
}
