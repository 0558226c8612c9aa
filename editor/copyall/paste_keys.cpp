/*
 * Finds paste-key choices in one table: by enum to get its row, or by the settings name, trimmed
 * and compared in any letter case, to get its enum.
 */
#include "copyall/paste_keys.h"

namespace clipcase {

namespace {

constexpr PasteKeysRow kRows[] = {
    {PasteKeys::kCtrlV, "ctrl+v", "Ctrl+V", "^v"},
    {PasteKeys::kShiftInsert, "shift+Insert", "Shift+Insert", "+{INSERT}"},
    {PasteKeys::kCtrlShiftV, "ctrl+shift+v", "Ctrl+Shift+V", "^+v"},
};

}  // namespace

std::span<const PasteKeysRow> pasteKeysRows() {
  return kRows;
}

const PasteKeysRow& pasteKeysRow(PasteKeys keys) {
  for (const PasteKeysRow& row : kRows) {
    if (row.keys == keys) return row;
  }
  // A value that no row holds falls back to the first row, Ctrl+V.
  return kRows[0];
}

std::optional<PasteKeys> pasteKeysNamed(const QString& setting) {
  const QString name = setting.trimmed();
  for (const PasteKeysRow& row : kRows) {
    if (name.compare(QLatin1String(row.setting), Qt::CaseInsensitive) == 0) return row.keys;
  }
  return std::nullopt;
}

}  // namespace clipcase
