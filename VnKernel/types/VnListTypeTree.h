#pragma once

#include "base/VnPtr.h"
#include "base/VnShared.h"
#include "objects/VnNameEntry.h"
#include "tokens/VnToken.h"

#include <QString>
#include <QVector>

class VnLocaleInfo;
class VnNamedObject;
class VnNamedType;
class VnSymbolTable;
class VnTokenRef;
class VnTokenlist;

// The elements and groups of a list type as a tree, the form in which the list-element editor
// changes a list. An edit builds the tree of the current list, changes it, writes it back as
// the definition text of the list's named type through one undoable text command in the
// model's current transaction, and releases it; compiling the text then changes the list.
// Elements and groups are named by their objects: element objects, and for a group its named
// type.
class VnListTypeTree
{
public:
    class TreeNode;
    class TypeNode;
    class ElementNode;

    // The node to select after an edit and an element count. depth: the number of groups above
    // the node; flatIndex: the number of list elements before its first element.
    struct Selection
    {
        int depth = 0;
        int flatIndex = 0;
        int count = 0;
    };

    // The tree of the list that the named type defines: a root for the list with a node per
    // element and group in list order. A type that is no list gives an empty root.
    static VnPtr<TypeNode> Build(const VnNamedType& listType);
    // The tree as equation text for the list's named type in the model's current language.
    static QString Text(const TypeNode& root, VnNamedType& listType);
    // Sets that text as the definition of the list's named type through one text command in
    // the model's current transaction (one of its own when none is open).
    static void Write(const TypeNode& root, VnNamedType& listType);

    // Whether the range from first to last (siblings) may be copied or moved next to the
    // target (before it or after it); on no, message is set to the reason. Nothing changes.
    static bool CanCopy(VnNamedObject* first, VnNamedObject* last, VnNamedObject* target, bool before,
                        QString& message);
    static bool CanMove(VnNamedObject* first, VnNamedObject* last, VnNamedObject* target, bool before,
                        QString& message);
    // Whether the two objects have the same parent object.
    static bool AreSiblings(const VnNamedObject* a, const VnNamedObject* b);

    // The edits. Each changes the list of the objects given and answers the node to select.
    // The copy and move edits assume that their check passed; an object that is not in the
    // list raises VnSystemException.
    static Selection InsertElement(VnNamedObject* object, bool before);
    // The first element of a list that has none to insert next to.
    static Selection InsertFirstElement(VnNamedType& listType);
    static Selection GroupElements(VnNamedObject* first, VnNamedObject* last);
    static Selection Ungroup(VnNamedObject* group);
    static Selection Duplicate(VnNamedObject* object);
    static Selection DeleteElements(VnNamedObject* first, VnNamedObject* last);
    static Selection Copy(VnNamedObject* first, VnNamedObject* last, VnNamedObject* target, bool before);
    static Selection Move(VnNamedObject* first, VnNamedObject* last, VnNamedObject* target, bool before);
};

// A node of the tree: its parent (a plain back pointer, null for the root and for a node not
// yet placed) and its token: a name token of the element or group it stands for, a new-name
// token carrying the names of an object still to be made, or the empty token.
class VnListTypeTree::TreeNode : public VnShared
{
public:
    ~TreeNode() override;

    // A new node of the same kind under the parent carrying this node's names as new names.
    virtual VnPtr<TreeNode> Clone(TypeNode* parent, const VnSymbolTable* context) const = 0;
    // The number of list elements at or below the node.
    virtual int ElementCount() const = 0;
    // The template of generated names ("element %1", "group %1").
    virtual QString KindText() const = 0;
    virtual int ChildCount() const { return 0; }
    virtual bool IsLeaf() const { return true; }
    virtual TreeNode* Child(int) { return nullptr; }
    virtual const TreeNode* Child(int) const { return nullptr; }
    // The node at or below this one that stands for the object; a leaf that stands for none
    // is found for a null object.
    virtual TreeNode* Find(const VnNamedObject* object);
    virtual const TreeNode* Find(const VnNamedObject* object) const;
    // The leaf whose flat index is index, counting leaves in counter from where the caller
    // started; depth follows the nesting of the nodes searched.
    virtual bool FindByIndex(int index, int& counter, int& depth, const TreeNode*& node) const = 0;
    // Appends the node's tokens; ref gives the layout of the first one.
    virtual void WriteTokens(VnTokenlist& tokens, const VnTokenRef& ref) const = 0;

    TypeNode* Parent() const { return mParent; }
    const VnToken& Token() const { return mToken; }
    void SetToken(VnToken token) { mToken = std::move(token); }
    // The object of a name token; null for any other token.
    VnNamedObject* Object() const;
    // The names of the object it stands for, or the names its new-name token carries.
    VnNameList Names(const VnSymbolTable* context) const;
    // The number of groups above the node and the number of list elements before it.
    void Position(int& depth, int& flatIndex) const;

protected:
    TreeNode(TypeNode* parent, VnToken token);

private:
    friend class TypeNode;

    TypeNode* mParent;
    VnToken mToken;
};

// A list element: a leaf.
class VnListTypeTree::ElementNode : public VnListTypeTree::TreeNode
{
public:
    ElementNode(TypeNode* parent, VnToken token);
    ~ElementNode() override;

    VnPtr<TreeNode> Clone(TypeNode* parent, const VnSymbolTable* context) const override;
    int ElementCount() const override { return 1; }
    QString KindText() const override;
    bool FindByIndex(int index, int& counter, int& depth, const TreeNode*& node) const override;
    void WriteTokens(VnTokenlist& tokens, const VnTokenRef& ref) const override;
};

// The list itself (the root) or one of its groups, with its children in list order.
class VnListTypeTree::TypeNode : public VnListTypeTree::TreeNode
{
public:
    TypeNode(TypeNode* parent, VnToken token);
    ~TypeNode() override;

    // Clones the children too; a child's clone keeps that child's names.
    VnPtr<TreeNode> Clone(TypeNode* parent, const VnSymbolTable* context) const override;
    int ElementCount() const override;
    QString KindText() const override;
    int ChildCount() const override { return mChildren.size(); }
    bool IsLeaf() const override { return false; }
    TreeNode* Child(int index) override;
    const TreeNode* Child(int index) const override;
    TreeNode* Find(const VnNamedObject* object) override;
    const TreeNode* Find(const VnNamedObject* object) const override;
    bool FindByIndex(int index, int& counter, int& depth, const TreeNode*& node) const override;
    // A group writes its name and the group symbol first; then the children in brackets,
    // separated by the separator.
    void WriteTokens(VnTokenlist& tokens, const VnTokenRef& ref) const override;

    // The index of a child; -1 when it is none.
    int IndexOf(const TreeNode* node) const;
    // Inserts or appends a child and becomes its parent.
    void Insert(int index, const VnPtr<TreeNode>& node);
    void Append(const VnPtr<TreeNode>& node);
    // Takes the child at the index out; it has no parent any more.
    VnPtr<TreeNode> Remove(int index);

private:
    QVector<VnPtr<TreeNode>> mChildren;
};
