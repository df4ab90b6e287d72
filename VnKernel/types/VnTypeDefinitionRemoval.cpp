#include "types/VnTypeDefinition.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "types/VnListSubrangeType.h"
#include "types/VnListType.h"
#include "types/VnNamedType.h"
#include "types/VnType.h"
#include "types/VnTypeDefinitionCommands.h"
#include "types/VnTypeMap.h"
#include "undo/VnUndoManager.h"

#include <algorithm>
#include <utility>

namespace {

// Raises the switch under which scenario copies adjust their data too, for its lifetime.
class ScenarioCopiesAdjustScope
{
public:
    explicit ScenarioCopiesAdjustScope(bool adjust) : mPrevious(VnModel::ScenarioCopiesAdjust())
    {
        VnModel::SetScenarioCopiesAdjust(adjust);
    }
    ScenarioCopiesAdjustScope(const ScenarioCopiesAdjustScope&) = delete;
    ScenarioCopiesAdjustScope& operator=(const ScenarioCopiesAdjustScope&) = delete;
    ~ScenarioCopiesAdjustScope() { VnModel::SetScenarioCopiesAdjust(mPrevious); }

private:
    bool mPrevious;
};

}  // namespace

void VnTypeDefinition::RemoveElements(int32_t position, int32_t count)
{
    // A subrange or group counts from its first element: climb to the list's own definition.
    VnTypeDefinition* definition = this;
    for (int depth = 0; definition->mCompiledType; ++depth) {
        const VnListType* basic = BasicList(definition->mCompiledType.get());
        if (!basic || basic->ListOwner() == definition->Owner())
            break;
        const VnNamedObject* bearer = basic->ListOwner();
        if (!bearer || bearer->Kind() != VnNamedObject::TypeKind || depth > 1000)
            break;
        if (definition->mCompiledType->IsRange())
            position += definition->mCompiledType->CastToListSubrange()->Start();
        definition = const_cast<VnNamedObject*>(bearer)->CastToType()->Definition();
    }
    if (!definition->mCompiledType)
        return;
    const VnListType* list = definition->mCompiledType->CastToList();
    const int n = list->Cardinality();
    // A run outside the list removes nothing; one reaching past its end stops there.
    if (count <= 0 || position < 0 || position >= n)
        return;
    count = std::min(count, n - position);

    VnNamedType* owner = definition->OwnerType();
    owner->AdjustSubrangesForRemoval(position, count);

    QVector<VnNamedObject*> elements;
    QVector<VnNamedObject*> removed;
    QVector<int> newToOld(n - count);
    QVector<int> oldToNew(n, -1);
    elements.reserve(n - count);
    for (int i = 0; i < n - count; ++i) {
        const int old = i < position ? i : i + count;
        elements.append(list->ElementObjectAt(old));
        newToOld[i] = old;
        oldToNew[old] = i;
    }
    for (int i = position; i < position + count; ++i)
        removed.append(list->ElementObjectAt(i));

    VnModel* model = owner->Model();
    definition->ReplaceListElements(
        elements, newToOld, oldToNew, model ? model->UndoManager() : nullptr,
        VnPtr<VnUndoUnit>(new AdjustInsertListElementsCommand(owner, position, std::move(removed))));
}

void VnTypeDefinition::ReplaceListElements(const QVector<VnNamedObject*>& elements, const QVector<int>& newToOld,
                                           const QVector<int>& oldToNew, VnUndoManager* manager,
                                           VnPtr<VnUndoUnit> inverse)
{
    // Held until the old list's elements are detached.
    const VnPtr<VnType> old = mCompiledType;
    // Element objects fill the one part of a shared list that changes in place: its slots.
    auto* list = const_cast<VnListType*>(old->CastToList());
    const VnPtr<VnListType> replacement = list->Create();
    if (!replacement)
        throw VnSystemException(__LINE__, __FILE__,
                                Vn::Kernel::InvalidCaseText().arg(QStringLiteral("VnTypeDefinition::ReplaceListElements")));
    for (int i = 0; i < elements.size(); ++i) {
        VnNamedObject* element = elements[i];
        replacement->AppendElement(element);
        if (!element)
            continue;
        if (newToOld.value(i, -1) >= 0)
            list->SetElementAt(newToOld[i], nullptr);
        element->SetLevelOrdinal(i);
        element->SetListType(replacement.get());
    }
    if (list->HasSubLevels())
        replacement->Build();

    VnNamedType* owner = OwnerType();
    if (VnModel* model = owner->Model()) {
        const ScenarioCopiesAdjustScope adjust(owner->RoleInScenario() != 1);
        VnTypeMap map(VnConstPtr<VnType>(old.get()), VnConstPtr<VnType>(replacement.get()), &newToOld, &oldToNew,
                      VnTypeMap::GroupingFromList, true);
        model->ReplaceType(map);
    }
    if (manager && manager->IsEnabled())
        manager->Add(std::move(inverse));

    old->DeleteElements();
    mCompiledType = replacement;
    SetState(State() | TypeChangedBit);
}
