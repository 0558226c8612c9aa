// Every text Copy all shows in the status bar, in one place.  Copy all
// shows no message box: each text says what was not done and where the code
// is, and names the title pattern it looked for.
#pragma once

#include <QString>
#include <optional>

#include "copyall/copy_all_settings.h"
#include "copyall/paste_outcome.h"

namespace clipcase {

// The status text after a paste that ended with `outcome`, looking for the
// windows `pattern` matches; nullopt when there is nothing to say (the code
// was pasted and the settings were understood).  A settings value that
// was not understood is told of when the paste went through.
std::optional<QString> copyAllStatus(PasteOutcome outcome, const CopyAllSettingsRead& read);

// The target dialog's note on settings values it could not show as they
// are; empty when every value was understood.
QString copyAllSettingsNote(const CopyAllSettingsRead& read);

// The target dialog's note where this desktop lets no program type into
// others.
QString cannotTypeNote();

}  // namespace clipcase
