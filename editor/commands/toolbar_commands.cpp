#include "commands/toolbar_commands.h"

#include "commands/command_context.h"
#include "toolbar/toolbar_customization.h"
#include "window/form1.h"

namespace clipcase {

void customizeToolbar(CommandContext& context, CommandOrigin) {
  context.window.toolbarCustomization().customize();
}

}  // namespace clipcase
