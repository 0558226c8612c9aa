/*
 * File > Customize toolbar: the main window does all the work.
 */
#include "commands/toolbar_commands.h"

#include "commands/command_context.h"

namespace clipcase {

void customizeToolbar(CommandContext& context, CommandOrigin) {
  context.window.customizeToolbar();
}

}  // namespace clipcase
