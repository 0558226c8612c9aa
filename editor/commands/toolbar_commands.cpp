#include "commands/toolbar_commands.h"

#include "commands/command_context.h"
#include "form1.h"
#include "toolbar_customization.h"

namespace clipcase {

void customizeToolbar(CommandContext& context, CommandOrigin) {
  context.window.toolbarCustomization().customize();
}

}  // namespace clipcase
