#include "selection/VnSelectable.h"
#include "selection/VnSelectableSet.h"

#include <gtest/gtest.h>

namespace {

TEST(SelectableSet, RemovingAMemberKeepsTheOrderAndMovesTheCurrentMarkToANeighbour)
{
    VnSelectable a, b, c, outside;
    struct Case {
        VnSelectable* current;  // added last
        VnSelectable* removed;
        QVector<VnSelectable*> members;
        VnSelectable* expectedCurrent;
    };
    const Case cases[] = {
        {&c, &c, {&a, &b}, &b},            // the last member: the previous one
        {&a, &a, {&b, &c}, &b},            // the first member: the next one
        {&b, &b, {&a, &c}, &c},            // a middle member: the next one
        {&c, &a, {&b, &c}, &c},            // another member: the mark stays on its object
        {&b, &outside, {&a, &b, &c}, &b},  // not a member: nothing changes
    };
    for (const Case& row : cases) {
        VnSelectableSet set;
        set.Add(&a);
        set.Add(&b);
        set.Add(&c);
        set.Add(row.current);  // already a member: keeps its place, becomes current
        set.Remove(row.removed);
        EXPECT_EQ(set.Members(), row.members);
        EXPECT_EQ(set.Current(), row.expectedCurrent);
    }
}

TEST(SelectableSet, CopiesAreIndependentAndTheLastRemovalEmptiesTheSet)
{
    VnSelectable a;
    VnSelectableSet set;
    set.Add(&a);
    const VnSelectableSet copy = set;
    set.Remove(&a);
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_EQ(set.Current(), nullptr);
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Current(), &a);
    set.Add(nullptr);
    EXPECT_TRUE(set.IsEmpty());
}

}  // namespace
