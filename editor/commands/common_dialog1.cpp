#include "commands/common_dialog1.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>

#include "dialogs/modal_dialogs.h"

namespace clipcase {

void CommonDialog1::showHelp() {
  services_.help->show(helpFile_, helpCommand_, helpContext_);
}

void CommonDialog1::showPrinter() {
  // The dialog changes the printer only when it is accepted.
  QPrintDialog dialog(&services_.printer->printer(), parent_);
  dialog.setWindowTitle(QStringLiteral("Print Setup"));
  // Print always prints the whole record, so there is no range to choose.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  // Setting up prints nothing, so the button that keeps the choices says so.
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  }
  dialogs_.exec(dialog);
}

}  // namespace clipcase
