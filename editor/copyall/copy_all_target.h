// The window Copy all pastes into, found by its title.  The built-in title
// is the Visual Basic design environment's main window with Project1 open;
// the setting "TargetTitle" in section "CopyAll" of the program's settings
// names another window (another editor, another project).
#pragma once

#include <QString>

namespace clipcase {

inline const QString kCopyAllSection = QStringLiteral("CopyAll");
inline const QString kTargetTitleKey = QStringLiteral("TargetTitle");
inline const QString kDefaultTargetTitle =
    QStringLiteral("Project1 - Microsoft Visual Basic [design]");

// The title from the settings, read afresh each time so that a changed
// setting counts at once; the built-in title when none is set.  An empty
// setting names no window.
QString copyAllTargetTitle();

}  // namespace clipcase
