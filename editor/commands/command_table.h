// The main window's command table: every command once, with its menu item,
// caption, shortcut, toolbar key and handler.  The menus, the toolbar's
// dispatch and the tests all read it, so a new command is one row here and
// a handler in a file of its own.
#pragma once

#include <QString>
#include <vector>

#include "commands/command.h"

namespace clipcase {

using CommandTable = std::vector<Command>;

// The built-in table.  Rows with a toolbar key come in the order in which a
// button's key is compared with them.
CommandTable builtInCommands();

// The first row whose toolbar key is exactly `key` (case-sensitive), or
// null: a key that names no command does nothing.
const Command* commandForToolbarKey(const CommandTable& commands, const QString& key);

}  // namespace clipcase
