// CommonDialog1, the main window's common dialog component: it shows the
// printer setup dialog and calls the help viewer.  Like the classic control,
// it carries the help file's name, the help command and the context number,
// which the caller sets before calling showHelp.
#pragma once

#include <QString>

#include "commands/common_dialog_services.h"

class QWidget;

namespace clipcase {

class ModalDialogs;

class CommonDialog1 {
 public:
  CommonDialog1(CommonDialogServices& services, ModalDialogs& dialogs, QWidget* parent)
      : services_(services), dialogs_(dialogs), parent_(parent) {}

  void setHelpFile(const QString& file) { helpFile_ = file; }
  void setHelpCommand(int command) { helpCommand_ = command; }
  void setHelpContext(int context) { helpContext_ = context; }

  // Calls the help viewer with the help file, the command and the context
  // number.  Raises the viewer's RuntimeError.
  void showHelp();

  // Shows the printer setup dialog on the program's current printer.  OK
  // keeps the choices for the rest of the run; Cancel changes nothing.
  void showPrinter();

 private:
  CommonDialogServices& services_;
  ModalDialogs& dialogs_;
  QWidget* parent_;
  QString helpFile_;
  int helpCommand_ = 0;
  int helpContext_ = 0;
};

}  // namespace clipcase
