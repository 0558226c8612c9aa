// The keys that make the target paste: Ctrl+V in most programs, Shift+Insert
// or Ctrl+Shift+V in terminals (where Ctrl+V types a control character).
// One table holds each choice's name in the settings file, its caption and
// its keystrokes in the notation Copy all sends keys in.
#pragma once

#include <QString>
#include <optional>
#include <span>

namespace clipcase {

enum class PasteKeys { kCtrlV, kShiftInsert, kCtrlShiftV };

struct PasteKeysRow {
  PasteKeys keys;
  // As the settings file spells it: "shift+Insert".
  const char* setting;
  // As the target dialog shows it: "Shift+Insert".
  const char* shown;
  // In the keystroke notation: "+{INSERT}".
  const char* notation;
};

inline constexpr PasteKeys kDefaultPasteKeys = PasteKeys::kCtrlV;

// Every choice, the default first.
std::span<const PasteKeysRow> pasteKeysRows();
const PasteKeysRow& pasteKeysRow(PasteKeys keys);
// The choice the settings file names, in any letter case and with blanks
// around it; nullopt for a name no choice has.
std::optional<PasteKeys> pasteKeysNamed(const QString& setting);

}  // namespace clipcase
