// Closing the main window: File > Exit and the toolbar's "exit" button.
#pragma once

#include "commands/command.h"

namespace clipcase {

// Asks the main window to close.  From the toolbar it first saves the
// toolbar's arrangement (shut-down saves it again when the store is open).
void exitProgram(CommandContext& context, CommandOrigin origin);

}  // namespace clipcase
