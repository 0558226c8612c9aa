// The editor's convention for an error that a command does not handle (a
// store error, or one of the editor's own): a message box with the error's
// number and description.  The program goes on, with the typed text still
// in the boxes.
#pragma once

#include <QString>

#include "commands/runtime_error.h"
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

// Runs `step`; an error it raises is reported and ends only the step.
template <typename Step>
void reportingErrors(ModalDialogs& dialogs, QWidget* window, Step step) {
  try {
    step();
  } catch (const tessel32::StoreError& error) {
    reportUncaughtError(dialogs, window, error);
  } catch (const RuntimeError& error) {
    reportUncaughtError(dialogs, window, error);
  }
}

}  // namespace clipcase
