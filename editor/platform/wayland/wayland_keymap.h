// The small keyboard Copy all types with on Wayland: its keys as Linux
// input codes (the codes a virtual keyboard sends, and the codes a
// compositor's fake input takes), and its keymap in the XKB text form a
// virtual keyboard hands the compositor.  It holds the modifiers, the named
// keys, the letters and the digits: every key the paste keys and Enter
// need, and a little more.  Each key has one symbol of its own, so what a
// code types does not depend on the layout the person uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_stroke.h"

namespace clipcase::wayland {

// A stroke as key codes: the modifiers' keys, pressed first and released
// last, and the key between them.  `modifierMask` is the modifiers' state
// in the keymap below while they are held (Shift 1, Control 4, Mod1 8).
struct KeyChord {
  std::vector<std::uint32_t> modifierKeys;
  std::uint32_t key = 0;
  std::uint32_t modifierMask = 0;

  friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

// The keymap, as a complete XKB keymap text (without a closing null).
std::string keymapText();

// The codes that type `stroke`; nullopt for a stroke the small keyboard
// has no key for (a character beyond the letters and digits, a lock key).
std::optional<KeyChord> chordFor(const KeyStroke& stroke);

}  // namespace clipcase::wayland
