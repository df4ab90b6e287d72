#include "types/VnTypeClient.h"

VnTypeClient::~VnTypeClient() = default;

void VnTypeClient::PositionsRestricted(const QVector<int>&) {}
