#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

class VnNamedType;
class VnType;

// One named subrange of a recompiled object list, with its positions in the list and the
// subranges nested in it.
struct SubtypeNode
{
    VnNamedType* subtype = nullptr;  // null at nodes without one
    int32_t first = 0;
    int32_t last = -1;
    bool rewrite = false;  // the subrange's definition must be rewritten
    std::unique_ptr<SubtypeNode> firstChild;
    std::unique_ptr<SubtypeNode> nextSibling;
};

// The subranges of an object list as its compiler records them; the root stands for the
// list's named type.
struct SubtypeTree
{
    SubtypeNode root;
    bool compiledTypeIsSubrange = false;

    // When the compiled type is itself a subrange, each subtype gets a new subrange of the
    // compiled type's list from its first to its last position as its compiled type; else the
    // marked subtypes are defined anew as the element at first "to" the element at last of
    // the list, and lose their pending-definition flag.
    void FixSubtypes(const VnType& compiled);
    // Each subtype with its (first, last) positions; a later node of the same subtype wins.
    std::map<VnNamedType*, std::pair<int32_t, int32_t>> Ranges() const;
};
