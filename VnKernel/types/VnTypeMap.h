#pragma once

#include "base/VnPtr.h"
#include "types/VnType.h"

#include <QByteArray>
#include <QVector>

#include <map>
#include <utility>

class VnNamedObject;
class VnTypeClient;

// The replacement of one type by another, with the correspondence of their element positions,
// as the code that changes a list describes it. Built on the stack by that code and handed to
// each dependent object (VnModel::ReplaceType), which applies it to each of its targets: Apply
// turns the correspondence into a short sequence of element runs (insert, move, delete,
// reset) on the client.
//
// The position vectors belong to the producer and must outlive the map.
class VnTypeMap
{
public:
    // The kind of the run being collected.
    enum RunKind : int {
        NoRun = 0,
        InsertRun = 1,
        DeleteRun = 2,
        MoveRun = 3,
        ResetRun = 4,
    };
    // How inserted elements are reported: not grouped, grouped, or as the new list has them.
    enum GroupingMode : int {
        NotGrouped = 0,
        Grouped = 1,
        GroupingFromList = 0x7FFFFFFF,
    };
    // From the named type that bears a subrange of the new list to the subrange's first and
    // last position there.
    using NamedWindows = std::map<const VnNamedObject*, std::pair<int, int>>;

    // newToOld: for each position of the new type the position of the same element in the old
    // type, -1 for a new element; oldToNew: for each old position its new position or -1.
    // Null vectors count as empty; a map whose two vectors are empty reports the type as
    // changed without correspondence. hasMapping false: the map only announces the
    // replacement.
    VnTypeMap(VnConstPtr<VnType> oldType, VnConstPtr<VnType> newType, const QVector<int>* newToOld,
              const QVector<int>* oldToNew, int groupingMode = GroupingFromList, bool hasMapping = true);
    VnTypeMap(const VnTypeMap&) = delete;
    VnTypeMap& operator=(const VnTypeMap&) = delete;

    const VnType* OldType() const { return mOldType.get(); }
    const VnType* NewType() const { return mNewType.get(); }
    const QVector<int>* NewToOld() const { return mNewToOld; }
    const QVector<int>* OldToNew() const { return mOldToNew; }
    int Grouping() const { return mGroupingMode; }
    bool HasMapping() const { return mHasMapping; }
    // The window reported with the result unless the restriction to a client's view sets it.
    int WindowOffset() const { return mWindowOffset; }
    int WindowCount() const { return mWindowCount; }
    void SetWindow(int offset, int count);
    const NamedWindows& Windows() const { return mNamedWindows; }
    void SetNamedWindow(const VnNamedObject* namedType, int first, int last);
    // The target being adjusted by the current or last Apply.
    void* Target() const { return mTarget; }

    // Tells the client how the target follows the replacement: BeginTypeReplacement (unless
    // skipBegin), the element runs in the target's positions after restricting them to the
    // target's view (unless skipRestriction), and TypeReplaced with the window. Without a
    // mapping only TypeReplaced (offset 0, count -1), and only when there is a new type. The
    // window is the same before and after.
    void Apply(VnTypeClient& client, void* target, bool skipRestriction, bool skipBegin);

private:
    // Restricts both position vectors to the view of the target's type and sets the window.
    void Restrict(VnTypeClient& client, QVector<int>& newToOld, QVector<int>& oldToNew);
    void RestrictToSubrange(const VnType& view, QVector<int>& newToOld, QVector<int>& oldToNew);
    void RestrictToSubset(const VnType& view, QVector<int>& newToOld, QVector<int>& oldToNew);
    // Walks the new positions and reports the runs that rearrange the target.
    void Reconcile(VnTypeClient& client, QVector<int>& newToOld, QVector<int>& oldToNew);
    // Adds length positions at position (from source, for a move) to the pending run, which is
    // flushed first when the step does not continue it.
    void AddStep(VnTypeClient& client, int kind, int position, int source, int length);
    void Flush(VnTypeClient& client);
    // The grouped flag and depth of the pending insert run.
    std::pair<bool, int> InsertGrouping() const;
    // The new type's values at the pending insert run, when the old type is a subset.
    QByteArray InsertBytes() const;

    int mRunKind = NoRun;
    int mRunStart = 0;
    int mRunSource = 0;
    int mRunLength = 0;
    void* mTarget = nullptr;
    const QVector<int>* mNewToOld;
    const QVector<int>* mOldToNew;
    VnConstPtr<VnType> mOldType;
    VnConstPtr<VnType> mNewType;
    int mGroupingMode;
    int mWindowOffset = 0;
    int mWindowCount = -1;
    NamedWindows mNamedWindows;
    bool mHasMapping;
};
