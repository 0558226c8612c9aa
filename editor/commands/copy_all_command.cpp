#include "commands/copy_all_command.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTimer>
#include <chrono>
#include <exception>

#include "commands/clipboard_commands.h"
#include "commands/command_context.h"
#include "copyall/copy_all_target.h"
#include "copyall/keystroke_notation.h"
#include "record/body_text.h"
#include "record/record_view.h"

namespace clipcase {

namespace {

using namespace std::chrono_literals;

const QString kPasteKeys = QStringLiteral("^v");
const QString kEndOfLineKeys = QStringLiteral("{ENTER}");
constexpr std::chrono::milliseconds kActivationTimeout = 1s;
constexpr std::chrono::milliseconds kActivationPoll = 20ms;

// Waits, at most kActivationTimeout, until `window` holds the focus and no
// key is held down.  Window events go on meanwhile: the clipboard this
// program now owns stays served and the window keeps painting.  User input
// waits, so no other command starts in the middle of this one.
bool waitUntilReadyForKeys(DesktopWindows& windows, DesktopWindows::WindowId window) {
  const QDeadlineTimer deadline(kActivationTimeout);
  while (!windows.isActive(window) || !windows.keyboardIdle()) {
    if (deadline.hasExpired()) return false;
    QEventLoop pause;
    QTimer::singleShot(kActivationPoll, &pause, &QEventLoop::quit);
    pause.exec(QEventLoop::ExcludeUserInputEvents);
  }
  return true;
}

bool sendKeys(DesktopWindows& windows, const QString& notation) {
  return windows.send(parseKeystrokes(notation));
}

// Raises KeystrokeNotationError for a malformed key text.
void pasteInto(DesktopWindows& windows, const QString& title) {
  if (title.isEmpty()) return;
  const auto window = windows.findByTitle(title);
  if (!window || !windows.activate(*window) || !waitUntilReadyForKeys(windows, *window)) return;
  if (!sendKeys(windows, kPasteKeys)) return;
  sendKeys(windows, kEndOfLineKeys);
}

}  // namespace

void copyAll(CommandContext& context, CommandOrigin) {
  putOnClipboard(typedText(*context.view.bodyBox()));
  try {
    pasteInto(*context.environment.desktopWindows, copyAllTargetTitle());
  } catch (const std::exception&) {
    // Copy all ends silently on any error; the clipboard keeps the body.
  }
}

}  // namespace clipcase
