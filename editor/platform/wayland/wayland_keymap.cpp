#include "platform/wayland/wayland_keymap.h"

#include <linux/input-event-codes.h>

#include <array>
#include <cstdio>
#include <span>

#include "platform/key_names.h"

namespace clipcase::wayland {

namespace {

// XKB numbers a key by its Linux code plus 8.
constexpr std::uint32_t kXkbOffset = 8;

struct Key {
  std::uint32_t code;
  const char* symbol;
  // The symbol with Shift held; null for a key that types the same.
  const char* shifted = nullptr;
};

struct Modifier {
  unsigned stroke;  // KeyStroke::Modifier
  Key key;
  const char* xkbModifier;
  std::uint32_t mask;  // the real modifier's bit: XKB numbers them in this fixed order
};

constexpr Modifier kModifiers[] = {
    {KeyStroke::kCtrl, {KEY_LEFTCTRL, "Control_L"}, "Control", 1u << 2},
    {KeyStroke::kShift, {KEY_LEFTSHIFT, "Shift_L"}, "Shift", 1u << 0},
    {KeyStroke::kAlt, {KEY_LEFTALT, "Alt_L"}, "Mod1", 1u << 3},
};

// The named keys the keyboard has, by their X key symbol's name in the
// one table of key names.  The lock keys are left out (they would stay
// locked), and so is Clear (its code lies beyond what XKB's keymaps hold).
constexpr Key kNamedKeys[] = {
    {KEY_ENTER, "Return"},
    {KEY_TAB, "Tab"},
    {KEY_ESC, "Escape"},
    {KEY_BACKSPACE, "BackSpace"},
    {KEY_DELETE, "Delete"},
    {KEY_INSERT, "Insert"},
    {KEY_HOME, "Home"},
    {KEY_END, "End"},
    {KEY_LEFT, "Left"},
    {KEY_RIGHT, "Right"},
    {KEY_UP, "Up"},
    {KEY_DOWN, "Down"},
    {KEY_PAGEUP, "Prior"},
    {KEY_PAGEDOWN, "Next"},
    {KEY_PAUSE, "Break"},
    {KEY_SYSRQ, "Print"},
    {KEY_HELP, "Help"},
    {KEY_KPPLUS, "KP_Add"},
    {KEY_KPMINUS, "KP_Subtract"},
    {KEY_KPASTERISK, "KP_Multiply"},
    {KEY_KPSLASH, "KP_Divide"},
    {KEY_F1, "F1"},
    {KEY_F2, "F2"},
    {KEY_F3, "F3"},
    {KEY_F4, "F4"},
    {KEY_F5, "F5"},
    {KEY_F6, "F6"},
    {KEY_F7, "F7"},
    {KEY_F8, "F8"},
    {KEY_F9, "F9"},
    {KEY_F10, "F10"},
    {KEY_F11, "F11"},
    {KEY_F12, "F12"},
    {KEY_F13, "F13"},
    {KEY_F14, "F14"},
    {KEY_F15, "F15"},
    {KEY_F16, "F16"},
};
constexpr Key kSpace = {KEY_SPACE, "space"};

// The letters and digits, at their places on a US keyboard, so that a
// compositor typing the codes with its own (US) layout types them too.
constexpr Key kCharacterKeys[] = {
    {KEY_A, "a", "A"}, {KEY_B, "b", "B"}, {KEY_C, "c", "C"}, {KEY_D, "d", "D"}, {KEY_E, "e", "E"},
    {KEY_F, "f", "F"}, {KEY_G, "g", "G"}, {KEY_H, "h", "H"}, {KEY_I, "i", "I"}, {KEY_J, "j", "J"},
    {KEY_K, "k", "K"}, {KEY_L, "l", "L"}, {KEY_M, "m", "M"}, {KEY_N, "n", "N"}, {KEY_O, "o", "O"},
    {KEY_P, "p", "P"}, {KEY_Q, "q", "Q"}, {KEY_R, "r", "R"}, {KEY_S, "s", "S"}, {KEY_T, "t", "T"},
    {KEY_U, "u", "U"}, {KEY_V, "v", "V"}, {KEY_W, "w", "W"}, {KEY_X, "x", "X"}, {KEY_Y, "y", "Y"},
    {KEY_Z, "z", "Z"}, {KEY_0, "0"},      {KEY_1, "1"},      {KEY_2, "2"},      {KEY_3, "3"},
    {KEY_4, "4"},      {KEY_5, "5"},      {KEY_6, "6"},      {KEY_7, "7"},      {KEY_8, "8"},
    {KEY_9, "9"},
};

std::string keyName(std::uint32_t code) {
  char name[8];
  std::snprintf(name, sizeof name, "<K%u>", static_cast<unsigned>(code));
  return name;
}

void appendKeycodes(std::string& text, std::span<const Key> keys) {
  for (const Key& key : keys) {
    text += "    " + keyName(key.code) + " = " + std::to_string(key.code + kXkbOffset) + ";\n";
  }
}

void appendSymbols(std::string& text, std::span<const Key> keys) {
  for (const Key& key : keys) {
    text += "    key " + keyName(key.code) + " { ";
    if (key.shifted != nullptr) {
      text += std::string("type = \"TWO_LEVEL\", [ ") + key.symbol + ", " + key.shifted + " ]";
    } else {
      text += std::string("[ ") + key.symbol + " ]";
    }
    text += " };\n";
  }
}

std::array<Key, std::size(kModifiers)> modifierKeys() {
  std::array<Key, std::size(kModifiers)> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = kModifiers[i].key;
  return keys;
}

const Key* namedKey(NamedKey key) {
  const KeyNameRow* names = keyNamesOf(key);
  if (names == nullptr) return nullptr;
  for (const Key& candidate : kNamedKeys) {
    if (std::string_view(candidate.symbol) == names->keySymbol) return &candidate;
  }
  return nullptr;
}

// The key typing `c` and whether Shift is needed for it.
const Key* characterKey(char32_t c, bool& shifted) {
  if (c == U'\n' || c == U'\r') return namedKey(NamedKey::kEnter);
  if (c == U'\t') return namedKey(NamedKey::kTab);
  if (c == U' ') return &kSpace;
  for (const Key& key : kCharacterKeys) {
    if (c == static_cast<unsigned char>(key.symbol[0])) return &key;
    if (key.shifted != nullptr && c == static_cast<unsigned char>(key.shifted[0])) {
      shifted = true;
      return &key;
    }
  }
  return nullptr;
}

}  // namespace

std::string keymapText() {
  const auto modifiers = modifierKeys();
  std::string text =
      "xkb_keymap {\n  xkb_keycodes \"clipcase\" {\n    minimum = 8;\n"
      "    maximum = 255;\n";
  appendKeycodes(text, modifiers);
  appendKeycodes(text, kNamedKeys);
  appendKeycodes(text, kCharacterKeys);
  appendKeycodes(text, {&kSpace, 1});
  text +=
      "  };\n"
      "  xkb_types \"clipcase\" {\n"
      "    type \"ONE_LEVEL\" { modifiers = none; level_name[Level1] = \"Any\"; };\n"
      "    type \"TWO_LEVEL\" { modifiers = Shift; map[Shift] = Level2;\n"
      "      level_name[Level1] = \"Base\"; level_name[Level2] = \"Shift\"; };\n"
      "  };\n"
      "  xkb_compatibility \"clipcase\" {\n";
  for (const Modifier& modifier : kModifiers) {
    text += std::string("    interpret ") + modifier.key.symbol +
            " { action = SetMods(modifiers = " + modifier.xkbModifier + "); };\n";
  }
  text += "  };\n  xkb_symbols \"clipcase\" {\n";
  appendSymbols(text, modifiers);
  appendSymbols(text, kNamedKeys);
  appendSymbols(text, kCharacterKeys);
  appendSymbols(text, {&kSpace, 1});
  for (const Modifier& modifier : kModifiers) {
    text += std::string("    modifier_map ") + modifier.xkbModifier + " { " +
            keyName(modifier.key.code) + " };\n";
  }
  text += "  };\n};\n";
  return text;
}

std::optional<KeyChord> chordFor(const KeyStroke& stroke) {
  bool shifted = false;
  const Key* key = stroke.key == NamedKey::kNone ? characterKey(stroke.character, shifted)
                                                 : namedKey(stroke.key);
  if (key == nullptr) return std::nullopt;
  const unsigned wanted = stroke.modifiers | (shifted ? unsigned{KeyStroke::kShift} : 0u);
  KeyChord chord;
  chord.key = key->code;
  for (const Modifier& modifier : kModifiers) {
    if ((wanted & modifier.stroke) == 0) continue;
    chord.modifierKeys.push_back(modifier.key.code);
    chord.modifierMask |= modifier.mask;
  }
  return chord;
}

}  // namespace clipcase::wayland
