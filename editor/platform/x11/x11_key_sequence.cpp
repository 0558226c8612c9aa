#include "platform/x11/x11_key_sequence.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>
#include <cstdio>

namespace clipcase {

namespace {

struct KeySymbol {
  NamedKey key;
  KeySym symbol;
};

constexpr std::array<KeySymbol, 25> kSymbols = {{
    {NamedKey::kEnter, XK_Return},
    {NamedKey::kTab, XK_Tab},
    {NamedKey::kEscape, XK_Escape},
    {NamedKey::kBackspace, XK_BackSpace},
    {NamedKey::kDelete, XK_Delete},
    {NamedKey::kInsert, XK_Insert},
    {NamedKey::kHome, XK_Home},
    {NamedKey::kEnd, XK_End},
    {NamedKey::kLeft, XK_Left},
    {NamedKey::kRight, XK_Right},
    {NamedKey::kUp, XK_Up},
    {NamedKey::kDown, XK_Down},
    {NamedKey::kPageUp, XK_Prior},
    {NamedKey::kPageDown, XK_Next},
    {NamedKey::kBreak, XK_Break},
    {NamedKey::kCapsLock, XK_Caps_Lock},
    {NamedKey::kNumLock, XK_Num_Lock},
    {NamedKey::kScrollLock, XK_Scroll_Lock},
    {NamedKey::kPrintScreen, XK_Print},
    {NamedKey::kHelp, XK_Help},
    {NamedKey::kClear, XK_Clear},
    {NamedKey::kKeypadAdd, XK_KP_Add},
    {NamedKey::kKeypadSubtract, XK_KP_Subtract},
    {NamedKey::kKeypadMultiply, XK_KP_Multiply},
    {NamedKey::kKeypadDivide, XK_KP_Divide},
}};

KeySym symbolOf(NamedKey key) {
  const int function = static_cast<int>(key) - static_cast<int>(NamedKey::kF1);
  if (function >= 0 && function < kMaxFunctionKey) return XK_F1 + static_cast<KeySym>(function);
  for (const KeySymbol& entry : kSymbols) {
    if (entry.key == key) return entry.symbol;
  }
  return NoSymbol;
}

// The name of the key symbol that types `c`.  Latin-1's printable
// characters are their own key symbols and have names of their own
// ("plus", "eacute"); any other character has a Unicode key symbol, named
// "U" and its hexadecimal code.
std::string characterName(char32_t c) {
  if (c == U'\n' || c == U'\r') return XKeysymToString(XK_Return);
  if (c == U'\t') return XKeysymToString(XK_Tab);
  const bool control = c < 0x20 || (c >= 0x7f && c < 0xa0);
  if (control || c > 0x10ffff || (c >= 0xd800 && c < 0xe000)) return {};
  if (c < 0x100) {
    const char* name = XKeysymToString(static_cast<KeySym>(c));
    if (name != nullptr) return name;
  }
  char name[16];
  std::snprintf(name, sizeof name, "U%04X", static_cast<unsigned>(c));
  return name;
}

}  // namespace

std::string xdoKeySequence(const KeyStroke& stroke) {
  std::string key;
  if (stroke.key == NamedKey::kNone) {
    key = characterName(stroke.character);
  } else if (const KeySym symbol = symbolOf(stroke.key); symbol != NoSymbol) {
    key = XKeysymToString(symbol);
  }
  if (key.empty()) return {};
  std::string sequence;
  if (stroke.modifiers & KeyStroke::kCtrl) sequence += "ctrl+";
  if (stroke.modifiers & KeyStroke::kShift) sequence += "shift+";
  if (stroke.modifiers & KeyStroke::kAlt) sequence += "alt+";
  return sequence + key;
}

}  // namespace clipcase
