// What a command's handler works on: the main window, its widgets, the
// record view, the store and the environment's seams.
#pragma once

#include "app/editor_environment.h"
#include "datafile/store_reference.h"
#include "dialogs/common_dialog1.h"

namespace clipcase {

class Form1;
struct Form1Ui;
class RecordView;

class CommandContext {
 public:
  CommandContext(Form1& window, Form1Ui& ui, RecordView& view, StoreReference& store,
                 EditorEnvironment& environment)
      : window(window), ui(ui), view(view), environment(environment), store_(store) {}

  // The program's one store object (made on first use).
  tessel32::ITessel32& store() { return store_.get(); }
  // Every command that uses the store does nothing while it is not open.
  bool storeOpen() { return store().DBOpen() == -1; }
  // The dialog control behind the help, print and printer set-up commands,
  // over the window.
  CommonDialog1 commonDialog();

  Form1& window;
  Form1Ui& ui;
  RecordView& view;
  EditorEnvironment& environment;

 private:
  StoreReference& store_;
};

}  // namespace clipcase
