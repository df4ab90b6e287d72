#pragma once

#include <QSet>

#include <cstdint>
#include <deque>

class VnElementListType;
class VnListType;
class VnModel;
class VnNamedObject;

// The groups of a list as one compile of its definition finds them: each node holds the
// group's object (a named type, or an object of an object list) and the first and last position
// of its elements in the new list. The root stands for the list itself.
class VnGroupTree
{
public:
    struct Node {
        VnNamedObject* object = nullptr;
        int32_t first = 0;
        int32_t last = -1;
        // The group's type no longer covers its positions.
        bool rebuild = false;
        Node* firstChild = nullptr;
        Node* nextSibling = nullptr;
    };

    VnGroupTree();
    VnGroupTree(const VnGroupTree&) = delete;
    VnGroupTree& operator=(const VnGroupTree&) = delete;

    Node* Root() { return &mNodes.front(); }
    const Node* Root() const { return &mNodes.front(); }
    // A new last child of parent for the group object, its elements starting at first.
    Node* OpenGroup(Node* parent, VnNamedObject* object, int32_t first);
    // The group's last position becomes last. A named type that is defined and whose compiled
    // type covers exactly the node's positions keeps it; any other group marks the node and
    // the compile for rebuilding.
    void CloseGroup(Node* node, int32_t last);
    // Whether some group of the compile must be given a new subrange.
    bool RebuildNeeded() const { return mRebuild; }

    // Gives every group below the root, parents before their children, the subrange of the
    // list from its first to its last position, borne by the group's object, and lets the
    // object refresh.
    void BuildSubranges(const VnListType& list) const;

    // Gives the level or group object the subrange of the list from start up to (not
    // including) end, without bearer. While objects are read in from a stored form, an object
    // whose current type has other elements first has the model replace that type by the
    // subrange with no position kept, so that what depends on it starts afresh.
    static void SetSubrange(VnNamedObject* object, const VnListType& list, int32_t start, int32_t end);

    // After an object list is compiled with levelCount levels where oldList had more: the model
    // replaces each removed level of oldList by the integer range 1 to its element count, with
    // no element correspondence, so that data over the level keeps its shape.
    static void ReplaceRemovedLevels(VnModel* model, const VnElementListType& oldList, int levelCount,
                                     bool hasMapping);

    // After a list is compiled: dissolves the groups (named types) of the old list that the new
    // text no longer names. Each group's definition releases its sources, the elements (kind 3)
    // directly below the groups move to listType by undoable commands in the model's current
    // transaction, and each group leaves the model with its descendants (a group below another
    // dissolved group goes with that one). True when there was a group to dissolve.
    static bool DissolveGroups(VnNamedObject* listType, const QSet<VnNamedObject*>& groups);

private:
    void BuildSubranges(const Node* node, const VnListType& list) const;

    // Nodes never move once made: children are linked by address.
    std::deque<Node> mNodes;
    bool mRebuild = false;
};
