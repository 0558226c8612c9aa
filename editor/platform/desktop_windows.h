// Other programs' top-level windows, as Copy all needs them: listed with
// their titles, activated, sent keystrokes, and watched while they fetch the
// text this program published on the clipboard.  The platform's
// implementation (platform/platform.h) talks to the display server; tests
// put in a fake that records what would have happened.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/key_stroke.h"

namespace clipcase {

// Watches, from its making on, for one window's program to fetch the text
// this program published, from the clipboard or the primary selection.  A
// program that reads the clipboard asynchronously (GTK) handles keys that
// follow its paste key before the text arrives, so whatever comes after a
// paste waits until it is done.
class ClipboardFetch {
 public:
  virtual ~ClipboardFetch() = default;

  // Whether the watched program has asked for the published text, from
  // either selection, and the whole of it has been handed over.  Refused
  // formats and questions about the formats on offer do not count; nor do
  // other programs' fetches (a clipboard manager's).  Reads again whenever
  // events have been handled.
  virtual bool done() = 0;
};

// A window as the desktop names it: an id of the platform's and its title.
struct DesktopWindow {
  std::uint64_t id = 0;
  QString title;

  friend bool operator==(const DesktopWindow&, const DesktopWindow&) = default;
};

class DesktopWindows {
 public:
  using WindowId = std::uint64_t;

  virtual ~DesktopWindows() = default;

  // Whether this desktop lets a program type into other programs' windows
  // at all; false where the session offers no way to (a Wayland compositor
  // without the protocols for it, such as GNOME's).
  virtual bool canTypeIntoOthers() = 0;
  // Other programs' shown top-level windows that have a title (this
  // program's own left out), the most recently active first.
  virtual std::vector<DesktopWindow> windows() = 0;
  // Asks for `window` to become the active window, holding the keyboard
  // focus.  Returns false when the request could not be made; the window
  // may become active some time after a request that was made.
  virtual bool activate(WindowId window) = 0;
  // Whether `window` holds the keyboard focus now.
  virtual bool isActive(WindowId window) = 0;
  // Whether no key is held down now.  Keys sent while a person still holds
  // one (the Enter that chose the menu item, a Shift) would mix with it.
  // Copy all asks before it activates the target too, while this program's
  // window still has the keyboard: a desktop that tells a program only of
  // the keys pressed in its own windows can see the keys that ran the
  // command let go only then.
  virtual bool keyboardIdle() = 0;
  // Queues `keys` for whatever window holds the keyboard focus, without
  // waiting for them to be handled; each stroke is a chord, its modifiers
  // held around its key.  Returns false when they could not all be sent.
  virtual bool send(const KeyStrokes& keys) = 0;
  // Puts `text` on the clipboard and on the primary selection, served by
  // the platform itself; false where the toolkit's clipboard (QClipboard,
  // both modes) is to be used instead.
  virtual bool publishText(const QString& text) = 0;
  // Starts watching for `window`'s program to fetch the published text;
  // nullptr when the platform cannot tell.  Make it before the keys that
  // ask for the paste, so a quick fetch is not missed.
  virtual std::unique_ptr<ClipboardFetch> watchClipboardFetch(WindowId window) = 0;
};

}  // namespace clipcase
