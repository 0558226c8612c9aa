#include "platform/key_names.h"

namespace clipcase {

namespace {

constexpr KeyNameRow kRows[] = {
    {NamedKey::kEnter, "Enter", {"ENTER"}, "Return"},
    {NamedKey::kTab, "Tab", {"TAB"}, "Tab"},
    {NamedKey::kEscape, "Esc", {"ESC", "ESCAPE"}, "Escape"},
    {NamedKey::kBackspace, "Backspace", {"BACKSPACE", "BS", "BKSP"}, "BackSpace"},
    {NamedKey::kDelete, "Delete", {"DELETE", "DEL"}, "Delete"},
    {NamedKey::kInsert, "Insert", {"INSERT", "INS"}, "Insert"},
    {NamedKey::kHome, "Home", {"HOME"}, "Home"},
    {NamedKey::kEnd, "End", {"END"}, "End"},
    {NamedKey::kLeft, "Left", {"LEFT"}, "Left"},
    {NamedKey::kRight, "Right", {"RIGHT"}, "Right"},
    {NamedKey::kUp, "Up", {"UP"}, "Up"},
    {NamedKey::kDown, "Down", {"DOWN"}, "Down"},
    {NamedKey::kPageUp, "PgUp", {"PGUP"}, "Prior"},
    {NamedKey::kPageDown, "PgDn", {"PGDN"}, "Next"},
    {NamedKey::kBreak, "Break", {"BREAK"}, "Break"},
    {NamedKey::kCapsLock, "CapsLock", {"CAPSLOCK"}, "Caps_Lock"},
    {NamedKey::kNumLock, "NumLock", {"NUMLOCK"}, "Num_Lock"},
    {NamedKey::kScrollLock, "ScrollLock", {"SCROLLLOCK"}, "Scroll_Lock"},
    {NamedKey::kPrintScreen, "PrtSc", {"PRTSC"}, "Print"},
    {NamedKey::kHelp, "Help", {"HELP"}, "Help"},
    {NamedKey::kClear, "Clear", {"CLEAR"}, "Clear"},
    {NamedKey::kKeypadAdd, "Keypad+", {"ADD"}, "KP_Add"},
    {NamedKey::kKeypadSubtract, "Keypad-", {"SUBTRACT"}, "KP_Subtract"},
    {NamedKey::kKeypadMultiply, "Keypad*", {"MULTIPLY"}, "KP_Multiply"},
    {NamedKey::kKeypadDivide, "Keypad/", {"DIVIDE"}, "KP_Divide"},
    {NamedKey::kF1, "F1", {"F1"}, "F1"},
    {functionKey(2), "F2", {"F2"}, "F2"},
    {functionKey(3), "F3", {"F3"}, "F3"},
    {functionKey(4), "F4", {"F4"}, "F4"},
    {functionKey(5), "F5", {"F5"}, "F5"},
    {functionKey(6), "F6", {"F6"}, "F6"},
    {functionKey(7), "F7", {"F7"}, "F7"},
    {functionKey(8), "F8", {"F8"}, "F8"},
    {functionKey(9), "F9", {"F9"}, "F9"},
    {functionKey(10), "F10", {"F10"}, "F10"},
    {functionKey(11), "F11", {"F11"}, "F11"},
    {functionKey(12), "F12", {"F12"}, "F12"},
    {functionKey(13), "F13", {"F13"}, "F13"},
    {functionKey(14), "F14", {"F14"}, "F14"},
    {functionKey(15), "F15", {"F15"}, "F15"},
    {NamedKey::kF16, "F16", {"F16"}, "F16"},
};

}  // namespace

std::span<const KeyNameRow> keyNameRows() {
  return kRows;
}

const KeyNameRow* keyNamesOf(NamedKey key) {
  for (const KeyNameRow& row : kRows) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

NamedKey keyForNotationName(const QString& name) {
  const QString upper = name.toUpper();
  for (const KeyNameRow& row : kRows) {
    for (const char* notation : row.notation) {
      if (notation != nullptr && upper == QLatin1String(notation)) return row.key;
    }
  }
  return NamedKey::kNone;
}

}  // namespace clipcase
