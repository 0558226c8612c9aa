// The one place that picks the platform's implementations of the services
// the editor uses: Wayland's or X11's, as the session offers, neutral ones
// (which report nothing and do nothing) elsewhere.
#pragma once

#include <memory>

#include "platform/desktop_windows.h"
#include "platform/keyboard_indicators.h"

namespace clipcase::platform {

// Caps Lock and Num Lock; both read as off where the platform has none.
std::unique_ptr<KeyboardIndicators> keyboardIndicators();

// Other programs' windows for Copy all; where the platform offers no way to
// reach them, none is listed and canTypeIntoOthers() says so.
std::shared_ptr<DesktopWindows> desktopWindows();

}  // namespace clipcase::platform
