#include "undo/VnCommand.h"

VnCommand::~VnCommand() = default;
