/*
 * Turns a Copy all run's outcome, and any settings its read could not parse, into user-facing
 * text. copyAllStatus gives the status after a run, copyAllSettingsNote the note for the target
 * dialog, and cannotTypeNote the line for desktops that cannot type into other windows. A failure
 * replaces any settings problems. Those problems are joined with semicolons into a single sentence
 * that ends in a period.
 */
#include "copyall/copy_all_messages.h"

#include <QStringList>

namespace clipcase {

namespace {

// Ends each outcome that stopped before the paste. The three outcomes about Enter come after a
// paste and say instead that the code was pasted.
const QString kOnClipboard = QStringLiteral("; the code is on the clipboard.");

// Empty for kPasted. `pattern` is the TargetTitle setting, quoted into each message that names the
// window.
QString failure(PasteOutcome outcome, const QString& pattern) {
  const QString window = QStringLiteral("the window titled \"%1\"").arg(pattern);
  switch (outcome) {
    case PasteOutcome::kPasted:
      return {};
    case PasteOutcome::kNoTargetSet:
      return QStringLiteral("Copy all: no target window is set (Edit > Copy all Target...)") +
             kOnClipboard;
    case PasteOutcome::kTitleIsList:
      return QStringLiteral(
                 "Copy all: the TargetTitle setting has a comma outside double quotes and names "
                 "no window") +
             kOnClipboard;
    case PasteOutcome::kCannotType:
      return QStringLiteral(
                 "Copy all: this desktop does not let programs type into other windows") +
             kOnClipboard;
    case PasteOutcome::kNoWindow:
      // kNoWindow quotes the pattern directly, without the shared "the window titled" wording.
      return QStringLiteral("Copy all: no window titled \"%1\"").arg(pattern) + kOnClipboard;
    case PasteOutcome::kKeyHeld:
      return QStringLiteral("Copy all: a key was held down, so nothing was typed into ") + window +
             kOnClipboard;
    case PasteOutcome::kNotActive:
      return QStringLiteral("Copy all: ") + window + QStringLiteral(" did not take the keyboard") +
             kOnClipboard;
    case PasteOutcome::kKeysNotSent:
      return QStringLiteral("Copy all: the paste keys could not be typed into ") + window +
             kOnClipboard;
    case PasteOutcome::kNotFetched:
      return QStringLiteral("Copy all: ") + window +
             QStringLiteral(" did not fetch the code in time (are its paste keys right?)") +
             kOnClipboard;
    case PasteOutcome::kFetchUnknown:
      // When fetching cannot be confirmed, Enter is held back rather than typed blindly.
      return QStringLiteral("Copy all: this desktop cannot tell when ") + window +
             QStringLiteral(" has fetched the code, so no Enter was typed.");
    case PasteOutcome::kEnterHeldBack:
      return QStringLiteral("Copy all: ") + window +
             QStringLiteral(
                 " lost the keyboard, or a key was pressed, before Enter; the code "
                 "was pasted without it.");
    case PasteOutcome::kEnterNotSent:
      return QStringLiteral("Copy all: Enter could not be typed into ") + window +
             QStringLiteral("; the code was pasted without it.");
  }
  // Reached only by a value outside the listed outcomes, and empty like kPasted.
  return {};
}

// What the settings file held that was not understood, and what stood in.
QStringList settingsProblems(const CopyAllSettingsRead& read, const char* pasteKeysUsed,
                             const char* enterUsed) {
  // pasteKeysUsed and enterUsed finish each sentence with what stood in, worded one way for the
  // status bar and another for the dialog.
  QStringList problems;
  // Each optional holds the setting's unrecognised text, shown in quotes.
  if (read.unknownPasteKeys) {
    problems << QStringLiteral(
                    "the setting PasteKeys \"%1\" is none of ctrl+v, shift+Insert, "
                    "ctrl+shift+v, so %2")
                    .arg(*read.unknownPasteKeys, QLatin1String(pasteKeysUsed));
  }
  if (read.unknownEnterAfterPaste) {
    problems << QStringLiteral(
                    "the setting EnterAfterPaste \"%1\" is neither true nor false, so %2")
                    .arg(*read.unknownEnterAfterPaste, QLatin1String(enterUsed));
  }
  return problems;
}

}  // namespace

std::optional<QString> copyAllStatus(PasteOutcome outcome, const CopyAllSettingsRead& read) {
  // Settings problems are mentioned only after a successful paste.
  if (outcome != PasteOutcome::kPasted) return failure(outcome, read.settings.targetTitle);
  const QStringList problems =
      settingsProblems(read, "Ctrl+V was typed", "Enter followed the paste");
  if (problems.isEmpty()) return std::nullopt;
  // Example: "Copy all: the setting EnterAfterPaste "yes" is neither true nor false, so Enter
  // followed the paste."
  return QStringLiteral("Copy all: ") + problems.join(QLatin1String("; ")) + u'.';
}

QString copyAllSettingsNote(const CopyAllSettingsRead& read) {
  QStringList problems =
      settingsProblems(read, "Ctrl+V is chosen below", "Enter after the paste is chosen below");
  // An unusable title has no outcome of its own in the dialog, so it is listed first among the
  // problems.
  if (read.titleIsList) {
    problems.prepend(QStringLiteral(
        "the TargetTitle setting has a comma outside double quotes and names no window"));
  }
  if (problems.isEmpty()) return {};
  QString note = problems.join(QLatin1String("; ")) + u'.';
  // The sentences start in lower case for the "Copy all: " prefix, so only the first letter is
  // raised here. The list is not empty at this point, so note[0] exists.
  note[0] = note[0].toUpper();
  return note;
}

QString cannotTypeNote() {
  return QStringLiteral(
      "This desktop does not let programs type into other windows: Copy all only puts the code "
      "on the clipboard.");
}

}  // namespace clipcase
