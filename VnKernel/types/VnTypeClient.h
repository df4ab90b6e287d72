#pragma once

#include <QByteArray>
#include <QVector>

class VnType;

// What an object that depends on types (variables, accessors, element-list adjusters, type
// definitions) offers to a type map (VnTypeMap::Apply). A client may adjust several targets,
// each of which uses one type; the map passes the target back on every call.
//
// Positions are those of the target as it is rearranged: each call leaves the target in the
// state that the next call's positions refer to.
class VnTypeClient
{
public:
    VnTypeClient() = default;
    VnTypeClient(const VnTypeClient&) = delete;
    VnTypeClient& operator=(const VnTypeClient&) = delete;
    virtual ~VnTypeClient();

    // The type that the target uses now; null when it uses none.
    virtual const VnType* Type(void* target, const QVector<int>& newToOld, const QVector<int>& oldToNew) = 0;
    // Whether the client takes whole lists only; it is then never restricted to a subrange or
    // subset of a list.
    virtual bool FollowsWholeLists() const = 0;
    // The new-to-old positions restricted to the target's view, before any element operation.
    // Only a type definition reads them; the base ignores them.
    virtual void PositionsRestricted(const QVector<int>& newToOld);
    // count new elements arrive at start. grouped: they join the group of the element before
    // them; depth: their level in the list, -1 when not known. bytes: the new elements' values
    // when the old type was a subset (see VnTypeMap), else empty.
    virtual void InsertElements(void* target, int start, int count, bool grouped, int depth,
                                const QByteArray& bytes) = 0;
    // The count elements at source move to start; those between shift.
    virtual void MoveElements(void* target, int start, int source, int count) = 0;
    virtual void DeleteElements(void* target, int start, int count) = 0;
    // The count elements at start are new elements that took the place of deleted ones.
    virtual void ResetElements(void* target, int start, int count) = 0;
    // The type changed without an element correspondence.
    virtual void TypeChanged(void* target) = 0;
    // Before any element operation and after all of them. The window is where the target's
    // view lies in the new type: offset and count (-1: the whole type).
    virtual void BeginTypeReplacement(void* target, const VnType* oldType, const VnType* newType) = 0;
    virtual void TypeReplaced(void* target, const VnType* oldType, const VnType* newType, int windowOffset,
                              int windowCount) = 0;
};
