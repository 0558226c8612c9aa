// The commands that browse and edit the records: New, Save and the four
// moves.  Each does nothing while the store is closed, and first saves the
// two boxes into the current record (RecordView::Savefields); when the user
// calls that save off, the command stops there.
#pragma once

#include <cstdint>

#include "commands/command.h"

namespace clipcase {

void newRecord(CommandContext& context, CommandOrigin origin);
void saveRecord(CommandContext& context, CommandOrigin origin);
void moveFirst(CommandContext& context, CommandOrigin origin);
void movePrevious(CommandContext& context, CommandOrigin origin);
void moveNext(CommandContext& context, CommandOrigin origin);
void moveLast(CommandContext& context, CommandOrigin origin);
// Goes to record `record` (0-based) as the moves go: the boxes are written
// first, then the record is shown and the caret put in the body.
void moveToRecord(CommandContext& context, int32_t record);

// What a move does first: writes the boxes into the current record and
// refreshes the status bar.  Raises a failed write as a SaveError; false
// when the user called the save off (and went back to editing), and the
// command that asked for it should stop.
[[nodiscard]] bool saveShownRecord(CommandContext& context);

// Shut-down's write of the record on screen (Savefields, UpdateFlags).
// When the write fails, asks whether to close anyway; false when the user
// goes back to the window to keep the text, or called the save off.
bool saveBeforeClosing(CommandContext& context);

// Start-up's first view of the data file: shows the first record, runs Move
// First (which writes the boxes back, so a new file gets its blank record)
// and shows the record once more.  Raises the store's error.
void showFirstRecord(CommandContext& context);

}  // namespace clipcase
