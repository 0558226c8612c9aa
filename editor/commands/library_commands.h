// The library list: Navigate > Library list (Ctrl+L) shows it and puts the
// caret in its filter box, or hides it from there; choosing a row goes to
// that record as a move does.
#pragma once

#include <QString>
#include <cstdint>

#include "commands/command.h"

namespace clipcase {

void showLibraryList(CommandContext& context, CommandOrigin origin);

// Goes to the record chosen in the list, as a move does; `bodyPhrase`, when
// the phrase typed is in the body only, is then marked there as a find
// marks what it found.
void openLibraryRecord(CommandContext& context, int32_t record, const QString& bodyPhrase);

}  // namespace clipcase
