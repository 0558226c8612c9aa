/*
 * Exit from the toolbar also saves the toolbar's arrangement before asking the window to close.
 */
#include "commands/window_commands.h"

#include "commands/command_context.h"

namespace clipcase {

void exitProgram(CommandContext& context, CommandOrigin origin) {
  if (origin == CommandOrigin::kToolbar) context.window.saveToolbarArrangement();
  context.window.closeWindow();
}

}  // namespace clipcase
