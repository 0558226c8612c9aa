// A command of the main window: one row of the command table, with the menu
// item and the toolbar button that run it, and the handler that does it.
#pragma once

#include <QKeySequence>
#include <functional>

namespace clipcase {

class CommandContext;

// Where a command was started from.  A few commands behave differently when
// a toolbar button starts them (the moves pass their errors over silently,
// Exit saves the toolbar's arrangement first).
enum class CommandOrigin { kMenu, kToolbar };

using CommandHandler = std::function<void(CommandContext&, CommandOrigin)>;

struct Command {
  // The menu item's objectName ("mnu_file_new") and caption, "&" marking the
  // access key.
  const char* menuItem;
  const char* caption;
  QKeySequence shortcut;
  // The toolbar button's key ("new"), or null for a command with a menu item
  // only.
  const char* toolbarKey;
  // Null while the command has no behaviour yet: its menu item and button
  // are in place and do nothing.
  CommandHandler handler;
  // Whether an error the command raises ends it silently when a toolbar
  // button started it, instead of being reported.  A failed write of the
  // boxes (SaveError) is reported all the same.
  bool toolbarPassesErrorsOver = false;
  // A second key for the same command (Redo: Ctrl+Y and Ctrl+Shift+Z).
  QKeySequence alternateShortcut = {};
};

}  // namespace clipcase
