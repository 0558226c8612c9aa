#include "commands/command_runner.h"

#include "commands/command_context.h"
#include "form1.h"
#include "tessel32/store_error.h"
#include "uncaught_error.h"

namespace clipcase {

void runCommand(const Command& command, CommandOrigin origin, CommandContext& context) {
  if (!command.handler) return;
  try {
    command.handler(context, origin);
  } catch (const tessel32::StoreError& error) {
    if (origin == CommandOrigin::kToolbar && command.toolbarPassesErrorsOver) return;
    reportUncaughtError(&context.window, error);
  }
}

}  // namespace clipcase
