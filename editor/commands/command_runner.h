// Running one command of the table, by the editor's convention for errors.
#pragma once

#include "commands/command.h"

namespace clipcase {

// Runs `command`'s handler.  An error it raises (a store error or a
// RuntimeError) is reported as an uncaught error, except where the command
// passes its errors over when a toolbar button started it; a failed write
// of the boxes (SaveError) and any other exception (out of memory) are
// reported even then.  A command without a
// handler does nothing.
void runCommand(const Command& command, CommandOrigin origin, CommandContext& context);

}  // namespace clipcase
