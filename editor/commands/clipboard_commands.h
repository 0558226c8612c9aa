// Cut, Copy and Paste: between the body box's selection and the clipboard.
// They work on the body box Text2(1) whichever box has the focus; the name
// box is never their source or target.
#pragma once

#include <QString>

#include "commands/command.h"

namespace clipcase {

// Clears the clipboard, puts the body's selected text on it (an empty text
// when nothing is selected) and removes the selection from the body.
void cutText(CommandContext& context, CommandOrigin origin);
// Clears the clipboard and puts the body's selected text on it.
void copyText(CommandContext& context, CommandOrigin origin);
// Replaces the body's selection with the clipboard's text; with no text on
// the clipboard that removes the selection.
void pasteText(CommandContext& context, CommandOrigin origin);

// Clears the clipboard, then puts `text` on it: what was there before is
// gone even when `text` is empty.  Copy all uses it too.
void putOnClipboard(const QString& text);

}  // namespace clipcase
