#include "copyall/copy_all_paste.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

#include "copyall/keystroke_notation.h"
#include "copyall/target_windows.h"

namespace clipcase {

namespace {

using namespace std::chrono_literals;

const QString kEndOfLineKeys = QStringLiteral("{ENTER}");
constexpr std::chrono::milliseconds kActivationTimeout = 1s;
constexpr std::chrono::milliseconds kFetchTimeout = 2s;
// Each wait asks again this often: the window's activation, the other
// program's fetch and the person's key release each end at a moment of
// their own, and every poll's delay adds to the time until the code is
// there.  The question is a round trip to the display server, so even a
// wait of the full timeout costs little.
constexpr std::chrono::milliseconds kPoll = 2ms;

// Waits, at most `timeout`, until `condition` holds.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const QDeadlineTimer deadline(timeout);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QEventLoop pause;
    QTimer::singleShot(kPoll, Qt::PreciseTimer, &pause, &QEventLoop::quit);
    pause.exec(QEventLoop::ExcludeUserInputEvents);
  }
  return true;
}

// Whether `window` holds the keyboard and no key is held down: keys sent
// otherwise land in another window or mix with the one held.
bool readyForKeys(DesktopWindows& windows, DesktopWindows::WindowId window) {
  return windows.isActive(window) && windows.keyboardIdle();
}

bool sendKeys(DesktopWindows& windows, const QString& notation) {
  return windows.send(parseKeystrokes(notation));
}

// Activates `window` and waits until it may be typed into; what went wrong
// otherwise.
std::optional<PasteOutcome> takeKeyboard(DesktopWindows& windows, DesktopWindows::WindowId window) {
  // The keys that ran the command (a shortcut, the menu's Enter) are let go
  // first: where the desktop tells of keys only in this program's own
  // window, they cannot be seen once another window is active.
  if (!waitUntil([&] { return windows.keyboardIdle(); }, kActivationTimeout)) {
    return PasteOutcome::kKeyHeld;
  }
  if (!windows.activate(window)) return PasteOutcome::kNotActive;
  if (waitUntil([&] { return readyForKeys(windows, window); }, kActivationTimeout)) {
    return std::nullopt;
  }
  return windows.isActive(window) ? PasteOutcome::kKeyHeld : PasteOutcome::kNotActive;
}

// After the paste keys: waits for the fetch, then types Enter where wanted.
PasteOutcome finishPaste(DesktopWindows& windows, DesktopWindows::WindowId window,
                         ClipboardFetch* fetch, bool enterAfterPaste) {
  if (!fetch) return enterAfterPaste ? PasteOutcome::kFetchUnknown : PasteOutcome::kPasted;
  // Enter before the text has arrived would go in ahead of it.
  if (!waitUntil([&] { return fetch->done(); }, kFetchTimeout)) return PasteOutcome::kNotFetched;
  if (!enterAfterPaste) return PasteOutcome::kPasted;
  // The focus may have moved, or a key been pressed, since the paste keys.
  if (!readyForKeys(windows, window)) return PasteOutcome::kEnterHeldBack;
  if (!sendKeys(windows, kEndOfLineKeys)) return PasteOutcome::kEnterNotSent;
  return PasteOutcome::kPasted;
}

}  // namespace

PasteOutcome pasteIntoTarget(DesktopWindows& windows, const CopyAllSettingsRead& read) {
  const CopyAllSettings& settings = read.settings;
  if (read.titleIsList) return PasteOutcome::kTitleIsList;
  if (settings.targetTitle.isEmpty()) return PasteOutcome::kNoTargetSet;
  if (!windows.canTypeIntoOthers()) return PasteOutcome::kCannotType;
  const TargetMatches matches = matchTargets(windows.windows(), TitlePattern(settings.targetTitle));
  if (!matches.chosen) return PasteOutcome::kNoWindow;
  const DesktopWindows::WindowId window = matches.chosen->id;

  if (const auto failed = takeKeyboard(windows, window)) return *failed;
  // Watched from before the paste keys, so that a quick fetch is seen.
  const auto fetch = windows.watchClipboardFetch(window);
  if (!sendKeys(windows, QLatin1String(pasteKeysRow(settings.pasteKeys).notation))) {
    return PasteOutcome::kKeysNotSent;
  }
  return finishPaste(windows, window, fetch.get(), settings.enterAfterPaste);
}

}  // namespace clipcase
