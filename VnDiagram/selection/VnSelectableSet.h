#pragma once

#include <QVector>

class VnSelectable;

// An ordered set of selectable objects with a current member (the newest added, -1 when empty).
// Members are not owned.
class VnSelectableSet
{
public:
    VnSelectableSet() = default;

    // Adds the object (a member stays where it is) and makes it current.
    void Add(VnSelectable* object);
    // Removes the object; the current mark moves to a neighbour when it was on the object.
    void Remove(const VnSelectable* object);
    void Clear();
    bool Contains(const VnSelectable* object) const;
    int Count() const { return mMembers.size(); }
    bool IsEmpty() const { return mMembers.isEmpty(); }
    const QVector<VnSelectable*>& Members() const { return mMembers; }
    // Null when the set is empty.
    VnSelectable* Current() const { return mCurrent < 0 ? nullptr : mMembers.at(mCurrent); }

    friend bool operator==(const VnSelectableSet& a, const VnSelectableSet& b)
    {
        return a.mMembers == b.mMembers && a.mCurrent == b.mCurrent;
    }
    friend bool operator!=(const VnSelectableSet& a, const VnSelectableSet& b) { return !(a == b); }

private:
    QVector<VnSelectable*> mMembers;
    int mCurrent = -1;
};
