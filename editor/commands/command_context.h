// What a command's handler works on: the window (through CommandWindow),
// the record view, the store and the environment's seams.  The context also
// owns the search dialog, made at the first Find First and kept, hidden
// between uses, for the rest of the run.
#pragma once

#include <QString>
#include <memory>

#include "commands/command_window.h"
#include "commands/common_dialog1.h"
#include "commands/editor_environment.h"
#include "datafile/store_reference.h"
#include "dialogs/message_box.h"

namespace clipcase {

class Form2;
class RecordView;

class CommandContext {
 public:
  CommandContext(CommandWindow& window, RecordView& view, StoreReference& store,
                 EditorEnvironment& environment);
  ~CommandContext();
  CommandContext(const CommandContext&) = delete;
  CommandContext& operator=(const CommandContext&) = delete;

  // The program's one store object (made on first use).
  tessel32::ITessel32& store() { return store_.get(); }
  StoreReference& storeReference() { return store_; }
  // Every command that uses the store does nothing while it is not open.
  bool storeOpen() { return store().DBOpen() == -1; }
  // The dialog control behind the help, print and printer set-up commands,
  // over the window.
  CommonDialog1 commonDialog();
  // A message box over the window, through the environment's seam; returns
  // the button pressed.
  int message(const QString& text, int style = MessageBox::kPlain,
              const QString& title = QString());

  // The search dialog, made (over the window) the first time it is asked
  // for; null until then.
  Form2& searchDialog();
  Form2* loadedSearchDialog() { return searchDialog_.get(); }

  CommandWindow& window;
  RecordView& view;
  EditorEnvironment& environment;

 private:
  StoreReference& store_;
  std::unique_ptr<Form2> searchDialog_;
};

}  // namespace clipcase
