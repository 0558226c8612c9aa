// One keystroke to send to another application's window: a key, pressed
// with the modifiers held.  The key is either a named one (Enter, Left, F5)
// or a character typed as itself.  Platform code turns it into the
// platform's own key events.
#pragma once

#include <QString>
#include <vector>

namespace clipcase {

enum class NamedKey {
  kNone,  // the stroke types its character
  kEnter,
  kTab,
  kEscape,
  kBackspace,
  kDelete,
  kInsert,
  kHome,
  kEnd,
  kLeft,
  kRight,
  kUp,
  kDown,
  kPageUp,
  kPageDown,
  kBreak,
  kCapsLock,
  kNumLock,
  kScrollLock,
  kPrintScreen,
  kHelp,
  kClear,
  kKeypadAdd,
  kKeypadSubtract,
  kKeypadMultiply,
  kKeypadDivide,
  kF1,  // kF1 + n - 1 is function key n, up to kF16
  kF16 = kF1 + 15,
  // A new key goes before kF1, with its row in platform/key_names.cpp.
};

inline constexpr int kMaxFunctionKey = 16;
inline constexpr NamedKey kLastNamedKey = NamedKey::kF16;

// Function key n, from 1 to kMaxFunctionKey.
constexpr NamedKey functionKey(int n) {
  return static_cast<NamedKey>(static_cast<int>(NamedKey::kF1) + n - 1);
}

struct KeyStroke {
  enum Modifier : unsigned { kShift = 1, kCtrl = 2, kAlt = 4 };

  unsigned modifiers = 0;
  NamedKey key = NamedKey::kNone;
  char32_t character = 0;  // when key is kNone

  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

using KeyStrokes = std::vector<KeyStroke>;

// A readable form for messages and tests: "Ctrl+v", "Shift+Left", "Enter",
// "F5", "+" for the character itself.
QString describe(const KeyStroke& stroke);

}  // namespace clipcase
