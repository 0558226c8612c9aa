// Another program's fetch of the text this program owns on the clipboard
// and the primary selection, seen on Qt's own connection to the X server:
// its request for the CLIPBOARD or PRIMARY selection reaches Qt's clipboard
// window, and Qt answers it there.
#pragma once

#include <memory>

#include "platform/desktop_windows.h"

namespace clipcase {

// Watches for the program that made `window` to fetch the text from either
// selection.  Null when the application does not run on an X server.
std::unique_ptr<ClipboardFetch> watchX11ClipboardFetch(DesktopWindows::WindowId window);

}  // namespace clipcase
