#include "commands/copy_all_command.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <exception>

#include "commands/clipboard_commands.h"
#include "commands/command_context.h"
#include "copyall/copy_all_messages.h"
#include "copyall/copy_all_paste.h"
#include "copyall/copy_all_settings.h"
#include "record/body_text.h"
#include "record/record_view.h"

namespace clipcase {

void publishForPaste(DesktopWindows& windows, const QString& text) {
  if (windows.publishText(text)) return;
  putOnClipboard(text);
  // Terminals paste the primary selection with Shift+Insert.
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
}

void copyAll(CommandContext& context, CommandOrigin) {
  DesktopWindows& windows = *context.environment.desktopWindows;
  publishForPaste(windows, typedText(*context.view.bodyBox()));
  const CopyAllSettingsRead read = readCopyAllSettings();
  PasteOutcome outcome = PasteOutcome::kKeysNotSent;
  try {
    outcome = pasteIntoTarget(windows, read);
  } catch (const std::exception&) {
    // A platform failure ends the paste where it stands; the code stays on
    // the clipboard, and the status bar says the keys were not typed.
  }
  if (const auto status = copyAllStatus(outcome, read)) context.window.showStatus(*status);
}

}  // namespace clipcase
