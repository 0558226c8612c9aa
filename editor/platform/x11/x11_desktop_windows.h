// Other programs' windows on an X server: the top-level windows with their
// titles, in the window manager's stacking order (the root's, when none
// runs), activated through the window manager (or given the input focus
// when none runs), and sent keystrokes through the XTEST extension with
// libxdo.  The text goes on both selections through Qt's clipboard.
#pragma once

#include <memory>

#include "platform/desktop_windows.h"

namespace clipcase {

// Null when the application does not run on an X server.
std::shared_ptr<DesktopWindows> createX11DesktopWindows();

}  // namespace clipcase
