#include "types/VnListTypeTree.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "base/VnText.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "types/VnListSubrangeType.h"
#include "types/VnListType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"

#include <QCoreApplication>

#include <algorithm>

using TreeNode = VnListTypeTree::TreeNode;
using TypeNode = VnListTypeTree::TypeNode;
using Selection = VnListTypeTree::Selection;

namespace {

using Vn::Kernel::RaiseInvalidCase;
using Vn::Kernel::ExceptionText;

const char kListTypeTreeSourceFile[] = "VnKernel/VnListTypeTree";

// The named type of the list that holds the object: an element's list, a group's base list,
// or the list a named type defines itself.
VnNamedType* ListOwnerOf(VnNamedObject* object)
{
    if (!object)
        return nullptr;
    const VnListType* list = nullptr;
    if (object->Kind() == VnNamedObject::ElementKind) {
        list = object->CastToElement()->List();
    } else if (object->Kind() == VnNamedObject::TypeKind) {
        VnNamedType* named = object->CastToType();
        const VnType* type = named->CompiledType();
        if (type && type->IsList())
            return named;
        const auto* group = dynamic_cast<const VnListSubrangeType*>(type);
        list = group ? group->List() : nullptr;
    }
    VnNamedObject* owner = list ? const_cast<VnListType*>(list)->ListOwner() : nullptr;
    return owner && owner->Kind() == VnNamedObject::TypeKind ? owner->CastToType() : nullptr;
}

// One edit: the tree of a list, the context its names are read in and the language in which
// new names are made.
struct Edit
{
    explicit Edit(VnNamedType* owner)
        : owner(owner), root(VnListTypeTree::Build(*owner)),
          context(owner->Model() ? owner->Model()->SymbolTable() : nullptr),
          locale(context && context->Locales() ? context->Locales()->CurrentLocale() : nullptr)
    {
    }

    // The node of an object of the list; raises when the list has none.
    TreeNode& NodeOf(const VnNamedObject* object, int line, const char* method) const
    {
        TreeNode* node = object ? root->Find(object) : nullptr;
        if (!node || !node->Parent())
            RaiseInvalidCase(line, kListTypeTreeSourceFile, method);
        return *node;
    }

    Selection Finish(const TreeNode& selected, int count) const
    {
        VnListTypeTree::Write(*root, *owner);
        Selection selection;
        selected.Position(selection.depth, selection.flatIndex);
        selection.count = count;
        return selection;
    }

    VnNamedType* owner;
    VnPtr<TypeNode> root;
    const VnSymbolTable* context;
    const VnLocaleInfo* locale;
};

Edit EditOf(VnNamedObject* object, int line, const char* method)
{
    VnNamedType* owner = ListOwnerOf(object);
    if (!owner)
        RaiseInvalidCase(line, kListTypeTreeSourceFile, method);
    return Edit(owner);
}

// Texts of the language-neutral locale match exactly, others as names do.
bool SameElementName(const VnNameEntry& a, const VnNameEntry& b)
{
    if (a.Locale() != b.Locale() || a.Text().isEmpty() || b.Text().isEmpty())
        return false;
    if (VnNamedObject::LocaleName(a.Locale()).isEmpty())
        return a.Text() == b.Text();
    return Vn::Kernel::SameNameIgnoringSpaces(a.Text(), b.Text());
}

// Whether a child of the node's parent other than the node bears the name.
bool SiblingBears(const TreeNode& node, const VnNameEntry& name, const VnSymbolTable* context)
{
    const TypeNode* parent = node.Parent();
    for (int i = 0; parent && i < parent->ChildCount(); ++i) {
        const TreeNode* sibling = parent->Child(i);
        if (sibling == &node)
            continue;
        const VnNameList names = sibling->Names(context);
        if (std::any_of(names.begin(), names.end(), [&](const VnNameEntry& entry) { return SameElementName(entry, name); }))
            return true;
    }
    return false;
}

// A node made by an edit: the generated name of its kind with the first number that no
// sibling bears.
void NameAsNew(TreeNode& node, const VnLocaleInfo* locale, const VnSymbolTable* context)
{
    const QString pattern = node.KindText();
    for (int number = 1;; ++number) {
        const VnNameEntry name(locale, pattern.arg(number), 4);
        if (!SiblingBears(node, name, context)) {
            node.SetToken(VnToken(new VnToken::RToken(VnNameList{name})));
            return;
        }
    }
}

// A copied or moved node: each of its names that a sibling bears is numbered.
void MakeNamesUnique(TreeNode& node, const VnSymbolTable* context)
{
    VnNameList names = node.Names(context);
    for (VnNameEntry& name : names) {
        if (!SiblingBears(node, name, context))
            continue;
        const QString pattern = VnNamedObject::NumberingPattern(name.Text());
        VnNameEntry candidate = name;
        for (int number = name.Text().contains(QLatin1String("%1")) ? 1 : 2;; ++number) {
            candidate.SetText(pattern.arg(number));
            if (!SiblingBears(node, candidate, context))
                break;
        }
        name = candidate;
    }
    node.SetToken(VnToken(new VnToken::RToken(names)));
}

// Removes a group left without children from its parent, and so on upward; never the root.
void PruneEmptyGroups(TypeNode* group)
{
    while (group && group->Parent() && group->ChildCount() == 0) {
        TypeNode* parent = group->Parent();
        parent->Remove(parent->IndexOf(group));
        group = parent;
    }
}

// The children of the parent from the lower to the higher index of the two nodes.
QVector<VnPtr<TreeNode>> Range(TypeNode& parent, const TreeNode& first, const TreeNode& last, int& lower)
{
    const int a = parent.IndexOf(&first);
    const int b = parent.IndexOf(&last);
    lower = std::min(a, b);
    QVector<VnPtr<TreeNode>> range;
    for (int i = lower; i <= std::max(a, b); ++i)
        range.append(VnPtr<TreeNode>(parent.Child(i)));
    return range;
}

int ElementCountOf(const QVector<VnPtr<TreeNode>>& nodes)
{
    int count = 0;
    for (const VnPtr<TreeNode>& node : nodes)
        count += node->ElementCount();
    return count;
}

bool Check(VnNamedObject* first, VnNamedObject* last, VnNamedObject* target, bool before, bool move,
           QString& message)
{
    VnNamedType* owner = ListOwnerOf(first);
    const VnPtr<TypeNode> root = owner ? VnListTypeTree::Build(*owner) : VnPtr<TypeNode>();
    const TreeNode* firstNode = root && first ? static_cast<const TypeNode&>(*root).Find(first) : nullptr;
    const TreeNode* lastNode = root && last ? static_cast<const TypeNode&>(*root).Find(last) : nullptr;
    if (!first || !last || first->Parent() != last->Parent() || !firstNode || !lastNode ||
        !firstNode->Parent() || firstNode->Parent() != lastNode->Parent()) {
        message = move ? ExceptionText("Moved objects must be siblings") : ExceptionText("Copied objects must be siblings");
        return false;
    }
    const TypeNode& parent = *firstNode->Parent();
    const int a = parent.IndexOf(firstNode);
    const int b = parent.IndexOf(lastNode);
    const int lower = std::min(a, b);
    const int higher = std::max(a, b);
    const VnNamedObject* targetParent = target ? target->Parent() : nullptr;
    for (int i = lower; i <= higher; ++i) {
        const VnNamedObject* object = parent.Child(i)->Object();
        const bool intoSelf = object && (object == targetParent ||
                                         (targetParent && Vn::Kernel::IsAncestorOf(object, targetParent)));
        if (intoSelf || (move && object == target)) {
            message = move ? ExceptionText("Cannot move into self") : ExceptionText("Cannot copy into self");
            return false;
        }
        // Only inside a group: the root stands for no object.
        if (move && targetParent && parent.Object() == targetParent) {
            const bool behindTarget = !before && lower > 0 && parent.Child(lower - 1)->Object() == target;
            const bool beforeTarget =
                before && higher + 1 < parent.ChildCount() && parent.Child(higher + 1)->Object() == target;
            if (behindTarget || beforeTarget) {
                message = ExceptionText("Move has no effect");
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool VnListTypeTree::CanCopy(VnNamedObject* first, VnNamedObject* last, VnNamedObject* target, bool before,
                             QString& message)
{
    return Check(first, last, target, before, false, message);
}

bool VnListTypeTree::CanMove(VnNamedObject* first, VnNamedObject* last, VnNamedObject* target, bool before,
                             QString& message)
{
    return Check(first, last, target, before, true, message);
}

bool VnListTypeTree::AreSiblings(const VnNamedObject* a, const VnNamedObject* b)
{
    return a && b && a->Parent() == b->Parent();
}

Selection VnListTypeTree::InsertElement(VnNamedObject* object, bool before)
{
    const Edit edit = EditOf(object, __LINE__, "VnListTypeTree::InsertElement");
    TreeNode& node = edit.NodeOf(object, __LINE__, "VnListTypeTree::InsertElement");
    TypeNode* parent = node.Parent();
    const VnPtr<TreeNode> element(new ElementNode(nullptr, VnToken()));
    parent->Insert(parent->IndexOf(&node) + (before ? 0 : 1), element);
    NameAsNew(*element, edit.locale, edit.context);
    return edit.Finish(*element, 1);
}

Selection VnListTypeTree::InsertFirstElement(VnNamedType& listType)
{
    const Edit edit(&listType);
    const VnPtr<TreeNode> element(new ElementNode(nullptr, VnToken()));
    edit.root->Insert(0, element);
    NameAsNew(*element, edit.locale, edit.context);
    return edit.Finish(*element, 1);
}

Selection VnListTypeTree::GroupElements(VnNamedObject* first, VnNamedObject* last)
{
    const Edit edit = EditOf(first, __LINE__, "VnListTypeTree::GroupElements");
    TreeNode& firstNode = edit.NodeOf(first, __LINE__, "VnListTypeTree::GroupElements");
    TreeNode& lastNode = edit.NodeOf(last, __LINE__, "VnListTypeTree::GroupElements");
    TypeNode* parent = firstNode.Parent();
    int lower = 0;
    const QVector<VnPtr<TreeNode>> range = Range(*parent, firstNode, lastNode, lower);
    const VnPtr<TypeNode> group(new TypeNode(nullptr, VnToken()));
    for (const VnPtr<TreeNode>& node : range) {
        parent->Remove(lower);
        group->Append(node);
    }
    parent->Insert(lower, VnPtr<TreeNode>(group.get()));
    NameAsNew(*group, edit.locale, edit.context);
    return edit.Finish(*group, group->ElementCount());
}

Selection VnListTypeTree::Ungroup(VnNamedObject* group)
{
    const Edit edit = EditOf(group, __LINE__, "VnListTypeTree::Ungroup");
    TreeNode& node = edit.NodeOf(group, __LINE__, "VnListTypeTree::Ungroup");
    if (node.IsLeaf())
        RaiseInvalidCase(__LINE__, kListTypeTreeSourceFile, "VnListTypeTree::Ungroup");
    TypeNode& groupNode = static_cast<TypeNode&>(node);
    // The first former child takes the group's place.
    Selection selection;
    groupNode.Position(selection.depth, selection.flatIndex);
    selection.count = groupNode.ElementCount();
    TypeNode* parent = groupNode.Parent();
    const int index = parent->IndexOf(&groupNode);
    QVector<VnPtr<TreeNode>> children;
    while (groupNode.ChildCount() > 0)
        children.append(groupNode.Remove(0));
    parent->Remove(index);
    for (int i = 0; i < children.size(); ++i)
        parent->Insert(index + i, children[i]);
    VnListTypeTree::Write(*edit.root, *edit.owner);
    return selection;
}

Selection VnListTypeTree::Duplicate(VnNamedObject* object)
{
    const Edit edit = EditOf(object, __LINE__, "VnListTypeTree::Duplicate");
    TreeNode& node = edit.NodeOf(object, __LINE__, "VnListTypeTree::Duplicate");
    TypeNode* parent = node.Parent();
    const VnPtr<TreeNode> clone = node.Clone(parent, edit.context);
    parent->Insert(parent->IndexOf(&node) + 1, clone);
    MakeNamesUnique(*clone, edit.context);
    return edit.Finish(*clone, clone->ElementCount());
}

Selection VnListTypeTree::DeleteElements(VnNamedObject* first, VnNamedObject* last)
{
    const Edit edit = EditOf(first, __LINE__, "VnListTypeTree::DeleteElements");
    TreeNode& firstNode = edit.NodeOf(first, __LINE__, "VnListTypeTree::DeleteElements");
    TreeNode& lastNode = edit.NodeOf(last, __LINE__, "VnListTypeTree::DeleteElements");
    Selection selection;
    firstNode.Position(selection.depth, selection.flatIndex);
    TypeNode* parent = firstNode.Parent();
    int lower = 0;
    const QVector<VnPtr<TreeNode>> range = Range(*parent, firstNode, lastNode, lower);
    for (int i = 0; i < range.size(); ++i)
        parent->Remove(lower);
    PruneEmptyGroups(parent);

    // What now stands at the flat index, seen at the depth of the removed node.
    int counter = 0;
    int depth = -1;  // the root's children lie at depth 0
    const TreeNode* found = nullptr;
    if (edit.root->FindByIndex(selection.flatIndex, counter, depth, found)) {
        for (; depth > selection.depth && found->Parent(); --depth)
            found = found->Parent();
        selection.count = found->ElementCount();
    }
    VnListTypeTree::Write(*edit.root, *edit.owner);
    return selection;
}

Selection VnListTypeTree::Copy(VnNamedObject* first, VnNamedObject* last, VnNamedObject* target, bool before)
{
    const Edit edit = EditOf(first, __LINE__, "VnListTypeTree::Copy");
    TreeNode& firstNode = edit.NodeOf(first, __LINE__, "VnListTypeTree::Copy");
    TreeNode& lastNode = edit.NodeOf(last, __LINE__, "VnListTypeTree::Copy");
    TreeNode& targetNode = edit.NodeOf(target, __LINE__, "VnListTypeTree::Copy");
    TypeNode* targetParent = targetNode.Parent();
    int lower = 0;
    QVector<VnPtr<TreeNode>> clones;
    for (const VnPtr<TreeNode>& node : Range(*firstNode.Parent(), firstNode, lastNode, lower))
        clones.append(node->Clone(targetParent, edit.context));
    const int index = targetParent->IndexOf(&targetNode) + (before ? 0 : 1);
    for (int i = 0; i < clones.size(); ++i) {
        targetParent->Insert(index + i, clones[i]);
        MakeNamesUnique(*clones[i], edit.context);
    }
    return edit.Finish(*clones.first(), ElementCountOf(clones));
}

Selection VnListTypeTree::Move(VnNamedObject* first, VnNamedObject* last, VnNamedObject* target, bool before)
{
    const Edit edit = EditOf(first, __LINE__, "VnListTypeTree::Move");
    TreeNode& firstNode = edit.NodeOf(first, __LINE__, "VnListTypeTree::Move");
    TreeNode& lastNode = edit.NodeOf(last, __LINE__, "VnListTypeTree::Move");
    TreeNode& targetNode = edit.NodeOf(target, __LINE__, "VnListTypeTree::Move");
    TypeNode* oldParent = firstNode.Parent();
    int lower = 0;
    const QVector<VnPtr<TreeNode>> moved = Range(*oldParent, firstNode, lastNode, lower);
    for (int i = 0; i < moved.size(); ++i)
        oldParent->Remove(lower);
    // A target inside the range would leave with it.
    if (edit.root->Find(target) != &targetNode)
        RaiseInvalidCase(__LINE__, kListTypeTreeSourceFile, "VnListTypeTree::Move");
    TypeNode* targetParent = targetNode.Parent();
    const int index = targetParent->IndexOf(&targetNode) + (before ? 0 : 1);
    for (int i = 0; i < moved.size(); ++i) {
        targetParent->Insert(index + i, moved[i]);
        MakeNamesUnique(*moved[i], edit.context);
    }
    PruneEmptyGroups(oldParent);
    return edit.Finish(*moved.first(), ElementCountOf(moved));
}
