#include "crypto/VnEncrKeysNetworkStorage.h"

VnEncrKeysNetworkStorage::~VnEncrKeysNetworkStorage() = default;
