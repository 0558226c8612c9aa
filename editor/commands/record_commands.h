// The commands that browse and edit the records: New, Save and the four
// moves.  Each does nothing while the store is closed, and first writes the
// two boxes into the current record, changed or not.
#pragma once

#include "commands/command.h"

namespace clipcase {

void newRecord(CommandContext& context, CommandOrigin origin);
void saveRecord(CommandContext& context, CommandOrigin origin);
void moveFirst(CommandContext& context, CommandOrigin origin);
void movePrevious(CommandContext& context, CommandOrigin origin);
void moveNext(CommandContext& context, CommandOrigin origin);
void moveLast(CommandContext& context, CommandOrigin origin);

// What a move does first: writes the boxes into the current record and
// refreshes the status bar.  Raises a failed write as a SaveError.
void saveShownRecord(CommandContext& context);

// Shut-down's write of the record on screen (Savefields, UpdateFlags).
// When the write fails, asks whether to close anyway; false when the user
// goes back to the window to keep the text.
bool saveBeforeClosing(CommandContext& context);

// Start-up's first view of the data file: shows the first record, runs Move
// First (which writes the boxes back, so a new file gets its blank record)
// and shows the record once more.  Raises the store's error.
void showFirstRecord(CommandContext& context);

}  // namespace clipcase
