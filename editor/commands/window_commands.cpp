#include "commands/window_commands.h"

#include "commands/command_context.h"
#include "form1.h"
#include "form1_ui.h"
#include "toolbar_arrangement.h"

namespace clipcase {

void exitProgram(CommandContext& context, CommandOrigin origin) {
  if (origin == CommandOrigin::kToolbar) ToolbarArrangement::save(*context.ui.toolbar);
  context.window.close();
}

}  // namespace clipcase
