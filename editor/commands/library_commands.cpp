#include "commands/library_commands.h"

#include "commands/command_context.h"

namespace clipcase {

void showLibraryList(CommandContext& context, CommandOrigin) {
  context.window.showLibraryList();
}

}  // namespace clipcase
