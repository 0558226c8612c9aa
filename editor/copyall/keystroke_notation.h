// The keystroke notation Copy all sends its keys in, and its translation
// into keystrokes.
//
//   ^ Ctrl, + Shift, % Alt     held for the key or parenthesised group after
//                              them: "^v", "+(abc)", "^+{END}"
//   (...)                      a group of keys under the modifiers before it
//   {NAME} or {NAME n}         a named key, n times: {ENTER}, {LEFT 3}, {F5}
//   {c} or {c n}               the character c itself, n times: {+}, {{}, {}}
//   ~                          Enter
//   any other character        itself
//
// Key names, in any letter case: ENTER, TAB, ESC or ESCAPE, BACKSPACE, BS
// or BKSP, DELETE or DEL, INSERT or INS, HOME, END, LEFT, RIGHT, UP, DOWN,
// PGUP, PGDN, BREAK, CAPSLOCK, NUMLOCK, SCROLLLOCK, PRTSC, HELP, CLEAR, ADD,
// SUBTRACT, MULTIPLY, DIVIDE (the keypad's) and F1 to F16.
#pragma once

#include <QString>
#include <stdexcept>

#include "platform/key_stroke.h"

namespace clipcase {

// A text that is not a well-formed keystroke sequence: an unknown key
// name, an unclosed brace or group, a modifier with no key after it.
class KeystrokeNotationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A repeat count above this is refused, so that no text asks for millions
// of keystrokes.
inline constexpr int kMaxKeyRepeat = 1000;

// The keystrokes `notation` stands for, in order; raises
// KeystrokeNotationError for a malformed text.
KeyStrokes parseKeystrokes(const QString& notation);

}  // namespace clipcase
