#include "types/SubtypeTree.h"

#include "VnNamedObject.h"
#include "types/VnListSubrangeType.h"
#include "types/VnListType.h"
#include "types/VnNamedType.h"

namespace {

// The element object at a position of the list; null outside it.
VnNamedObject* ElementAt(const VnListType& list, int32_t position)
{
    return position >= 0 && position < list.ElementObjects().size() ? list.ElementObjectAt(position) : nullptr;
}

void NewSubranges(const SubtypeNode* node, const VnListType& list)
{
    for (; node; node = node->nextSibling.get()) {
        if (node->subtype) {
            // The recorded run, clamped to the list.
            const int32_t size = list.ElementObjects().size();
            const int32_t first = qBound(0, node->first, size);
            const int32_t last = qBound(first - 1, node->last, size - 1);
            // SetListType takes its own reference, or none when the run is unchanged.
            const VnPtr<VnType> subrange(new VnListSubrangeType(&list, first, last - first + 1, node->subtype));
            node->subtype->SetListType(subrange.get());
            node->subtype->NotifyStructureChanged();
        }
        NewSubranges(node->firstChild.get(), list);
    }
}

void Rewrite(const SubtypeNode* node, const VnListType& list)
{
    for (; node; node = node->nextSibling.get()) {
        VnNamedObject* first = ElementAt(list, node->first);
        VnNamedObject* last = ElementAt(list, node->last);
        // Positions outside the list leave the definition as it is.
        if (node->subtype && node->rewrite && first && last) {
            node->subtype->SetSubrangeDefinition(first, last);
            node->subtype->SetFlag(VnNamedObject::DefinitionPending, false);
        }
        Rewrite(node->firstChild.get(), list);
    }
}

void Collect(const SubtypeNode* node, std::map<VnNamedType*, std::pair<int32_t, int32_t>>& ranges)
{
    for (; node; node = node->nextSibling.get()) {
        if (node->subtype)
            ranges[node->subtype] = {node->first, node->last};
        Collect(node->firstChild.get(), ranges);
    }
}

}  // namespace

void SubtypeTree::FixSubtypes(const VnType& compiled)
{
    if (compiledTypeIsSubrange) {
        const VnListSubrangeType* subrange = compiled.Kind() == VnType::ListKind && !compiled.IsList() && !compiled.IsSubset()
                                                 ? compiled.CastToListSubrange()
                                                 : nullptr;
        if (subrange && subrange->List())
            NewSubranges(root.firstChild.get(), *subrange->List());
        return;
    }
    if (compiled.IsList())
        Rewrite(root.firstChild.get(), *compiled.CastToList());
}

std::map<VnNamedType*, std::pair<int32_t, int32_t>> SubtypeTree::Ranges() const
{
    std::map<VnNamedType*, std::pair<int32_t, int32_t>> ranges;
    if (root.subtype)
        ranges[root.subtype] = {root.first, root.last};
    Collect(root.firstChild.get(), ranges);
    return ranges;
}
