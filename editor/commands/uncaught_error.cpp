/*
 * Formats an unhandled error's number and description and shows them in a critical message box.
 * The store-error and runtime-error overloads unwrap each error into the same number-and-text form
 * and pass it on.
 */
#include "commands/uncaught_error.h"

#include "dialogs/message_box.h"

namespace clipcase {

QString uncaughtErrorText(int number, const QString& description) {
  // The number fills %1 first and the description %2.
  return QStringLiteral("Run-time error '%1':\n\n%2").arg(number).arg(description);
}

void reportUncaughtError(ModalDialogs& dialogs, QWidget* window, int number,
                         const QString& description) {
  MessageBox::show(dialogs, window, uncaughtErrorText(number, description), MessageBox::kCritical);
}

void reportUncaughtError(ModalDialogs& dialogs, QWidget* window,
                         const tessel32::StoreError& error) {
  // The store error's description is a std::string, converted here to a QString.
  reportUncaughtError(dialogs, window, error.number(), QString::fromStdString(error.description()));
}

void reportUncaughtError(ModalDialogs& dialogs, QWidget* window, const RuntimeError& error) {
  reportUncaughtError(dialogs, window, error.number(), error.description());
}

}  // namespace clipcase
