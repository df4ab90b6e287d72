#include "tokens/VnTokens.h"

#include "VnNamedObject.h"
#include "model/VnNamedComponent.h"
#include "tokens/VnDefinition.h"

#include <algorithm>
#include <utility>

// ---- VnTokens::RTokens

VnTokens::RTokens::RTokens(VnDefinition* definition, const VnLocaleInfo* locale)
    : VnTokenlist(definition->Owner(), locale), mDefinition(definition)
{
}

VnTokens::RTokens::~RTokens() = default;

bool VnTokens::RTokens::NeedsTerm(const VnNamedObject* object)
{
    switch (object->Kind()) {
    case VnNamedObject::KeywordKind:
        return false;
    case VnNamedObject::FunctionKind:
        return object->PredefinedId() == -2;
    default:
        return true;
    }
}

VnTokenlist::Item VnTokens::RTokens::AppendAt(Item item, int depth)
{
    Item appended = VnTokenlist::AppendAt(std::move(item), depth);
    if (appended.Kind() == VnToken::RToken::NameKind) {
        VnNamedObject* object = appended.Record().Object();
        if (object && NeedsTerm(object) && !FindTerm(object))
            mTerms.push_back(std::make_unique<Term>(this, object));
    }
    return appended;
}

void VnTokens::RTokens::Clear()
{
    // Terms first: an unknown object named only here is deleted with the last token that
    // names it, and only once no term observes it any more.
    mTerms.clear();
    VnTokenlist::Clear();
}

std::unique_ptr<VnTokens::RTokens> VnTokens::RTokens::FromList(VnDefinition* definition, const VnTokenlist& list)
{
    auto sequence = std::make_unique<RTokens>(definition, list.Locale());
    sequence->ReplaceKeepingDestroyedNames(list);
    return sequence;
}

void VnTokens::RTokens::ReplaceKeepingDestroyedNames(const VnTokenlist& sequence)
{
    if (&sequence == this)
        return;
    Clear();
    for (Item item : sequence.Items()) {
        if (item.Kind() == VnToken::RToken::NameKind) {
            VnNamedObject* object = item.Record().Object();
            const int list = object ? object->PendingChangeList() : VnNamedObject::NoPendingChange;
            if (list == VnNamedObject::LaterDestruction || list == VnNamedObject::LaterDestructionOfScenarioCopy) {
                VnToken destroyed(new VnToken::RToken(item.Record()));
                destroyed.Detach()->MarkDestroyed(object);
                item = VnTokenRef(item.Layout(), std::move(destroyed));
            }
        }
        // The tab byte of the layout word is the item's depth already: AppendAt keeps it so.
        const int depth = static_cast<int>((item.Layout() >> 16) & 0xFF);
        AppendAt(std::move(item), depth);
    }
}

VnTokens::RTokens::Term* VnTokens::RTokens::FindTerm(const VnNamedObject* object) const
{
    if (!object)
        return nullptr;
    for (const std::unique_ptr<Term>& term : mTerms) {
        if (term->Object() == object)
            return term.get();
    }
    return nullptr;
}

VnNamedObject* VnTokens::RTokens::DropTerm(VnNamedObject* object, bool destroyedNames)
{
    const auto it = std::find_if(mTerms.begin(), mTerms.end(),
                                 [object](const std::unique_ptr<Term>& term) { return term->Object() == object; });
    const bool found = object && it != mTerms.end();
    if (found)
        mTerms.erase(it);
    if (destroyedNames && object) {
        for (const Item& item : Items()) {
            if (VnToken::RToken* record = item.Token().get())
                record->MarkDestroyed(object);
        }
    }
    return found ? object : nullptr;
}

// ---- VnTokens::RTokens::Term

VnTokens::RTokens::Term::Term(RTokens* sequence, VnNamedObject* object)
    : VnNamedObjectSink(object), mSequence(sequence)
{
}

VnNamedObject* VnTokens::RTokens::Term::Owner() const
{
    return mSequence->Definition()->Owner();
}

void VnTokens::RTokens::Term::ObjectDestroyed()
{
    // Deletes this term: nothing of it may be touched afterwards.
    if (VnNamedObject* object = Object())
        mSequence->DropTerm(object, true);
}

void VnTokens::RTokens::Term::DefinitionChanged(const QVector<VnNamedObject*>& path, NotifyDefinitionFun& fun)
{
    VnNamedObject* owner = Owner();
    VnNamedObject* component = Object();
    if (!owner || !component || owner->Kind() != VnNamedObject::ComponentKind)
        return;
    if (owner->CastToComponent()->Source() == component)
        VnNamedObject::ReplicateIntoInstance(owner, path, fun);
}
