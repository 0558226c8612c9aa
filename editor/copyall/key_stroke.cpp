/*
 * Turns a keystroke into readable text such as "Ctrl+Shift+F5". The modifiers always come in the
 * order Ctrl, Shift, Alt, followed by the key's name. A plain character shows as itself. A key in
 * the function-key range shows as F and its number. Other keys take their name from the table, and
 * "?" is shown for a key neither covers.
 */
#include "copyall/key_stroke.h"

#include <array>

namespace clipcase {

namespace {

struct KeyName {
  NamedKey key;
  const char* name;
};

// These names are for display and differ from the notation's key names: "Esc", "PgUp" and
// "Keypad+" here, against ESC, PGUP and ADD in the notation.
constexpr std::array<KeyName, 25> kKeyNames = {{
    {NamedKey::kEnter, "Enter"},
    {NamedKey::kTab, "Tab"},
    {NamedKey::kEscape, "Esc"},
    {NamedKey::kBackspace, "Backspace"},
    {NamedKey::kDelete, "Delete"},
    {NamedKey::kInsert, "Insert"},
    {NamedKey::kHome, "Home"},
    {NamedKey::kEnd, "End"},
    {NamedKey::kLeft, "Left"},
    {NamedKey::kRight, "Right"},
    {NamedKey::kUp, "Up"},
    {NamedKey::kDown, "Down"},
    {NamedKey::kPageUp, "PgUp"},
    {NamedKey::kPageDown, "PgDn"},
    {NamedKey::kBreak, "Break"},
    {NamedKey::kCapsLock, "CapsLock"},
    {NamedKey::kNumLock, "NumLock"},
    {NamedKey::kScrollLock, "ScrollLock"},
    {NamedKey::kPrintScreen, "PrtSc"},
    {NamedKey::kHelp, "Help"},
    {NamedKey::kClear, "Clear"},
    {NamedKey::kKeypadAdd, "Keypad+"},
    {NamedKey::kKeypadSubtract, "Keypad-"},
    {NamedKey::kKeypadMultiply, "Keypad*"},
    {NamedKey::kKeypadDivide, "Keypad/"},
}};

QString keyName(const KeyStroke& stroke) {
  if (stroke.key == NamedKey::kNone) {
    const char32_t character[] = {stroke.character};
    return QString::fromUcs4(character, 1);
  }
  // Counts from kF1, so kF1 gives 1 and the fifth key from it gives F5. Keys before kF1 give 0 or
  // less, and they fall through to the table, as do keys past kMaxFunctionKey.
  const int function = static_cast<int>(stroke.key) - static_cast<int>(NamedKey::kF1) + 1;
  if (function >= 1 && function <= kMaxFunctionKey) return QStringLiteral("F%1").arg(function);
  for (const KeyName& name : kKeyNames) {
    if (name.key == stroke.key) return QLatin1String(name.name);
  }
  return QStringLiteral("?");
}

}  // namespace

QString describe(const KeyStroke& stroke) {
  QString text;
  // The order is fixed by these lines alone: a stroke parsed from "+^v" and one parsed from "^+v"
  // both read "Ctrl+Shift+v".
  if (stroke.modifiers & KeyStroke::kCtrl) text += QStringLiteral("Ctrl+");
  if (stroke.modifiers & KeyStroke::kShift) text += QStringLiteral("Shift+");
  if (stroke.modifiers & KeyStroke::kAlt) text += QStringLiteral("Alt+");
  return text + keyName(stroke);
}

}  // namespace clipcase
