#include "types/VnElementMatcher.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnNamedObjectCommands.h"
#include "types/VnListType.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include <algorithm>
#include <optional>

namespace {

bool IsNewNameToken(const VnTokenRef& token)
{
    return token.Kind() == VnToken::RToken::NameTextKind;
}

const VnSymbolTable* SymbolTableOf(const VnNamedObject* object)
{
    return object && object->Model() ? object->Model()->SymbolTable() : nullptr;
}

// Runs the command in the model's current transaction, or in one of its own when none is open.
void RunInCurrentTransaction(VnModel* model, VnUndoUnit& command)
{
    VnDoTransaction::CurrentOrOwn transaction(model);
    transaction.Do(command);
}

}  // namespace

VnElementMatcher::VnElementMatcher(bool matchingEnabled) : mMatchingEnabled(matchingEnabled) {}

void VnElementMatcher::GrowNewEntries(int a, const VnTokenRef& token)
{
    if (mNewEntries.size() < a)
        mNewEntries.resize(a);
    if (mNewEntries.size() == a)
        mNewEntries.append(NewEntry{token, {}});
}

void VnElementMatcher::AddCandidate(const VnTokenRef& token, int a, int b, VnNamedObject* element, int bits)
{
    if (a < 0 || b < 0)
        return;
    if (mOldEntries.size() <= b)
        mOldEntries.resize(b + 1);
    GrowNewEntries(a, token);
    mOldEntries[b].element = element;
    const int link = mLinks.size();
    mLinks.append(Link{b, a, bits & BothBits, false});
    mOldEntries[b].links.append(link);
    mNewEntries[a].links.append(link);
}

void VnElementMatcher::AddNewPosition(int a, const VnTokenRef& token)
{
    if (a >= 0)
        GrowNewEntries(a, token);
}

const VnElementMatcher::Link* VnElementMatcher::FirstLink(const QVector<int>& links) const
{
    for (const int link : links) {
        if (!mLinks[link].removed)
            return &mLinks[link];
    }
    return nullptr;
}

void VnElementMatcher::Commit(int link)
{
    const Link& kept = mLinks[link];
    for (const int other : mOldEntries[kept.oldPosition].links) {
        if (other != link)
            mLinks[other].removed = true;
    }
    for (const int other : mNewEntries[kept.newPosition].links) {
        if (other != link)
            mLinks[other].removed = true;
    }
}

void VnElementMatcher::Match(QVector<int32_t>& oldToNew, QVector<int32_t>& newToOld)
{
    if (mMatchingEnabled) {
        for (int quality = 3; quality >= 0; --quality) {
            for (const OldEntry& entry : qAsConst(mOldEntries)) {
                const auto found = std::find_if(entry.links.begin(), entry.links.end(), [&](int link) {
                    return !mLinks[link].removed && Quality(mLinks[link]) == quality;
                });
                if (found != entry.links.end())
                    Commit(*found);
            }
        }
    }
    newToOld.resize(std::max(newToOld.size(), mNewEntries.size()));
    newToOld.fill(-1);
    for (int a = 0; a < mNewEntries.size(); ++a) {
        if (const Link* link = FirstLink(mNewEntries[a].links))
            newToOld[a] = link->oldPosition;
    }
    oldToNew.resize(std::max(oldToNew.size(), mOldEntries.size()));
    oldToNew.fill(-1);
    for (int b = 0; b < mOldEntries.size(); ++b) {
        if (const Link* link = FirstLink(mOldEntries[b].links))
            oldToNew[b] = link->newPosition;
    }
}

bool VnElementMatcher::BringsOtherNames(const VnTokenRef& token, const VnNamedObject* element)
{
    if (!IsNewNameToken(token))
        return false;
    if (!element)
        return true;
    return !VnNamedObject::SameNames(token.Record().NewNames(SymbolTableOf(element)), element->Names());
}

bool VnElementMatcher::KeepsPositions() const
{
    bool changed = false;
    for (int a = mNewEntries.size() - 1; a >= 0; --a) {
        const NewEntry& entry = mNewEntries[a];
        const Link* link = FirstLink(entry.links);
        if (!link) {
            changed = changed || IsNewNameToken(entry.token);
            continue;
        }
        if (link->oldPosition != a)
            return false;
        changed = changed || BringsOtherNames(entry.token, mOldEntries[link->oldPosition].element);
    }
    return changed;
}

void VnElementMatcher::ApplyNewNames(const VnListType& list, QSet<VnNamedObject*>& changed) const
{
    for (int a = mNewEntries.size() - 1; a >= 0; --a) {
        const VnTokenRef& token = mNewEntries[a].token;
        if (!IsNewNameToken(token))
            continue;
        VnNamedObject* element = list.ElementObjectAt(a);
        if (!element)
            continue;
        RenameIfChanged(element, token.Record().NewNames(SymbolTableOf(element)), changed);
    }
}

void VnElementMatcher::RenameIfChanged(VnNamedObject* element, const VnNameList& names,
                                       QSet<VnNamedObject*>& changed)
{
    if (!element || VnNamedObject::SameNames(element->Names(), names))
        return;
    changed.insert(element);
    VnModel* model = element->Model();
    if (model && model->UndoManager() && model->UndoManager()->IsReplaying())
        return;
    // Mode 2, the mode of replayed names: an emptied list gets no generated name.
    VnNamedObject::SetNameListCommand command(element, names, 2);
    RunInCurrentTransaction(model, command);
}

void VnElementMatcher::ReparentIfChanged(VnNamedObject* object, VnNamedObject* parent,
                                         QSet<VnNamedObject*>& changed)
{
    if (!object || object->Parent() == parent)
        return;
    changed.insert(object);
    VnNamedObject::SetParentCommand command(object, parent, false);
    RunInCurrentTransaction(object->Model(), command);
}

void VnElementMatcher::MapSortedPositions(const QVector<int32_t>& a, const QVector<int32_t>& sorted,
                                          QVector<int32_t>& out)
{
    while (out.size() < a.size())
        out.append(-1);
    for (int i = 0; i < a.size(); ++i) {
        const auto found = std::lower_bound(sorted.begin(), sorted.end(), a[i]);
        if (found != sorted.end() && *found == a[i])
            out[i] = static_cast<int32_t>(found - sorted.begin());
    }
}
