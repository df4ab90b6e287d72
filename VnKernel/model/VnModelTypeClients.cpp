#include "model/VnModel.h"

#include "types/VnTypeClient.h"
#include "types/VnTypeMap.h"

namespace {

bool gHorizonRolling = false;

}  // namespace

void VnModel::RegisterTypeClient(VnTypeClient* client, void* target)
{
    const QPair<VnTypeClient*, void*> entry(client, target);
    if (client && !mTypeClients.contains(entry))
        mTypeClients.append(entry);
}

void VnModel::UnregisterTypeClient(VnTypeClient* client, void* target)
{
    mTypeClients.removeAll(QPair<VnTypeClient*, void*>(client, target));
}

void VnModel::ReplaceType(VnTypeMap& map)
{
    // A client may unregister while it follows the map; it is not called again then.
    const QVector<QPair<VnTypeClient*, void*>> clients = mTypeClients;
    for (const auto& entry : clients) {
        if (mTypeClients.contains(entry))
            map.Apply(*entry.first, entry.second, false, false);
    }
}

bool VnModel::HorizonRolling()
{
    return gHorizonRolling;
}

void VnModel::SetHorizonRolling(bool rolling)
{
    gHorizonRolling = rolling;
}
