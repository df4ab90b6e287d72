#include "types/VnTypeMap.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "types/VnListType.h"
#include "types/VnTypeClient.h"
#include "values/VnValueElementVector.h"

#include <algorithm>
#include <cstdint>

namespace {

[[noreturn]] void RaiseInconsistent(int line)
{
    throw VnSystemException(line, __FILE__, Vn::Kernel::InvalidCaseText().arg(QStringLiteral("VnTypeMap::Apply")));
}

}  // namespace

VnTypeMap::VnTypeMap(VnConstPtr<VnType> oldType, VnConstPtr<VnType> newType, const QVector<int>* newToOld,
                     const QVector<int>* oldToNew, int groupingMode, bool hasMapping)
    : mNewToOld(newToOld),
      mOldToNew(oldToNew),
      mOldType(std::move(oldType)),
      mNewType(std::move(newType)),
      mGroupingMode(groupingMode),
      mHasMapping(hasMapping)
{
}

void VnTypeMap::SetWindow(int offset, int count)
{
    mWindowOffset = offset;
    mWindowCount = count;
}

void VnTypeMap::SetNamedWindow(const VnNamedObject* namedType, int first, int last)
{
    mNamedWindows[namedType] = {first, last};
}

void VnTypeMap::Apply(VnTypeClient& client, void* target, bool skipRestriction, bool skipBegin)
{
    // The window and the run are the map's again when Apply ends, also when a client raises.
    struct Restore {
        VnTypeMap& map;
        int offset;
        int count;
        ~Restore()
        {
            map.mWindowOffset = offset;
            map.mWindowCount = count;
            map.mRunKind = NoRun;
            map.mRunLength = 0;
        }
    } restore{*this, mWindowOffset, mWindowCount};
    mTarget = target;

    if (!mHasMapping) {
        if (mNewType)
            client.TypeReplaced(target, mOldType.get(), mNewType.get(), 0, -1);
        return;
    }
    if (!skipBegin)
        client.BeginTypeReplacement(target, mOldType.get(), mNewType.get());
    const bool noNewToOld = !mNewToOld || mNewToOld->isEmpty();
    const bool noOldToNew = !mOldToNew || mOldToNew->isEmpty();
    if (noNewToOld && noOldToNew) {
        client.TypeChanged(target);
    } else {
        QVector<int> newToOld = mNewToOld ? *mNewToOld : QVector<int>();
        QVector<int> oldToNew = mOldToNew ? *mOldToNew : QVector<int>();
        if (!skipRestriction)
            Restrict(client, newToOld, oldToNew);
        Reconcile(client, newToOld, oldToNew);
    }
    client.TypeReplaced(target, mOldType.get(), mNewType.get(), mWindowOffset, mWindowCount);
}

// ---- Restriction to the client's view

void VnTypeMap::Restrict(VnTypeClient& client, QVector<int>& newToOld, QVector<int>& oldToNew)
{
    const VnConstPtr<VnType> view(client.Type(mTarget, newToOld, oldToNew));
    if (!VnModel::HorizonRolling()) {
        mWindowOffset = 0;
        mWindowCount = view.get() == mOldType.get() && mNewType ? mNewType->ElementCount() : -1;
    }
    if (!view)
        return;
    // Whole lists, plain lists and the old type itself need no restriction.
    if ((client.FollowsWholeLists() && !view->IsList()) || view->IsList() || view.get() == mOldType.get())
        return;

    if (view->Kind() == VnType::ListKind && view->IsRange())
        RestrictToSubrange(*view, newToOld, oldToNew);
    else if (view->IsSubset())
        RestrictToSubset(*view, newToOld, oldToNew);

    if (mWindowOffset != 0 && mOldType) {
        // The window must lie within the new type.
        const int64_t first = int64_t(mOldType->Ordinal(view->FirstValue())) + mWindowOffset;
        if (first < 0 || (mNewType && first + newToOld.size() > mNewType->ElementCount()))
            mWindowOffset = 0;
    }
    client.PositionsRestricted(newToOld);
}

void VnTypeMap::RestrictToSubrange(const VnType& view, QVector<int>& newToOld, QVector<int>& oldToNew)
{
    const int start = mOldType ? std::max(0, mOldType->Ordinal(view.FirstValue())) : 0;
    const int count = view.ElementCount();
    const auto at = [](const QVector<int>& positions, int64_t i) {
        return i >= 0 && i < positions.size() ? positions[int(i)] : -1;
    };

    const auto window = mNamedWindows.find(view.TypeOwner());
    if (window != mNamedWindows.end()) {
        // The named subrange's place in the new list is known.
        const int first = window->second.first;
        const int last = window->second.second;
        mWindowOffset = first - start;
        mWindowCount = last - first + 1;
        QVector<int> restrictedNewToOld;
        for (int64_t p = first; p <= last; ++p) {
            int old = at(newToOld, p);
            if (old != -1) {
                old -= start;
                if (old < 0 || old >= count)
                    old = -1;
            }
            restrictedNewToOld.append(old);
        }
        QVector<int> restrictedOldToNew;
        for (int64_t k = start; k < int64_t(start) + count; ++k) {
            int position = at(oldToNew, k);
            if (position != -1) {
                position -= first;
                if (position < 0 || position > last - first)
                    position = -1;
            }
            restrictedOldToNew.append(position);
        }
        newToOld = restrictedNewToOld;
        oldToNew = restrictedOldToNew;
        return;
    }

    const int64_t end = int64_t(start) + count;
    for (int64_t k = start; k < end && k < oldToNew.size(); ++k) {
        if (oldToNew[int(k)] != -1) {
            mWindowOffset = oldToNew[int(k)] - int(k);
            break;
        }
    }
    // New positions of elements outside the view are no part of it.
    for (int j = 0; j < oldToNew.size(); ++j) {
        const int position = oldToNew[j];
        if ((j < start || j >= end) && position >= 0 && position < newToOld.size())
            newToOld[position] = -1;
    }
    oldToNew = oldToNew.mid(start, count);
    int leading = 0;
    while (leading < newToOld.size() && newToOld[leading] == -1)
        ++leading;
    int trailing = newToOld.size();
    while (trailing > leading && newToOld[trailing - 1] == -1)
        --trailing;
    newToOld = newToOld.mid(leading, trailing - leading);
    for (int& old : newToOld) {
        if (old != -1)
            old -= start;
    }
    for (int& position : oldToNew) {
        if (position >= leading)
            position -= leading;
    }
}

void VnTypeMap::RestrictToSubset(const VnType& view, QVector<int>& newToOld, QVector<int>& oldToNew)
{
    constexpr int Outside = -2;
    // Old elements that the subset does not hold: by position in a plain list, else by value.
    const bool byPosition = mOldType && mOldType->IsList();
    for (int j = 0; j < oldToNew.size(); ++j) {
        const bool member = byPosition ? view.Ordinal(VnEnumeration(j)) >= 0
                                       : mOldType && view.Ordinal(mOldType->ElementValue(j)) >= 0;
        if (member)
            continue;
        const int position = oldToNew[j];
        if (position >= 0 && position < newToOld.size())
            newToOld[position] = Outside;
        oldToNew[j] = Outside;
    }

    // Drop those old elements; the old positions after them move down.
    QVector<int> removedBefore(oldToNew.size());
    QVector<int> members;
    for (int j = 0; j < oldToNew.size(); ++j) {
        removedBefore[j] = j - members.size();
        if (oldToNew[j] != Outside)
            members.append(oldToNew[j]);
    }
    for (int& old : newToOld) {
        if (old >= 0 && old < removedBefore.size())
            old -= removedBefore[old];
    }
    oldToNew = members;

    // Drop the new positions that are no members (new or outside); the new positions after
    // them move down.
    removedBefore.resize(newToOld.size());
    members.clear();
    for (int p = 0; p < newToOld.size(); ++p) {
        removedBefore[p] = p - members.size();
        if (newToOld[p] >= 0)
            members.append(newToOld[p]);
    }
    for (int& position : oldToNew) {
        if (position >= 0 && position < removedBefore.size())
            position -= removedBefore[position];
    }
    newToOld = members;
    mWindowCount = newToOld.size();
}

// ---- Reconciliation

void VnTypeMap::Reconcile(VnTypeClient& client, QVector<int>& newToOld, QVector<int>& oldToNew)
{
    // oldToNew follows the target's order while it is rearranged: entry k belongs to the
    // element now at position k; newToOld speaks of those current positions.
    const bool oldIsSubset = mOldType && mOldType->IsSubset();
    for (int p = 0; p < newToOld.size(); ++p) {
        const int current = newToOld[p];
        if (current == p)
            continue;
        if (current < 0) {
            if (p < oldToNew.size() && oldToNew[p] == -1) {
                // The new element takes the slot of an old one that is gone.
                if (oldIsSubset)
                    AddStep(client, ResetRun, p, p, 1);
                oldToNew[p] = p;
                newToOld[p] = p;
            } else {
                AddStep(client, InsertRun, p, p, 1);
                oldToNew.insert(std::min(p, int(oldToNew.size())), p);
                for (int j = p + 1; j < newToOld.size(); ++j) {
                    if (newToOld[j] >= p)
                        ++newToOld[j];
                }
            }
            continue;
        }
        // The elements before p are in place, so an old element still to place lies after p.
        if (current < p || current >= oldToNew.size())
            RaiseInconsistent(__LINE__);
        AddStep(client, MoveRun, p, current, 1);
        oldToNew.insert(p, oldToNew.takeAt(current));
        for (int j = p + 1; j < newToOld.size(); ++j) {
            if (newToOld[j] >= p && newToOld[j] < current)
                ++newToOld[j];
        }
    }
    if (oldToNew.size() > newToOld.size())
        AddStep(client, DeleteRun, newToOld.size(), newToOld.size(), oldToNew.size() - newToOld.size());
    Flush(client);
}

void VnTypeMap::AddStep(VnTypeClient& client, int kind, int position, int source, int length)
{
    const bool continues = mRunKind == kind && position == mRunStart + mRunLength
                           && (kind != MoveRun || source == mRunSource + mRunLength);
    if (continues) {
        mRunLength += length;
        return;
    }
    Flush(client);
    mRunKind = kind;
    mRunStart = position;
    mRunSource = source;
    mRunLength = length;
}

void VnTypeMap::Flush(VnTypeClient& client)
{
    const int kind = mRunKind;
    mRunKind = NoRun;
    switch (kind) {
    case NoRun:
        break;
    case InsertRun: {
        const std::pair<bool, int> grouping = InsertGrouping();
        client.InsertElements(mTarget, mRunStart, mRunLength, grouping.first, grouping.second, InsertBytes());
        break;
    }
    case DeleteRun:
        client.DeleteElements(mTarget, mRunStart, mRunLength);
        break;
    case MoveRun:
        client.MoveElements(mTarget, mRunStart, mRunSource, mRunLength);
        break;
    case ResetRun:
        client.ResetElements(mTarget, mRunStart, mRunLength);
        break;
    default:
        throw VnSystemException(__LINE__, __FILE__,
                                Vn::Kernel::InvalidCaseText().arg(QStringLiteral("VnTypeMap::Flush")));
    }
    mRunLength = 0;
}

std::pair<bool, int> VnTypeMap::InsertGrouping() const
{
    switch (mGroupingMode) {
    case NotGrouped:
        return {false, -1};
    case Grouped:
        return {true, -1};
    default:
        break;
    }
    // Only the elements of an element list can be grouped.
    if (!mNewType || !mNewType->IsElementList())
        return {false, -1};
    const VnListType* list = mNewType->CastToList();
    const VnNamedObject* element = list->ElementObjectAt(mRunStart);
    if (!element)
        return {false, -1};
    const int depth = element->Level();
    if (mRunStart == 0)
        return {false, depth};
    // Grouped: the element's group is the group of the element before the run or one of the
    // depth groups above that.
    const VnNamedObject* before = list->ElementObjectAt(mRunStart - 1);
    const VnNamedObject* group = before ? before->Parent() : nullptr;
    for (int up = 0; up < depth && group; ++up, group = group->Parent()) {
        if (group == element->Parent())
            return {true, depth};
    }
    return {false, depth};
}

QByteArray VnTypeMap::InsertBytes() const
{
    // A subset reads the members it gains from these bytes.
    if (!mOldType || !mOldType->IsSubset() || !mNewType)
        return QByteArray();
    VnValueElementVector buffer = mNewType->CreateValueElements(mRunLength);
    for (int k = 0; k < mRunLength; ++k)
        buffer.Set(uint32_t(k), mNewType->ElementValue(mRunStart + k));
    return buffer.ToBytes();
}
