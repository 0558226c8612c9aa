/*
 * Runs the dialog that picks Copy all's target and, on OK only, writes its choices into the
 * settings that later Copy all runs read; Cancel leaves the settings as they were.
 */
#include "commands/copy_all_target_command.h"

#include "commands/command_context.h"
#include "copyall/copy_all_settings.h"
#include "copyall/copy_all_target_dialog.h"

namespace clipcase {

void chooseCopyAllTarget(CommandContext& context, CommandOrigin) {
  DesktopWindows& windows = *context.environment.desktopWindows;
  const CopyAllSettingsRead read = readCopyAllSettings();
  const bool canType = windows.canTypeIntoOthers();
  // Window titles are fetched only when this desktop lets programs type into other windows;
  // otherwise the dialog gets an empty list.
  CopyAllTargetDialog dialog(canType ? windows.windows() : std::vector<DesktopWindow>{}, read,
                             canType, context.window.dialogParent());
  if (context.environment.dialogs->exec(dialog) != QDialog::Accepted) return;
  // A failed write is reported rather than raised, and the dialog's choices are dropped.
  if (!writeCopyAllSettings(dialog.settings())) {
    context.message(QStringLiteral("The Copy all settings could not be written to the settings "
                                   "file; Copy all keeps its former target."),
                    MessageBox::kCritical);
  }
}

}  // namespace clipcase
