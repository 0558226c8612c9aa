// Names and texts that identify the program to the user and to its settings.
#pragma once

#include <QString>

namespace clipcase {

// The caption of the main window and of every message box without a title.
inline const QString kAppTitle = QStringLiteral("DERO Rivaveder");

// The data file, beside the program.
inline const QString kDataFileName = QStringLiteral("cliplings.sdb");

// An installed copy's data directory (the help file), relative to the
// directory that holds the program: <prefix>/bin beside <prefix>/share.
inline const QString kInstalledDataDirectory = QStringLiteral("../share/clipcase");

// The class identifier the store object is created by.
inline constexpr const char* kStoreClassId = "7d3f1a25-2c4b-11d0-9a51-3b6c2d8e4f10";

// Settings: every value lives under this organisation, the way the program's
// settings always have, one application (file) per name below.
inline const QString kSettingsOrganization = QStringLiteral("VB and VBA Program Settings");
inline const QString kSettingsApplication = QStringLiteral("VERidurizov");
inline const QString kPositionSection = QStringLiteral("AppPosition");
inline const QString kUnknownSetting = QStringLiteral("Unknown");
// The library list: whether it is shown, its width and its side ("Left" or
// "Right").
inline const QString kLibrarySection = QStringLiteral("Library");

// The editor's own settings: the body's "TabWidth" and default "Language".
inline const QString kEditorSection = QStringLiteral("Editor");

// The three texts the toolbar's arrangement is saved and restored under.
inline const QString kToolbarKey = QStringLiteral("1");
inline const QString kToolbarSubKey =
    QStringLiteral("Software\\VB and VBA Program Settings\\Toolbar Test");
inline const QString kToolbarValue = QStringLiteral("True");

}  // namespace clipcase
