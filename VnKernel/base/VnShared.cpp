#include "base/VnShared.h"

VnShared::~VnShared() = default;
