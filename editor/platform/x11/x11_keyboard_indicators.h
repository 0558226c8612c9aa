// Caps Lock and Num Lock from the X keyboard extension's indicators.
#pragma once

#include <memory>

#include "platform/keyboard_indicators.h"

namespace clipcase {

// Null when the application does not run on an X server.
std::unique_ptr<KeyboardIndicators> createX11KeyboardIndicators();

}  // namespace clipcase
