// Print and Print Setup.  Both work on what the boxes show, saved or not,
// and leave the store alone.
#pragma once

#include "commands/command.h"

namespace clipcase {

// Prints the record on the program's current printer.  With nowhere to
// print (no printer installed and no file chosen) it raises RuntimeError
// 482 and prints nothing.
void printRecord(CommandContext& context, CommandOrigin origin);

// Shows the printer setup dialog through CommonDialog1.
void printSetup(CommandContext& context, CommandOrigin origin);

}  // namespace clipcase
