// Copy all: puts the whole body on the clipboard and pastes it into another
// program's window (the Visual Basic design environment's, unless the
// settings name another; see copy_all_target.h): activates that window,
// waits until it really holds the focus and no key is held down, then
// sends it Ctrl+V, waits until that program has fetched the whole text
// from the clipboard, and sends Enter.
//
// Any failure ends the command at once and silently; the clipboard keeps
// the body.  No key is sent unless, just before it, the window holds the
// focus and no key is held down: when the window does not become active
// within about a second, nothing is sent; when the focus has moved or a
// key is pressed after Ctrl+V, Enter is not sent.  When the program has not
// fetched the text within about two seconds (it reads only some other
// format, or is busy), Enter is not sent either: the body may be pasted
// without the line break, never with it in the wrong place.
#pragma once

#include "commands/command.h"

namespace clipcase {

void copyAll(CommandContext& context, CommandOrigin origin);

}  // namespace clipcase
