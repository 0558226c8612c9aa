#include "commands/command_runner.h"

#include "commands/command_context.h"
#include "dialogs/uncaught_error.h"
#include "record/save_error.h"

namespace clipcase {

namespace {

template <typename Error>
void report(CommandContext& context, const Error& error) {
  reportUncaughtError(*context.environment.dialogs, context.window.dialogParent(), error);
}

}  // namespace

void runCommand(const Command& command, CommandOrigin origin, CommandContext& context) {
  if (!command.handler) return;
  const bool silent = origin == CommandOrigin::kToolbar && command.toolbarPassesErrorsOver;
  try {
    command.handler(context, origin);
  } catch (const SaveError& error) {
    // The text on screen did not reach the file: never silent.
    report(context, error);
  } catch (const tessel32::StoreError& error) {
    if (!silent) report(context, error);
  } catch (const RuntimeError& error) {
    if (!silent) report(context, error);
  } catch (const std::exception& error) {
    // Out of memory, or a fault of the program's own: reported even for a
    // toolbar click, and never let through to Qt's event loop, which would
    // end the program without its shut-down.
    report(context, error);
  }
}

}  // namespace clipcase
