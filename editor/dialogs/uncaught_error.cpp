/*
 * Formats an error number and its description as the run-time error text and shows it in a
 * critical message box. Store errors, the editor's RuntimeError and any other std::exception all
 * end in the (number, description) form.
 */
#include "dialogs/uncaught_error.h"

#include <new>

#include "dialogs/message_box.h"

namespace clipcase {

QString uncaughtErrorText(int number, const QString& description) {
  return QStringLiteral("Run-time error '%1':\n\n%2").arg(number).arg(description);
}

void reportUncaughtError(ModalDialogs& dialogs, QWidget* window, int number,
                         const QString& description) {
  MessageBox::show(dialogs, window, uncaughtErrorText(number, description), MessageBox::kCritical);
}

void reportUncaughtError(ModalDialogs& dialogs, QWidget* window,
                         const tessel32::StoreError& error) {
  reportUncaughtError(dialogs, window, error.number(), QString::fromStdString(error.description()));
}

void reportUncaughtError(ModalDialogs& dialogs, QWidget* window, const RuntimeError& error) {
  reportUncaughtError(dialogs, window, error.number(), error.description());
}

QString uncaughtErrorText(const std::exception& error) {
  // std::bad_alloc is tested first: it is a std::exception too and would otherwise show as an
  // internal error.
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
    return uncaughtErrorText(kOutOfMemoryError, QStringLiteral("Out of memory"));
  }
  // An empty what() gives the bare "Internal error", without a trailing colon.
  const QString what = QString::fromLocal8Bit(error.what());
  return uncaughtErrorText(kInternalError, what.isEmpty()
                                               ? QStringLiteral("Internal error")
                                               : QStringLiteral("Internal error: ") + what);
}

void reportUncaughtError(ModalDialogs& dialogs, QWidget* window, const std::exception& error) {
  MessageBox::show(dialogs, window, uncaughtErrorText(error), MessageBox::kCritical);
}

}  // namespace clipcase
