// Copy all's paste into the target window, once the code is on the
// clipboard: the most recently active window whose title the pattern
// matches is activated; once it holds the keyboard and no key is held down,
// it gets the paste keys; once its program has fetched the whole code, and
// it still holds the keyboard with no key held down, it gets Enter (where
// Enter is wanted).
//
// No key is sent unless, just before it, the window holds the keyboard and
// no key is held down: when the window does not take the keyboard within
// about a second, nothing is typed; when the focus has moved or a key is
// pressed after the paste keys, Enter is not typed.  When the program has
// not fetched the text within about two seconds (it reads some other
// format, or its paste keys are others), Enter is not typed either: the
// code may be pasted without the line break, never with it in the wrong
// place.
#pragma once

#include "copyall/copy_all_settings.h"
#include "copyall/paste_outcome.h"
#include "platform/desktop_windows.h"

namespace clipcase {

// Waits with the program's window events going on (the clipboard stays
// served, the window paints); user input waits, so no other command starts
// in the middle of this one.
PasteOutcome pasteIntoTarget(DesktopWindows& windows, const CopyAllSettingsRead& read);

}  // namespace clipcase
