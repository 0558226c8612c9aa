/*
 * Undo and Redo go to the name box only when it has the focus; any other focus, or none, sends
 * them to the body box.
 */
#include "commands/undo_commands.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "commands/command_context.h"
#include "record/record_view.h"

namespace clipcase {

void undoTyping(CommandContext& context, CommandOrigin) {
  QLineEdit* name = context.view.nameBox();
  if (name->hasFocus()) {
    name->undo();
  } else {
    context.view.bodyBox()->undo();
  }
}

void redoTyping(CommandContext& context, CommandOrigin) {
  QLineEdit* name = context.view.nameBox();
  if (name->hasFocus()) {
    name->redo();
  } else {
    context.view.bodyBox()->redo();
  }
}

}  // namespace clipcase
