// The library list: Navigate > Library list (Ctrl+L) shows it and puts the
// caret in its filter box; choosing a row goes to that record as a move does.
#pragma once

#include <cstdint>

#include "commands/command.h"

namespace clipcase {

void showLibraryList(CommandContext& context, CommandOrigin origin);

}  // namespace clipcase
