// File > Customize toolbar.
#pragma once

#include "commands/command.h"

namespace clipcase {

// Turns the toolbar's customization permission on and opens its customize
// dialog.
void customizeToolbar(CommandContext& context, CommandOrigin origin);

}  // namespace clipcase
