// Copy all: puts the whole body on the clipboard and on the primary
// selection, and pastes it into another program's window (the Visual Basic
// design environment's, unless the settings name another; see
// copyall/copy_all_settings.h and copyall/copy_all_paste.h).  The body stays
// on both whatever happens; when the paste did not go through, the status
// bar says so for a few seconds (no message box).
#pragma once

#include <QString>

#include "commands/command.h"

namespace clipcase {

class DesktopWindows;

void copyAll(CommandContext& context, CommandOrigin origin);

// Puts `text` where a paste key fetches it: the clipboard (cleared first)
// and the primary selection, through the platform where it serves them
// itself, else through the toolkit's clipboard.
void publishForPaste(DesktopWindows& windows, const QString& text);

}  // namespace clipcase
