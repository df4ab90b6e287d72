#include "undo/VnUndoUnit.h"

VnUndoUnit::~VnUndoUnit() = default;
