#pragma once

#include <QHash>
#include <QVector>

#include <cstdint>

class VnSerializable;

// The objects of one loading pass by element id, shared by every storage of the pass so that
// references resolve across parts. Ids come from files: they are bounded by MaxElementId.
class VnObjectIdTable
{
public:
    // Element ids are object indices; no document has this many objects.
    static constexpr uint32_t MaxElementId = (1u << 22) - 1;

    VnObjectIdTable() = default;
    VnObjectIdTable(const VnObjectIdTable&) = delete;
    VnObjectIdTable& operator=(const VnObjectIdTable&) = delete;

    // Enters object under id (id 0 is never entered) and gives it that element id. Raises
    // VnUserException when another object holds the id or the id exceeds MaxElementId.
    void Register(VnSerializable* object, uint32_t id);
    // The object entered under id; null when none or when id lies beyond the table.
    VnSerializable* At(uint32_t id) const;
    // The element id object was last given; 0 when it has none.
    uint32_t ElementId(const VnSerializable* object) const;
    int Size() const { return mObjects.size(); }

private:
    QVector<VnSerializable*> mObjects;
    // Element ids given to objects.
    QHash<const VnSerializable*, uint32_t> mIds;
};
