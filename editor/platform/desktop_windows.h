// Other applications' top-level windows, as Copy all needs them: found by
// title, activated, and sent keystrokes.  The platform's implementation
// (platform/platform.h) talks to the X server; tests put in a fake that
// records what would have happened.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "copyall/key_stroke.h"

namespace clipcase {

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
};

}  // namespace clipcase
