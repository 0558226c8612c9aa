#include "commands/command_table.h"

#include "commands/record_commands.h"
#include "commands/window_commands.h"

namespace clipcase {

namespace {

constexpr bool kSilentOnToolbar = true;

}  // namespace

CommandTable builtInCommands() {
  const QKeySequence none;
  // menu item, caption, shortcut, toolbar key, handler, toolbar errors
  return {
      {"mnu_file_new", "&New", QKeySequence(Qt::CTRL | Qt::Key_N), "new", newRecord},
      {"mnu_file_save", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), "save", saveRecord},
      {"mnu_file_print", "&Print", none, "print", nullptr},
      {"mnu_edit_cut", "Cut", QKeySequence(Qt::CTRL | Qt::Key_X), "cut", nullptr},
      {"mnu_edit_copy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), "copy", nullptr},
      {"mnu_edit_paste", "Paste", QKeySequence(Qt::CTRL | Qt::Key_V), "paste", nullptr},
      {"mnu_edit_copy_all", "&Copy &all", none, "copyall", nullptr},
      {"mnu_move_first", "Move &First", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp),
       "first", moveFirst, kSilentOnToolbar},
      {"mnu_move_previous", "Move &Previous", QKeySequence(Qt::CTRL | Qt::Key_PageUp), "previous",
       movePrevious, kSilentOnToolbar},
      {"mnu_move_next", "Move &Next", QKeySequence(Qt::CTRL | Qt::Key_PageDown), "next", moveNext,
       kSilentOnToolbar},
      {"mnu_move_last", "Move &Last", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown), "last",
       moveLast, kSilentOnToolbar},
      {"mnu_find_first", "Find &First", none, "find", nullptr},
      {"mnu_find_next", "Find &Next", none, "findnext", nullptr},
      {"mnu_find_previous", "Find &Previous", none, "findprevious", nullptr},
      {"mnu_help_contents", "&Contents", none, "help", nullptr},
      {"mnu_file_exit", "E&xit", none, "exit", exitProgram},
      // Menu items only.
      {"mnu_launch_assist", "&Customize toolbar", none, nullptr, nullptr},
      {"mnu_file_print_setup", "Print &Setup", none, nullptr, nullptr},
      {"mnu_help_search", "&Search for help on...", none, nullptr, nullptr},
      {"mnu_help_about", "&About DERO Rivaveder", none, nullptr, nullptr},
      {"mnu_help_tech", "&Obtaining technical support", none, nullptr, nullptr},
  };
}

const Command* commandForToolbarKey(const CommandTable& commands, const QString& key) {
  for (const Command& command : commands) {
    if (command.toolbarKey != nullptr && key == QLatin1String(command.toolbarKey)) return &command;
  }
  return nullptr;
}

}  // namespace clipcase
