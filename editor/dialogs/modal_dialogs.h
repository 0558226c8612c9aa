// Running a modal dialog, behind a seam.  The program shows its dialogs
// through ModalDialogs::exec; tests put in an implementation that answers
// each dialog at once (chooses options, types, presses a button) instead of
// waiting in a modal event loop.
#pragma once

#include <memory>

class QDialog;

namespace clipcase {

class ModalDialogs {
 public:
  virtual ~ModalDialogs() = default;
  // Shows `dialog` modally and returns when it is hidden or closed, with its
  // result code (QDialog::Accepted or QDialog::Rejected).
  virtual int exec(QDialog& dialog) = 0;

  // The real one: QDialog::exec.
  static std::shared_ptr<ModalDialogs> modal();
};

}  // namespace clipcase
