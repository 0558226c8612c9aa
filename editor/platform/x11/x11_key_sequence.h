// A keystroke in the form libxdo sends: X key symbol names joined by "+",
// modifiers first ("ctrl+v", "shift+Left", "Return", "U20AC").
#pragma once

#include <string>

#include "platform/key_stroke.h"

namespace clipcase {

// Empty for a stroke no key symbol stands for (a control character).
std::string xdoKeySequence(const KeyStroke& stroke);

}  // namespace clipcase
