// The editor's convention for an error that a command does not handle (a
// store error, one of the editor's own, or any other exception, such as
// running out of memory): a message box with the error's number and
// description.  The program goes on, with the typed text still in the
// boxes.
#pragma once

#include <QString>
#include <exception>

#include "app/runtime_error.h"
#include "tessel32/store_error.h"

class QWidget;

namespace clipcase {

class ModalDialogs;

// "Run-time error 'N':" and the description, as the message box shows them.
QString uncaughtErrorText(int number, const QString& description);

// The box over `window`, through `dialogs`.
void reportUncaughtError(ModalDialogs& dialogs, QWidget* window, int number,
                         const QString& description);
void reportUncaughtError(ModalDialogs& dialogs, QWidget* window, const tessel32::StoreError& error);
void reportUncaughtError(ModalDialogs& dialogs, QWidget* window, const RuntimeError& error);
// Any other exception: 7 "Out of memory" for std::bad_alloc, otherwise 51
// "Internal error" with what the exception says.
void reportUncaughtError(ModalDialogs& dialogs, QWidget* window, const std::exception& error);
// The same error's text, as the box shows it.
QString uncaughtErrorText(const std::exception& error);

// Runs `step`; an error it raises is reported and ends only the step.
template <typename Step>
void reportingErrors(ModalDialogs& dialogs, QWidget* window, Step step) {
  try {
    step();
  } catch (const tessel32::StoreError& error) {
    reportUncaughtError(dialogs, window, error);
  } catch (const RuntimeError& error) {
    reportUncaughtError(dialogs, window, error);
  } catch (const std::exception& error) {
    // Nothing may reach Qt's event loop, which would end the program
    // without its shut-down.
    reportUncaughtError(dialogs, window, error);
  }
}

}  // namespace clipcase
