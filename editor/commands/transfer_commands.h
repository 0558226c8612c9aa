// Import... and Export...: the data file's records to and from JSON, CSV, a
// folder of Markdown files and plain text files.  Each chooses its files,
// writes the boxes into the current record as a move does, then runs the
// conversion with a progress dialog that can cancel it.
#pragma once

#include "commands/command.h"

namespace clipcase {

// Appends the chosen files' records, all or none, and shows the first of
// them.  A refusal names the file, the record and the field; one that only
// a too long text or a character outside Windows-1252 caused may be waived.
void importRecords(CommandContext& context, CommandOrigin origin);

// Writes every record to the chosen file, or every live one into the chosen
// folder for Markdown.
void exportRecords(CommandContext& context, CommandOrigin origin);

}  // namespace clipcase
