// Other applications' top-level windows, as Copy all needs them: found by
// title, activated, sent keystrokes, and watched while they fetch the text
// this program put on the clipboard.  The platform's implementation
// (platform/platform.h) talks to the X server; tests put in a fake that
// records what would have happened.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/key_stroke.h"

namespace clipcase {

// Watches, from its making on, for one window's program to fetch the text
// this program owns on the clipboard.  A program that reads the clipboard
// asynchronously (GTK) handles keys that follow its Ctrl+V before the text
// arrives, so whatever comes after a paste waits until it is done.
class ClipboardFetch {
 public:
  virtual ~ClipboardFetch() = default;

  // Whether the watched program has asked for the clipboard's text and the
  // whole of it has been handed over.  Refused formats and questions about
  // the formats on offer do not count; nor do other programs' fetches (a
  // clipboard manager's).  Reads again whenever events have been handled.
  virtual bool done() = 0;
};

class DesktopWindows {
 public:
  using WindowId = std::uint64_t;

  virtual ~DesktopWindows() = default;

  // A shown top-level window whose title is exactly `title`, compared as a
  // plain text; nullopt when there is none.
  virtual std::optional<WindowId> findByTitle(const QString& title) = 0;
  // Asks for `window` to become the active window, holding the keyboard
  // focus.  Returns false when the request could not be made; the window
  // may become active some time after a request that was made.
  virtual bool activate(WindowId window) = 0;
  // Whether `window` holds the keyboard focus now.
  virtual bool isActive(WindowId window) = 0;
  // Whether no key is held down now.  Keys sent while a person still holds
  // one (the Enter that chose the menu item, a Shift) would mix with it.
  virtual bool keyboardIdle() = 0;
  // Queues `keys` for whatever window holds the keyboard focus, without
  // waiting for them to be handled.  Returns false when they could not all
  // be sent.
  virtual bool send(const KeyStrokes& keys) = 0;
  // Starts watching for `window`'s program to fetch the clipboard; nullptr
  // when the platform cannot tell.  Make it before the keys that ask for
  // the paste, so a quick fetch is not missed.
  virtual std::unique_ptr<ClipboardFetch> watchClipboardFetch(WindowId window) = 0;
};

}  // namespace clipcase
