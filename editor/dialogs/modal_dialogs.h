// Running a modal dialog or a message box, behind a seam.  The program
// shows every dialog and every message box through one ModalDialogs, handed
// in with the window's environment; tests put in an implementation that
// answers each at once (chooses options, types, presses a button) instead of
// waiting in a modal event loop, and records the message boxes' texts.
#pragma once

#include <QString>
#include <memory>

class QDialog;
class QWidget;

namespace clipcase {

// A message box as it is shown: its text, its style (MessageBox's numbers)
// and its title.
struct ShownMessage {
  QString text;
  int style = 0;
  QString title;
};

class ModalDialogs {
 public:
  virtual ~ModalDialogs() = default;
  // Shows `dialog` modally and returns when it is hidden or closed, with its
  // result code (QDialog::Accepted or QDialog::Rejected).
  virtual int exec(QDialog& dialog) = 0;
  // Shows `message` in a modal box over `parent` and returns the button
  // pressed, by MessageBox's answer numbers.
  virtual int message(QWidget* parent, const ShownMessage& message) = 0;

  // The real one: QDialog::exec and QMessageBox.
  static std::shared_ptr<ModalDialogs> modal();
};

}  // namespace clipcase
