// Copy all Target...: the dialog that chooses Copy all's target among the
// windows open now (a title pattern), the paste keys and Enter after the
// paste; OK writes them into the settings Copy all reads at each run.
#pragma once

#include "commands/command.h"

namespace clipcase {

void chooseCopyAllTarget(CommandContext& context, CommandOrigin origin);

}  // namespace clipcase
