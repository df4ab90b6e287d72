#pragma once

#include "undo/VnUndoUnit.h"

// Base of the commands that change model objects.
class VnCommand : public VnUndoUnit
{
public:
    VnCommand() = default;
    ~VnCommand() override;
};
