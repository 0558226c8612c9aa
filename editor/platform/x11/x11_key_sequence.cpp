#include "platform/x11/x11_key_sequence.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>

#include "platform/key_names.h"

namespace clipcase {

namespace {

// The name of the key symbol for a named key, from the one table of key
// names; empty for a name X does not know, so that nothing is typed in
// place of the key.
std::string namedKeySymbol(NamedKey key) {
  const KeyNameRow* names = keyNamesOf(key);
  if (names == nullptr || XStringToKeysym(names->keySymbol) == NoSymbol) return {};
  return names->keySymbol;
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
  } else {
    key = namedKeySymbol(stroke.key);
  }
  if (key.empty()) return {};
  std::string sequence;
  if (stroke.modifiers & KeyStroke::kCtrl) sequence += "ctrl+";
  if (stroke.modifiers & KeyStroke::kShift) sequence += "shift+";
  if (stroke.modifiers & KeyStroke::kAlt) sequence += "alt+";
  return sequence + key;
}

}  // namespace clipcase
