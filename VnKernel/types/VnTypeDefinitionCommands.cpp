#include "types/VnTypeDefinitionCommands.h"

#include "VnNamedObject.h"
#include "types/VnListType.h"
#include "types/VnNamedType.h"
#include "undo/VnUndoManager.h"

#include <algorithm>
#include <utility>

// ---- DetachElementsCommand

VnTypeDefinition::DetachElementsCommand::DetachElementsCommand(VnNamedType* type, const QString& text)
    : mType(type), mText(text)
{
}

void VnTypeDefinition::DetachElementsCommand::Do(VnUndoManager& manager)
{
    VnTypeDefinition* definition = mType->Definition();
    manager.Add(new DetachElementsCommand(mType, definition->Text()));
    if (definition->mCompiledType && definition->mCompiledType->Kind() == VnType::ListKind)
        definition->mCompiledType->DeleteElements();
    definition->SetStoredText(mText);
}

// ---- AdjustInsertListElementsCommand

VnTypeDefinition::AdjustInsertListElementsCommand::AdjustInsertListElementsCommand(
    VnNamedType* type, int32_t position, QVector<VnNamedObject*> elements)
    : mType(type), mPosition(position), mElements(std::move(elements))
{
}

void VnTypeDefinition::AdjustInsertListElementsCommand::Do(VnUndoManager& manager)
{
    VnTypeDefinition* definition = mType->Definition();
    const VnType* compiled = definition->CompiledType();
    if (!compiled || mElements.isEmpty())
        return;
    const VnListType* list = compiled->CastToList();
    const int n = list->Cardinality();
    const int count = mElements.size();
    const int position = std::clamp(int(mPosition), 0, n);

    QVector<VnNamedObject*> elements;
    QVector<int> newToOld;
    QVector<int> oldToNew(n);
    elements.reserve(n + count);
    newToOld.reserve(n + count);
    for (int i = 0; i < n + count; ++i) {
        if (i < position || i >= position + count) {
            const int old = i < position ? i : i - count;
            elements.append(list->ElementObjectAt(old));
            newToOld.append(old);
            oldToNew[old] = i;
        } else {
            elements.append(mElements[i - position]);
            newToOld.append(-1);
        }
    }
    definition->ReplaceListElements(elements, newToOld, oldToNew, &manager,
                                    VnPtr<VnUndoUnit>(new RemoveListElementsCommand(mType, position, count)));
    // The new elements join the subranges that end before them, or else those that begin
    // after them.
    if (position > 0)
        mType->AdjustSubrangesForInsertion(position, count, true);
    else if (n > 0)
        mType->AdjustSubrangesForInsertion(position, count, false);
}

// ---- RemoveListElementsCommand

VnTypeDefinition::RemoveListElementsCommand::RemoveListElementsCommand(VnNamedType* type, int32_t position,
                                                                       int32_t count)
    : mType(type), mPosition(position), mCount(count)
{
}

void VnTypeDefinition::RemoveListElementsCommand::Do(VnUndoManager&)
{
    // The removal records its own inverse.
    mType->Definition()->RemoveElements(mPosition, mCount);
}
