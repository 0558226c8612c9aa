/*
 * Shows a store error in a critical message box as "Run-time error 'N':", followed by a blank line
 * and the error's description.
 */
#include "uncaught_error.h"

#include <QString>

#include "message_box.h"
#include "tessel32/store_error.h"

namespace clipcase {

void reportUncaughtError(QWidget* window, const tessel32::StoreError& error) {
  MessageBox::show(window,
                   QStringLiteral("Run-time error '%1':\n\n%2")
                       .arg(error.number())
                       .arg(QString::fromStdString(error.description())),
                   MessageBox::kCritical);
}

}  // namespace clipcase
