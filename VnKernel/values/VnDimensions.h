#pragma once

#include "base/VnPtr.h"
#include "base/VnShared.h"
#include "values/VnDimension.h"

#include <QVector>

#include <cstdint>

class VnSparseKeySet;
class VnValue;

// Counted handle to the shared, copy-on-write dimension list of an array value. A null handle
// has no dimensions and reads as the shared empty list; two null handles are equal.
// Lists and key sets are read by several threads without locks: change only a private list
// (Detach first).
class VnDimensions
{
public:
    class RDimensions;
    // A key: one value per key dimension (or per dimension, where stated), in list order.
    using Key = QVector<VnValue>;

    // Visits stored elements: called once per element in storage (key) order with one key
    // value per dimension and the element's flat index.
    class KeyVisitor
    {
    public:
        virtual ~KeyVisitor();
        virtual void operator()(const Key& keys, uint32_t index) = 0;
    };

    VnDimensions() noexcept = default;
    VnDimensions(RDimensions* list) noexcept;
    VnDimensions(const VnDimensions& other) noexcept;
    VnDimensions(VnDimensions&& other) noexcept;
    ~VnDimensions();
    VnDimensions& operator=(const VnDimensions& other) noexcept;
    VnDimensions& operator=(VnDimensions&& other) noexcept;

    // A handle to the process-wide shared empty list.
    static const VnDimensions& Empty();

    RDimensions* get() const noexcept { return mList.get(); }
    RDimensions* operator->() const noexcept { return mList.get(); }
    bool isNull() const noexcept { return mList.isNull(); }
    // The list, or the shared empty list for a null handle.
    const RDimensions& Representation() const;
    // Makes the list private (a copy when it is shared, a new list when null) and returns it.
    RDimensions& Detach();

    int Count() const;
    const VnDimension& At(int i) const;
    const VnDimension& operator[](int i) const { return At(i); }
    // Entry i for writing: detaches the list first. Strides are not recomputed: an entry's
    // element count must not change through it once later dimensions are appended.
    VnDimension& operator[](int i);
    // Detaches, then appends.
    void Append(const VnDimension& dimension);
    // 1 for no dimensions; see RDimensions::ElementCount.
    uint32_t ElementCount() const;

    static bool IsEqual(const VnDimensions& a, const VnDimensions& b);
    friend bool operator==(const VnDimensions& a, const VnDimensions& b) { return IsEqual(a, b); }
    friend bool operator!=(const VnDimensions& a, const VnDimensions& b) { return !IsEqual(a, b); }
    bool HasSameDimensions(const VnDimensions& other) const;

    // The list without its first (history) dimension.
    VnDimensions HistoryFree() const;
    // A copy of the list with the dimension at position i replaced.
    VnDimensions WithDimension(int i, const VnDimension& dimension) const;

    // A dimension without selection has a type with the stages flag.
    bool HasStagedDimension() const;
    // Bit i set when the list kind of dimension i has bit 2 (0x4) set.
    uint32_t StagedMask() const;
    // Bit i set when dimension i has list kind 7 (locked stages).
    uint32_t StageListMask() const;
    // Bit i set when dimension i has the given list kind.
    uint32_t ListKindMask(int listKind) const;

    // The same non-zero number of key dimensions, each accepting its counterpart's type.
    bool HasSameSparseLayout(const VnDimensions& other) const;
    // Copies the other list's key set into this list (detached first).
    void CopySparseKeys(const VnDimensions& other);
    // The key (one value per key dimension) of the element at a flat position; empty when the
    // list has no key dimensions or the position lies beyond the stored elements.
    Key KeyAtPosition(uint32_t position) const;
    // The flat offset of the cell with one coordinate value per dimension: the sum of each
    // value's ordinal in its dimension's type times the stride; -1 when a value is not an
    // element of its type, a dimension has a selection or the count of values differs.
    int64_t OffsetOf(const Key& coordinates) const;
    // Calls the visitor once per stored element, in flat order.
    void VisitKeys(KeyVisitor& visitor) const;

private:
    VnPtr<RDimensions> mList;
};

// The dimension list itself: the entries in order, the positions of its key dimensions and,
// for a list with key dimensions, its key set (shared between copies until one changes it).
// Row-major: the last dimension has stride 1; the first key dimension spans one element per
// stored key, later key dimensions add no factor of their own.
class VnDimensions::RDimensions : public VnShared
{
public:
    RDimensions();
    // A copy shares the other's key set.
    RDimensions(const RDimensions& other);
    RDimensions& operator=(const RDimensions&) = delete;
    ~RDimensions() override;

    // The process-wide empty list; never changed.
    static RDimensions* Empty();
    // This list when it is not shared, else a new copy (the empty list is always copied).
    RDimensions* Detach();

    int Count() const { return mDimensions.size(); }
    const QVector<VnDimension>& Dimensions() const { return mDimensions; }
    const VnDimension& At(int i) const;
    const VnDimension& operator[](int i) const { return At(i); }
    VnDimension& operator[](int i);

    // Appends a dimension: earlier strides are multiplied by its element count (by the key
    // count for the first key dimension); a key dimension's position is recorded.
    void Append(const VnDimension& dimension);

    // The product of the element counts: 1 for no dimensions, 0 when a count is 0,
    // 0xFFFFFFFF when the product does not fit in 32 bits.
    uint32_t ElementCount() const;
    // The exact product, UINT64_MAX when it does not fit in 64 bits.
    uint64_t ElementCount64() const;
    // The product of the entries' element counts, with the same rules.
    static uint32_t ElementCount(const QVector<VnDimension>& dimensions);

    // Equal dimensions and equal key sets (the same set or the same keys).
    bool IsEqual(const RDimensions& other) const;
    // The same number of dimensions, pairwise equal.
    bool HasSameDimensions(const RDimensions& other) const;

    // Positions of the key dimensions, ascending.
    const QVector<int32_t>& KeyDimensions() const { return mKeyDimensions; }
    int KeyDimensionCount() const { return mKeyDimensions.size(); }
    bool HasKeyIndex() const;
    int32_t KeyCount() const;

    // The key set, ordered by part count (fewer first), then part by part.
    // Inserts a key (one value per key dimension) into this private list: false, set
    // unchanged, when present. position receives the key's place in key order either way.
    bool InsertKey(const Key& key, int32_t* position = nullptr);
    // Removes a key: false when absent. position receives its former place (-1 when absent).
    bool RemoveKey(const Key& key, int32_t* position = nullptr);
    // The place of a key in key order, -1 when absent.
    int32_t KeyPosition(const Key& key) const;
    // The key's place times the stride of the first key dimension; -1 when absent.
    int64_t KeyOffset(const Key& key) const;
    // The key at a place in key order; empty beyond the last key.
    Key KeyAt(int32_t place) const;
    // Removes every key; the key dimensions' selections become empty again.
    void ClearKeys();
    // Adds the keys of a key set that are not present to this private list. Each key
    // dimension's selection gains the members that the keys' parts for it name, in member
    // order. Merging an empty set changes nothing.
    void MergeKeys(const VnSparseKeySet& keys);

    // A chunk is what one key stores (its elements or its element definitions); chunks are
    // numbered by key place.
    // The chunk of a key (one value per key dimension), -1 when absent.
    int32_t ChunkOffset(const Key& key) const;
    // The chunks, ascending, of the keys whose every part lies between the parts of lower and
    // upper (one value per key dimension, inclusive, in key part order); a null bound leaves
    // its side open, and a lower part above its upper part selects nothing.
    QVector<int32_t> ChunkOffsetsBetween(const Key& lower, const Key& upper) const;
    // The chunks, ascending, of the keys of a subscript key set that are present here.
    QVector<int32_t> ChunkOffsets(const VnSparseKeySet& subscriptKeys) const;
    // Replaces this private list's key set by the other's (shared).
    void ShareKeys(const RDimensions& other);
    // Whether both lists hold the same key set object or equal keys.
    bool HasSameKeys(const RDimensions& other) const;

    // Bytes the list occupies, its key set included.
    uint32_t ByteSize() const;

private:
    void UpdateStrides();
    VnSparseKeySet* WritableKeys();

    QVector<VnDimension> mDimensions;
    QVector<int32_t> mKeyDimensions;
    VnPtr<VnSparseKeySet> mKeys;
};

// Alias under which the list is indexed for writing.
using VnDimensionList = VnDimensions;

namespace Vn::Kernel {

// Assigns a dimension-list handle: references the new list first, then releases the old.
void AssignSharedVectorPair(VnDimensions& target, const VnDimensions& source);
// A new, empty, private dimension list (no dimensions, no key set).
VnDimensions MakeSharedVectorPair();

}  // namespace Vn::Kernel
