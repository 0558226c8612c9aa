// What Copy all reads from the program's settings at each run, and the
// target dialog writes, in section "CopyAll":
//   TargetTitle      the target window's title pattern (title_pattern.h);
//                    the Visual Basic design environment's main window with
//                    Project1 open when not set; an empty one names no window
//   PasteKeys        ctrl+v (when not set), shift+Insert or ctrl+shift+v
//   EnterAfterPaste  true (when not set) or false
// Read afresh each time, so a hand-edited file counts at once.  A value that
// means nothing falls back to the default, and is reported.
#pragma once

#include <QString>
#include <optional>

#include "copyall/paste_keys.h"

namespace clipcase {

inline const QString kCopyAllSection = QStringLiteral("CopyAll");
inline const QString kTargetTitleKey = QStringLiteral("TargetTitle");
inline const QString kPasteKeysKey = QStringLiteral("PasteKeys");
inline const QString kEnterAfterPasteKey = QStringLiteral("EnterAfterPaste");
inline const QString kDefaultTargetTitle =
    QStringLiteral("Project1 - Microsoft Visual Basic [design]");

struct CopyAllSettings {
  QString targetTitle = kDefaultTargetTitle;
  PasteKeys pasteKeys = kDefaultPasteKeys;
  bool enterAfterPaste = true;

  friend bool operator==(const CopyAllSettings&, const CopyAllSettings&) = default;
};

// The settings as read, and what in the file was not understood.
struct CopyAllSettingsRead {
  CopyAllSettings settings;
  // An unquoted title with a comma reads back as a list of texts; such a
  // value names no window rather than a part of one (the title is empty).
  bool titleIsList = false;
  // The text of a PasteKeys or EnterAfterPaste value that was not
  // understood; the default stands in for it.
  std::optional<QString> unknownPasteKeys;
  std::optional<QString> unknownEnterAfterPaste;

  bool hasProblems() const { return titleIsList || unknownPasteKeys || unknownEnterAfterPaste; }
};

CopyAllSettingsRead readCopyAllSettings();

// Writes all three; false when the settings file could not be written.
bool writeCopyAllSettings(const CopyAllSettings& settings);

}  // namespace clipcase
