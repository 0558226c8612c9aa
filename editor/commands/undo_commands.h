// Undo and Redo: the typing in the box being edited, the name box when it
// has the focus and the body box otherwise.  Showing a record starts both
// boxes' histories afresh, so neither reaches back into another record.
#pragma once

#include "commands/command.h"

namespace clipcase {

void undoTyping(CommandContext& context, CommandOrigin origin);
void redoTyping(CommandContext& context, CommandOrigin origin);

}  // namespace clipcase
