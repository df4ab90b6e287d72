#pragma once

#include "base/VnShared.h"
#include "values/VnDimensions.h"
#include "values/VnValue.h"

#include <QVector>

#include <cstdint>
#include <vector>

// The ordered key set of a dimension list with key dimensions: each key holds one value per
// key dimension; a key's place in the order is its position. Keys are ordered by part count
// (fewer first), then part by part, the first differing part deciding. Shared between copies
// of a list; changed only while unshared.
class VnSparseKeySet : public VnShared
{
public:
    using Key = VnDimensions::Key;

    VnSparseKeySet() = default;
    VnSparseKeySet(const VnSparseKeySet& other);
    ~VnSparseKeySet() override;

    // <0, 0 or >0 as a orders before, with or after b. Within a part: no value first, then
    // values by kind code, values of one class by their own ordering.
    static int Compare(const Key& a, const Key& b);
    static int ComparePart(const VnValue& a, const VnValue& b);

    int32_t Count() const { return static_cast<int32_t>(mKeys.size()); }
    const Key& At(int32_t place) const { return mKeys[static_cast<size_t>(place)]; }
    // The place of a key, -1 when absent.
    int32_t Find(const Key& key) const;
    // Inserts a key at its place: false when present. place receives the key's place.
    bool Insert(const Key& key, int32_t& place);
    // Removes a key: false when absent. place receives its former place, or -1.
    bool Remove(const Key& key, int32_t& place);
    void Clear() { mKeys.clear(); }
    // Adds every key of other that is not present.
    void Merge(const VnSparseKeySet& other);
    // The places, ascending, of the keys with as many parts as the bounds whose every part
    // lies between its lower and upper bound (inclusive, in part order). A null bound leaves
    // its side open. Bounds of unequal length select nothing.
    QVector<int32_t> PlacesBetween(const Key& lower, const Key& upper) const;
    // The places, ascending, of the keys of other that are present here.
    QVector<int32_t> PlacesOf(const VnSparseKeySet& other) const;
    bool IsEqual(const VnSparseKeySet& other) const;
    uint32_t ByteSize() const;

private:
    // The first place whose key does not order before the given key.
    size_t LowerBound(const Key& key) const;

    std::vector<Key> mKeys;
};
