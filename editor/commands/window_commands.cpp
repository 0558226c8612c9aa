#include "commands/window_commands.h"

#include "commands/command_context.h"
#include "toolbar/toolbar_arrangement.h"
#include "window/form1.h"
#include "window/form1_ui.h"

namespace clipcase {

void exitProgram(CommandContext& context, CommandOrigin origin) {
  if (origin == CommandOrigin::kToolbar) ToolbarArrangement::save(*context.ui.toolbar);
  context.window.close();
}

}  // namespace clipcase
