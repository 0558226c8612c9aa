// Copy all: puts the whole body on the clipboard and pastes it into another
// program's window (the Visual Basic design environment's, unless the
// settings name another; see copy_all_target.h): activates that window,
// waits until it really holds the focus and no key is held down, then
// sends it Ctrl+V and Enter.
//
// Any failure ends the command at once and silently; the clipboard keeps
// the body.  When the window does not become active within about a second,
// no key is sent, so the keys never land in whatever window is active.
#pragma once

#include "commands/command.h"

namespace clipcase {

void copyAll(CommandContext& context, CommandOrigin origin);

}  // namespace clipcase
