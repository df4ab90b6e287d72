#include "selection/VnHSelectableSet.h"

VnHSelectableSet::~VnHSelectableSet() = default;
