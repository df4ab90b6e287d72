#include "files/VnContainerSettings.h"

bool VnContainerSettings::operator==(const VnContainerSettings& other) const
{
    return type == other.type && password == other.password && flagA == other.flagA &&
           limitedAccess == other.limitedAccess && includeSystemKey == other.includeSystemKey;
}
