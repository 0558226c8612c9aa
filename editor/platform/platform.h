// The one place that picks the platform's implementations of the services
// the editor uses: X11's where the program runs on an X server, neutral ones
// (which report nothing and do nothing) elsewhere.
#pragma once

#include <memory>

#include "keyboard_indicators.h"

namespace clipcase::platform {

// Caps Lock and Num Lock; both read as off where the platform has none.
std::unique_ptr<KeyboardIndicators> keyboardIndicators();

}  // namespace clipcase::platform
