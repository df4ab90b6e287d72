#include "objects/VnSymbolTable.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "tokens/VnDefinition.h"
#include "types/VnTypeClient.h"
#include "types/VnTypeMap.h"

#include <QHash>
#include <QPair>

namespace {

using ClientEntry = QPair<VnTypeClient*, void*>;

// Whether two index texts name the same name: equivalent texts, and equal ones where either
// entry is in the neutral locale.
bool IndexedAsName(const VnSymbolTable::IndexEntry& indexed, const VnNameEntry& entry)
{
    if (!indexed.locale || !entry.Locale())
        return indexed.text == entry.Text();
    return true;
}

// The named object that holds a registered target: the holder it was registered with, else
// the owner of a client that is a definition.
VnNamedObject* HolderOf(const VnModel& model, const ClientEntry& entry)
{
    if (VnNamedObject* holder = model.TypeClientHolder(entry.first, entry.second))
        return holder;
    if (const auto* definition = dynamic_cast<const VnDefinition*>(entry.first))
        return definition->Owner();
    return nullptr;
}

}  // namespace

void VnSymbolTable::RemoveNameEntries(VnNamedObject* object, const VnLocaleInfo* locale, int form,
                                      QSet<VnNamedObject*>& affected)
{
    VnNameList removed;
    for (const VnNameEntry& entry : object->Names()) {
        if (entry.Locale() == locale && entry.Form() == form)
            removed.append(entry);
    }
    if (removed.isEmpty())
        return;
    for (const VnNameEntry& entry : qAsConst(removed)) {
        VisitEntriesNamed(entry.Text(), [&](const IndexEntry& indexed) {
            if (!indexed.object->IsMarkedForDeletion() && IndexedAsName(indexed, entry))
                affected.insert(indexed.object);
        });
    }
    const bool indexed = object->Kind() != VnNamedObject::IndexKind;
    for (const VnNameEntry& entry : qAsConst(removed)) {
        if (indexed)
            RemoveEntry(object, entry);
        object->SetName(VnNameEntry(locale, QString(), form));
    }
}

void VnSymbolTable::ReplaceTypes(VnTypeMap& map)
{
    // The registered targets by holder, in registration order.
    QHash<VnNamedObject*, QVector<ClientEntry>> targets;
    for (const ClientEntry& entry : mModel->TypeClients()) {
        if (VnNamedObject* holder = HolderOf(*mModel, entry))
            targets[holder].append(entry);
    }
    // A client may unregister while it follows the map; it is not called again then.
    const auto apply = [&](VnNamedObject* holder) {
        for (const ClientEntry& entry : targets.value(holder)) {
            if (mModel->TypeClients().contains(entry))
                map.Apply(*entry.first, entry.second, false, false);
        }
    };

    QSet<VnNamedObject*> later;
    for (VnNamedObject* variable : mModel->ObjectsOfKind(VnNamedObject::VariableKind)) {
        if (variable->IsMarkedForDeletion())
            continue;
        if (variable->HasFlag(VnNamedObject::ScenarioCopy))
            later.insert(variable);
        else
            apply(variable);
    }
    if (const QSet<VnNamedObject*>* further = VnModel::FurtherTypeMapObjects())
        later.unite(*further);
    for (VnNamedObject* object : qAsConst(later))
        apply(object);
    for (VnNamedObject* type : mModel->ObjectsOfKind(VnNamedObject::TypeKind)) {
        if (!type->IsMarkedForDeletion())
            apply(type);
    }
}
