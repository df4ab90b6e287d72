#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnTokenlist.h"

// Component clones and their parameters.

namespace {

VnDefinition* DefinitionOf(const VnNamedObject* object)
{
    return VnDefinition::DefinitionOf(const_cast<VnNamedObject*>(object));
}

// The owner of the tokens a definition is written into for comparison: the enclosing
// component, so that names below two components compare by their places (the object itself
// outside components).
VnNamedObject* ComparisonContext(const VnNamedObject& object)
{
    VnNamedObject* component = object.EnclosingComponent();
    return component ? component : const_cast<VnNamedObject*>(&object);
}

}  // namespace

VnNamedObject* VnNamedObject::Clone(VnNamedObject*)
{
    return nullptr;
}

bool VnNamedObject::HasSameDefinition(const VnNamedObject* other) const
{
    const VnDefinition* mine = DefinitionOf(this);
    const VnDefinition* theirs = other ? DefinitionOf(other) : nullptr;
    if (!mine || !theirs)
        return !mine && !theirs;
    // Text not yet parsed has no tokens to compare; it compares as it was given.
    if (mine->HasUnparsedText() || theirs->HasUnparsedText())
        return mine->Text() == theirs->Text();
    VnTokenlist mineTokens(ComparisonContext(*this), VnLocaleCollection::CurrentLocaleOf(Model()));
    mine->WriteText(mineTokens);
    VnTokenlist theirTokens(ComparisonContext(*other), VnLocaleCollection::CurrentLocaleOf(other->Model()));
    theirs->WriteText(theirTokens);
    return mineTokens.IsEquivalentTo(theirTokens);
}

void VnNamedObject::SyncCloneChild(VnNamedObject* sourceChild, bool onlyChanged)
{
    if (!sourceChild || !sourceChild->CanClone())
        return;
    VnNamedObject* counterpart = nullptr;
    VnNamedObject* replaced = nullptr;
    if (!sourceChild->Names().isEmpty()) {
        counterpart = FindChild(sourceChild->Names().constFirst(), true);
        if (counterpart && counterpart->Kind() != sourceChild->Kind()) {
            replaced = counterpart;
            replaced->RemoveFromModel();
            counterpart = nullptr;
        }
    }

    bool create = false;
    if (mModel && mModel->IsLoading()) {
        create = !counterpart && sourceChild->Kind() == DiagramKind;
    } else if (!counterpart) {
        create = !sourceChild->HasFlag(ComponentFunction);
    } else if (const VnDefinition* source = DefinitionOf(sourceChild); source && DefinitionOf(counterpart)) {
        if (!onlyChanged || (!counterpart->Mutated() && !counterpart->HasSameDefinition(sourceChild))) {
            if (mModel)
                mModel->SetDefinitionText(counterpart, source->Text());
        }
    }

    if (create) {
        counterpart = sourceChild->Clone(this);
        // Whoever watched the object of the other kind watches its replacement.
        if (counterpart && replaced) {
            const QSet<VnNamedObjectSink*> sinks = replaced->mSinks;
            for (VnNamedObjectSink* sink : sinks) {
                replaced->mSinks.remove(sink);
                sink->mObject = counterpart;
                counterpart->mSinks.insert(sink);
            }
        }
    }
    if (!counterpart)
        return;

    bool childrenOnlyChanged = onlyChanged;
    if (counterpart->Kind() == ComponentKind && counterpart->CastToComponent()->Source())
        childrenOnlyChanged = counterpart->HasFlag(Mutable);
    SyncClone(counterpart, sourceChild, childrenOnlyChanged);
}

void VnNamedObject::SyncClone(VnNamedObject* clone, VnNamedObject* source, bool onlyChanged)
{
    if (!clone || !source)
        return;
    const QVector<VnNamedObject*> children = source->Children();
    for (VnNamedObject* child : children)
        clone->SyncCloneChild(child, onlyChanged);
}

void VnNamedObject::CollectParameters(int parType, QVector<QPair<VnNamedObject*, VnNamedObject*>>& list) const
{
    const QVector<VnNamedObject*> children = Children();
    for (VnNamedObject* child : children) {
        switch (child->Kind()) {
        case SubmodelKind:
            child->CollectParameters(parType, list);
            break;
        case VariableKind:
            if (child->ParType() != static_cast<uint32_t>(parType))
                break;
            if (parType == 1)
                list.append(qMakePair(static_cast<VnNamedObject*>(nullptr), child));
            else
                list.append(qMakePair(child, static_cast<VnNamedObject*>(nullptr)));
            child->CollectParameters(parType, list);
            break;
        default:
            break;
        }
    }
}
