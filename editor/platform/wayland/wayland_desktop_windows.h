// Other programs' windows on a Wayland compositor, reached on a connection
// of this program's own (whether the program itself runs on Wayland or on
// XWayland): listed, activated and typed into where the compositor offers
// the wlroots protocols for it (sway and others), the clipboard served by
// the program itself where it offers clipboard control.  Elsewhere (GNOME)
// it says that programs may not type into others.
#pragma once

#include <functional>
#include <memory>

#include "platform/desktop_windows.h"

namespace clipcase {

// Null when no Wayland compositor answers.  `keyboardIdle` tells whether
// no key is held down in this program's own windows: the compositor tells
// no program of the keys pressed elsewhere.
std::shared_ptr<DesktopWindows> createWaylandDesktopWindows(std::function<bool()> keyboardIdle);

}  // namespace clipcase
