#include "application/VnProgramVersion.h"

VnProgramVersion GetProgramVersion()
{
    return VnProgramVersion{1, 0, 0, 5000};
}
