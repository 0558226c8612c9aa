#include "commands/command_table.h"

#include "commands/clipboard_commands.h"
#include "commands/copy_all_command.h"
#include "commands/copy_all_target_command.h"
#include "commands/find_commands.h"
#include "commands/help_commands.h"
#include "commands/library_commands.h"
#include "commands/print_commands.h"
#include "commands/record_commands.h"
#include "commands/toolbar_commands.h"
#include "commands/transfer_commands.h"
#include "commands/undo_commands.h"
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
      {"mnu_file_print", "&Print", QKeySequence(Qt::CTRL | Qt::Key_P), "print", printRecord},
      {"mnu_edit_cut", "C&ut", QKeySequence(Qt::CTRL | Qt::Key_X), "cut", cutText},
      {"mnu_edit_copy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), "copy", copyText},
      {"mnu_edit_paste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), "paste", pasteText},
      {"mnu_edit_copy_all", "Copy &all", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), "copyall",
       copyAll},
      {"mnu_move_first", "Move &First", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp),
       "first", moveFirst, kSilentOnToolbar},
      {"mnu_move_previous", "Move &Previous", QKeySequence(Qt::CTRL | Qt::Key_PageUp), "previous",
       movePrevious, kSilentOnToolbar},
      {"mnu_move_next", "Move &Next", QKeySequence(Qt::CTRL | Qt::Key_PageDown), "next", moveNext,
       kSilentOnToolbar},
      {"mnu_move_last", "Move &Last", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown), "last",
       moveLast, kSilentOnToolbar},
      {"mnu_find_first", "Find &First", QKeySequence(Qt::CTRL | Qt::Key_F), "find", findFirst},
      {"mnu_find_next", "Find &Next", QKeySequence(Qt::Key_F3), "findnext", findNext},
      {"mnu_find_previous", "Find &Previous", QKeySequence(Qt::SHIFT | Qt::Key_F3), "findprevious",
       findPrevious},
      {"mnu_help_contents", "&Contents", QKeySequence(Qt::Key_F1), "help", helpTopics},
      {"mnu_file_exit", "E&xit", none, "exit", exitProgram},
      // Menu items only.
      {"mnu_move_library", "Li&brary list", QKeySequence(Qt::CTRL | Qt::Key_L), nullptr,
       showLibraryList},
      {"mnu_edit_copy_all_target", "Copy all &Target...", none, nullptr, chooseCopyAllTarget},
      {"mnu_launch_assist", "&Customize toolbar", none, nullptr, customizeToolbar},
      {"mnu_file_print_setup", "Print Set&up", none, nullptr, printSetup},
      {"mnu_file_import", "&Import...", none, nullptr, importRecords},
      {"mnu_file_export", "&Export...", none, nullptr, exportRecords},
      {"mnu_help_search", "&Search for help on...", none, nullptr, helpTopics},
      {"mnu_help_about", "&About DERO Rivaveder", none, nullptr, aboutBox},
      {"mnu_help_tech", "&Obtaining technical support", none, nullptr, technicalSupport},
      {"mnu_edit_undo", "Un&do", QKeySequence(Qt::CTRL | Qt::Key_Z), nullptr, undoTyping},
      {"mnu_edit_redo", "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y), nullptr, redoTyping, false,
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
  };
}

const Command* commandForToolbarKey(const CommandTable& commands, const QString& key) {
  for (const Command& command : commands) {
    if (command.toolbarKey != nullptr && key == QLatin1String(command.toolbarKey)) return &command;
  }
  return nullptr;
}

}  // namespace clipcase
