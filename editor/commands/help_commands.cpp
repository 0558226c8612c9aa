/*
 * Opens the help viewer through the common dialog, either on the finder or on one topic picked by
 * context number, and shows an About notice built from the build's version string.
 */
#include "commands/help_commands.h"

#include "clipcase_version.h"
#include "commands/command_context.h"
#include "commands/common_dialog1.h"

namespace clipcase {

void helpTopics(CommandContext& context, CommandOrigin) {
  CommonDialog1 dialog = context.commonDialog();
  dialog.setHelpFile(kHelpFileName);
  dialog.setHelpCommand(HelpViewer::kFinder);
  dialog.showHelp();
}

void technicalSupport(CommandContext& context, CommandOrigin) {
  CommonDialog1 dialog = context.commonDialog();
  dialog.setHelpFile(kHelpFileName);
  dialog.setHelpCommand(HelpViewer::kContext);
  // The context number is set before showHelp, so the viewer opens that one topic rather than the
  // finder.
  dialog.setHelpContext(kTechnicalSupportContext);
  dialog.showHelp();
}

void aboutBox(CommandContext& context, CommandOrigin) {
  context.message(aboutNotice(), MessageBox::kInformation, QStringLiteral("About DERO Rivaveder"));
}

QString aboutNotice() {
  // CLIPCASE_VERSION is a plain character string, so it is wrapped as Latin-1 before being put in
  // place of %1.
  return QStringLiteral("DERO Rivaveder (clipcase) version %1, a library of code cliplings.")
      .arg(QLatin1String(CLIPCASE_VERSION));
}

}  // namespace clipcase
