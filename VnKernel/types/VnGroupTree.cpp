#include "types/VnGroupTree.h"

#include "VnNamedObject.h"
#include "base/VnPtr.h"
#include "model/VnModel.h"
#include "objects/VnNamedObjectCommands.h"
#include "tokens/VnDefinition.h"
#include "types/VnElementListType.h"
#include "types/VnIntegerType.h"
#include "types/VnLevelInListType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnNamedType.h"
#include "types/VnTypeMap.h"
#include "undo/VnDoTransaction.h"
#include "vnserializable.h"

#include <QVector>

#include <algorithm>
#include <optional>

VnGroupTree::VnGroupTree()
{
    mNodes.emplace_back();
}

VnGroupTree::Node* VnGroupTree::OpenGroup(Node* parent, VnNamedObject* object, int32_t first)
{
    mNodes.emplace_back();
    Node* node = &mNodes.back();
    node->object = object;
    node->first = first;
    Node** link = &parent->firstChild;
    while (*link)
        link = &(*link)->nextSibling;
    *link = node;
    return node;
}

void VnGroupTree::CloseGroup(Node* node, int32_t last)
{
    node->last = last;
    const auto* type = dynamic_cast<const VnNamedType*>(node->object);
    if (type && type->IsDefined() && type->CompiledType() && type->CompiledType()->SpansRange(node->first, last))
        return;
    node->rebuild = true;
    mRebuild = true;
}

void VnGroupTree::BuildSubranges(const VnListType& list) const
{
    BuildSubranges(Root(), list);
}

void VnGroupTree::BuildSubranges(const Node* node, const VnListType& list) const
{
    for (const Node* child = node->firstChild; child; child = child->nextSibling) {
        if (VnNamedObject* object = child->object) {
            const VnPtr<VnType> subrange(
                new VnListSubrangeType(&list, child->first, child->last - child->first + 1, object));
            object->SetListType(subrange.get());
            object->NotifyPropertiesChanged(true);
        }
        BuildSubranges(child, list);
    }
}

void VnGroupTree::SetSubrange(VnNamedObject* object, const VnListType& list, int32_t start, int32_t end)
{
    if (!object)
        return;
    const VnPtr<VnType> subrange(new VnListSubrangeType(&list, start, end - start, nullptr));
    const auto* type = dynamic_cast<const VnNamedType*>(object);
    const VnType* current = type ? type->CompiledType() : nullptr;
    VnModel* model = object->Model();
    if (VnSerializable::CurrentContext() && current && model && !current->HasSameElements(*subrange)) {
        const QVector<int> newToOld(subrange->Cardinality(), -1);
        const QVector<int> oldToNew(current->Cardinality(), -1);
        VnTypeMap map(VnConstPtr<VnType>(current), VnConstPtr<VnType>(subrange.get()), &newToOld, &oldToNew);
        model->ReplaceType(map);
    }
    object->SetListType(subrange.get());
}

void VnNamedType::SetGroupRange(const VnElementListType& list, int first, int count)
{
    VnGroupTree::SetSubrange(this, list, first, first + count);
}

void VnGroupTree::ReplaceRemovedLevels(VnModel* model, const VnElementListType& oldList, int levelCount,
                                       bool hasMapping)
{
    if (!model)
        return;
    const QVector<VnPtr<VnLevelInListType>>& levels = oldList.Levels();
    for (int k = std::max(levelCount, 0); k < levels.size(); ++k) {
        const VnConstPtr<VnType> level(levels[k].get());
        const VnPtr<VnType> range = VnIntegerType::Create(1, 1, level->Cardinality());
        VnTypeMap map(level, VnConstPtr<VnType>(range.get()), nullptr, nullptr, VnTypeMap::GroupingFromList,
                      hasMapping);
        model->ReplaceType(map);
    }
}

bool VnGroupTree::DissolveGroups(VnNamedObject* listType, const QSet<VnNamedObject*>& groups)
{
    bool changed = false;
    QVector<VnNamedObject*> elements;
    QVector<VnNamedObject*> removals;
    for (VnNamedObject* group : groups) {
        if (!group)
            continue;
        changed = true;
        if (VnDefinition* definition = VnDefinition::DefinitionOf(group))
            definition->ClearSources();
        for (VnNamedObject* child : group->Children()) {
            if (child->Kind() == VnNamedObject::ElementKind)
                elements.append(child);
        }
        if (!groups.contains(group->Parent()))
            removals.append(group);
    }
    if (!changed)
        return false;

    VnModel* model = listType ? listType->Model() : nullptr;
    VnDoTransaction::CurrentOrOwn transaction(model);
    for (VnNamedObject* element : qAsConst(elements)) {
        if (element->Parent() != listType) {
            VnNamedObject::SetParentCommand command(element, listType, false);
            transaction.Do(command);
        }
    }
    for (VnNamedObject* group : qAsConst(removals))
        group->RemoveFromModel();
    return true;
}
