// Other applications' windows on an X server: found among the top-level
// windows by their exact title, activated through the window manager (or
// given the input focus when none runs), and sent keystrokes through the
// XTEST extension with libxdo.
#pragma once

#include <memory>

#include "platform/desktop_windows.h"

namespace clipcase {

// Null when the application does not run on an X server.
std::shared_ptr<DesktopWindows> createX11DesktopWindows();

}  // namespace clipcase
