#include "types/VnListTypeTree.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnSetTextCommand.h"
#include "tokens/VnTokenRef.h"
#include "tokens/VnTokenlist.h"
#include "types/VnListSubrangeType.h"
#include "types/VnListType.h"
#include "types/VnNamedType.h"
#include "undo/VnDoTransaction.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

using TreeNode = VnListTypeTree::TreeNode;
using TypeNode = VnListTypeTree::TypeNode;
using ElementNode = VnListTypeTree::ElementNode;

namespace {

VnToken NameToken(VnNamedObject* object)
{
    return VnToken(new VnToken::RToken(object, false));
}

VnToken NewNameToken(const VnNameList& names)
{
    return VnToken(new VnToken::RToken(names));
}

// The subrange a group's named type holds; null for any other object.
const VnListSubrangeType* Subrange(const VnNamedObject* object)
{
    if (!object || object->Kind() != VnNamedObject::TypeKind)
        return nullptr;
    return dynamic_cast<const VnListSubrangeType*>(const_cast<VnNamedObject*>(object)->CastToType()->CompiledType());
}

// The named type of an element's innermost group (a list subrange), or null when the element
// lies at the list's top level.
VnNamedObject* InnermostGroup(const VnNamedObject* element)
{
    VnNamedObject* parent = const_cast<VnNamedObject*>(element)->Parent();
    return Subrange(parent) ? parent : nullptr;
}

}  // namespace

// ---- TreeNode

TreeNode::TreeNode(TypeNode* parent, VnToken token) : mParent(parent), mToken(std::move(token)) {}

TreeNode::~TreeNode() = default;

TreeNode* TreeNode::Find(const VnNamedObject* object)
{
    return Object() == object ? this : nullptr;
}

const TreeNode* TreeNode::Find(const VnNamedObject* object) const
{
    return Object() == object ? this : nullptr;
}

VnNamedObject* TreeNode::Object() const
{
    return mToken.Kind() == VnToken::RToken::NameKind ? mToken->Object() : nullptr;
}

VnNameList TreeNode::Names(const VnSymbolTable* context) const
{
    if (const VnNamedObject* object = Object())
        return object->Names();
    if (mToken.Kind() == VnToken::RToken::NameTextKind)
        return mToken->NewNames(context);
    return {};
}

void TreeNode::Position(int& depth, int& flatIndex) const
{
    depth = 0;
    flatIndex = 0;
    const TreeNode* node = this;
    for (const TypeNode* parent = mParent; parent; node = parent, parent = parent->Parent()) {
        for (int i = 0, n = parent->IndexOf(node); i < n; ++i)
            flatIndex += parent->Child(i)->ElementCount();
        // The root is no group.
        if (parent->Parent())
            ++depth;
    }
}

// ---- ElementNode

ElementNode::ElementNode(TypeNode* parent, VnToken token) : TreeNode(parent, std::move(token)) {}

ElementNode::~ElementNode() = default;

VnPtr<TreeNode> ElementNode::Clone(TypeNode* parent, const VnSymbolTable* context) const
{
    return VnPtr<TreeNode>(new ElementNode(parent, NewNameToken(Names(context))));
}

QString ElementNode::KindText() const
{
    return QCoreApplication::translate("ElementNode", "element %1");
}

bool ElementNode::FindByIndex(int index, int& counter, int&, const TreeNode*& node) const
{
    if (counter == index) {
        node = this;
        return true;
    }
    ++counter;
    return false;
}

void ElementNode::WriteTokens(VnTokenlist& tokens, const VnTokenRef& ref) const
{
    tokens.Append(VnTokenRef(ref.Layout(), Token()));
}

// ---- TypeNode

TypeNode::TypeNode(TypeNode* parent, VnToken token) : TreeNode(parent, std::move(token)) {}

TypeNode::~TypeNode()
{
    // Children still held elsewhere must not point back here.
    for (const VnPtr<TreeNode>& child : qAsConst(mChildren)) {
        if (child->mParent == this)
            child->mParent = nullptr;
    }
}

VnPtr<TreeNode> TypeNode::Clone(TypeNode* parent, const VnSymbolTable* context) const
{
    VnPtr<TypeNode> clone(new TypeNode(parent, NewNameToken(Names(context))));
    for (const VnPtr<TreeNode>& child : mChildren)
        clone->Append(child->Clone(clone.get(), context));
    return VnPtr<TreeNode>(clone.get());
}

int TypeNode::ElementCount() const
{
    int count = 0;
    for (const VnPtr<TreeNode>& child : mChildren)
        count += child->ElementCount();
    return count;
}

QString TypeNode::KindText() const
{
    return QCoreApplication::translate("TypeNode", "group %1");
}

TreeNode* TypeNode::Child(int index)
{
    return index >= 0 && index < mChildren.size() ? mChildren[index].get() : nullptr;
}

const TreeNode* TypeNode::Child(int index) const
{
    return index >= 0 && index < mChildren.size() ? mChildren.at(index).get() : nullptr;
}

TreeNode* TypeNode::Find(const VnNamedObject* object)
{
    if (object && Object() == object)
        return this;
    for (int i = 0; i < mChildren.size(); ++i) {
        if (TreeNode* found = mChildren[i]->Find(object))
            return found;
    }
    return nullptr;
}

const TreeNode* TypeNode::Find(const VnNamedObject* object) const
{
    if (object && Object() == object)
        return this;
    for (const VnPtr<TreeNode>& child : mChildren) {
        if (const TreeNode* found = static_cast<const TreeNode&>(*child).Find(object))
            return found;
    }
    return nullptr;
}

bool TypeNode::FindByIndex(int index, int& counter, int& depth, const TreeNode*& node) const
{
    ++depth;
    for (const VnPtr<TreeNode>& child : mChildren) {
        if (child->FindByIndex(index, counter, depth, node))
            return true;
    }
    --depth;
    return false;
}

void TypeNode::WriteTokens(VnTokenlist& tokens, const VnTokenRef& ref) const
{
    VnTokenRef open = ref;
    if (Parent()) {
        tokens.Append(VnTokenRef(ref.Layout(), Token()));
        tokens.Append(tokens.GroupToken(VnTokenRef::One));
        open = VnTokenRef::One;
    }
    tokens.AppendOpen(tokens.BuiltInTokenA(open));
    for (int i = 0; i < mChildren.size(); ++i) {
        if (i > 0)
            tokens.AppendOuter(tokens.MakeToken(VnTokenRef::Null));
        mChildren.at(i)->WriteTokens(tokens, i > 0 ? VnTokenRef::One : VnTokenRef::Null);
    }
    tokens.AppendClose(tokens.BuiltInTokenB(VnTokenRef::Null));
}

int TypeNode::IndexOf(const TreeNode* node) const
{
    for (int i = 0; i < mChildren.size(); ++i) {
        if (mChildren.at(i).get() == node)
            return i;
    }
    return -1;
}

void TypeNode::Insert(int index, const VnPtr<TreeNode>& node)
{
    node->mParent = this;
    mChildren.insert(index, node);
}

void TypeNode::Append(const VnPtr<TreeNode>& node)
{
    Insert(mChildren.size(), node);
}

VnPtr<TreeNode> TypeNode::Remove(int index)
{
    VnPtr<TreeNode> node = mChildren.takeAt(index);
    if (node->mParent == this)
        node->mParent = nullptr;
    return node;
}

// ---- Building and writing

VnPtr<TypeNode> VnListTypeTree::Build(const VnNamedType& listType)
{
    VnPtr<TypeNode> root(new TypeNode(nullptr, VnToken()));
    const VnType* type = listType.CompiledType();
    const VnListType* list = type && type->IsList() ? type->CastToList() : nullptr;
    if (!list)
        return root;

    // The open groups by nesting depth, outermost first.
    QVector<VnPtr<TypeNode>> stack;
    for (int i = 0; i < list->Cardinality(); ++i) {
        VnNamedObject* element = list->ElementObjectAt(i);
        if (!element)
            continue;
        VnNamedObject* group = InnermostGroup(element);
        if (!group) {
            stack.clear();
            root->Append(VnPtr<TreeNode>(new ElementNode(nullptr, NameToken(element))));
            continue;
        }
        if (Subrange(group)->Start() == i) {
            const int n = std::max(element->Level(), 0);
            stack.resize(n);
            VnNamedObject* reached = group;
            for (int depth = n - 1; depth >= 0 && reached; --depth) {
                if (stack[depth] && stack[depth]->Object() == reached)
                    break;
                stack[depth] = VnPtr<TypeNode>(new TypeNode(nullptr, NameToken(reached)));
                reached = reached->Parent();
            }
            for (int depth = 0; depth < n; ++depth) {
                if (stack[depth] && !stack[depth]->Parent())
                    (depth == 0 ? root.get() : stack[depth - 1].get())->Append(VnPtr<TreeNode>(stack[depth].get()));
            }
        } else {
            while (!stack.isEmpty() && (!stack.last() || stack.last()->Object() != group))
                stack.removeLast();
        }
        TypeNode* top = !stack.isEmpty() && stack.last() ? stack.last().get() : root.get();
        top->Append(VnPtr<TreeNode>(new ElementNode(nullptr, NameToken(element))));
    }
    return root;
}

QString VnListTypeTree::Text(const TypeNode& root, VnNamedType& listType)
{
    VnTokenlist tokens(&listType, VnLocaleCollection::CurrentLocaleOf(listType.Model()));
    tokens.SetFormatWord(VnNamedObject::DefinitionNameStyle());
    root.WriteTokens(tokens, VnTokenRef::Null);
    return tokens.Text();
}

void VnListTypeTree::Write(const TypeNode& root, VnNamedType& listType)
{
    VnModel* model = listType.Model();
    VnSetTextCommand command(&listType, Text(root, listType), VnLocaleCollection::CurrentLocaleOf(model));
    VnDoTransaction::CurrentOrOwn transaction(model);
    transaction.Do(command);
}
