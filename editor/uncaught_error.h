// The editor's convention for a store error that a command does not handle:
// a message box with the error's number and description.  The program goes
// on, with the typed text still in the boxes.
#pragma once

#include "tessel32/store_error.h"

class QWidget;

namespace clipcase {

void reportUncaughtError(QWidget* window, const tessel32::StoreError& error);

// Runs `step`; a store error it raises is reported and ends only the step.
template <typename Step>
void reportingErrors(QWidget* window, Step step) {
  try {
    step();
  } catch (const tessel32::StoreError& error) {
    reportUncaughtError(window, error);
  }
}

}  // namespace clipcase
