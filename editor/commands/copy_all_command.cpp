#include "commands/copy_all_command.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTimer>
#include <chrono>
#include <exception>
#include <functional>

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
constexpr std::chrono::milliseconds kFetchTimeout = 2s;
constexpr std::chrono::milliseconds kPoll = 20ms;

// Waits, at most `timeout`, until `condition` holds.  Window events go on
// meanwhile: the clipboard this program now owns stays served and the
// window keeps painting.  User input waits, so no other command starts in
// the middle of this one.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const QDeadlineTimer deadline(timeout);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QEventLoop pause;
    QTimer::singleShot(kPoll, &pause, &QEventLoop::quit);
    pause.exec(QEventLoop::ExcludeUserInputEvents);
  }
  return true;
}

// Whether `window` holds the focus and no key is held down: keys sent
// otherwise land in another window or mix with the one held.
bool readyForKeys(DesktopWindows& windows, DesktopWindows::WindowId window) {
  return windows.isActive(window) && windows.keyboardIdle();
}

bool sendKeys(DesktopWindows& windows, const QString& notation) {
  return windows.send(parseKeystrokes(notation));
}

// Raises KeystrokeNotationError for a malformed key text.
void pasteInto(DesktopWindows& windows, const QString& title) {
  if (title.isEmpty()) return;
  const auto window = windows.findByTitle(title);
  if (!window || !windows.activate(*window)) return;
  if (!waitUntil([&] { return readyForKeys(windows, *window); }, kActivationTimeout)) return;
  // Watched from before Ctrl+V, so that a quick fetch is seen.
  const auto fetch = windows.watchClipboardFetch(*window);
  if (!sendKeys(windows, kPasteKeys)) return;
  // Enter before the text has arrived would go in ahead of it.  Past the
  // wait, no Enter at all: the text stays pasted and on the clipboard.
  if (!fetch || !waitUntil([&] { return fetch->done(); }, kFetchTimeout)) return;
  // The focus may have moved, or a key been pressed, since Ctrl+V.
  if (!readyForKeys(windows, *window)) return;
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
