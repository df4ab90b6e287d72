#include "selection/VnSelectable.h"

VnSelectable::~VnSelectable() = default;
