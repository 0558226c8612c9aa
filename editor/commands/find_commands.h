// The search commands: Find First shows the search dialog and presents what
// its search found; Find Next and Find Previous repeat the latest search
// forwards or backwards.  Each does nothing while the store is closed, and
// first writes the two boxes into the current record, so a find that lands
// elsewhere keeps what was typed.
#pragma once

#include "commands/command.h"
#include "search/search_criteria.h"

namespace clipcase {

// Selects the place in the body box where `criteria` matched the record
// shown, and scrolls to it, as a find does; nothing when it names no place.
void markFoundPhrase(CommandContext& context, const SearchCriteria& criteria);

void findFirst(CommandContext& context, CommandOrigin origin);
void findNext(CommandContext& context, CommandOrigin origin);
void findPrevious(CommandContext& context, CommandOrigin origin);

}  // namespace clipcase
