#include "commands/command_context.h"

#include "search/form2.h"

namespace clipcase {

CommandContext::CommandContext(CommandWindow& window, RecordView& view, StoreReference& store,
                               EditorEnvironment& environment)
    : window(window), view(view), environment(environment), store_(store) {}

// The search dialog goes first, while the window it is a child of is still
// whole.
CommandContext::~CommandContext() = default;

CommonDialog1 CommandContext::commonDialog() {
  return CommonDialog1(environment.commonDialog, *environment.dialogs, window.dialogParent());
}

int CommandContext::message(const QString& text, int style, const QString& title) {
  return MessageBox::show(*environment.dialogs, window.dialogParent(), text, style, title);
}

Form2& CommandContext::searchDialog() {
  if (!searchDialog_) {
    searchDialog_ = std::make_unique<Form2>(store_, *environment.dialogs, window.dialogParent());
  }
  return *searchDialog_;
}

}  // namespace clipcase
