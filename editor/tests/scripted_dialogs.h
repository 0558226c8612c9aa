// Answers the program's modal dialogs in tests: each dialog the program
// shows takes the next answer queued, which may work the dialog's controls
// (choose an option, type, press a button) and returns the result code, so
// no test waits in a modal event loop.  A dialog shown with no answer queued
// is a test failure and is rejected.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

#include "dialogs/modal_dialogs.h"

class ScriptedDialogs : public clipcase::ModalDialogs {
 public:
  using Answer = std::function<void(QDialog&)>;

  // Queues the answer for the next dialog shown.
  void answerNext(Answer answer) { answers_.append(std::move(answer)); }

  int exec(QDialog& dialog) override {
    shownTitles_.append(dialog.windowTitle());
    if (answers_.isEmpty()) {
      unexpected_ = true;
      return QDialog::Rejected;
    }
    // The dialog is on screen while it is answered, as a modal one would be.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    answers_.takeFirst()(dialog);
    // An answer that leaves the dialog open would keep a real one waiting.
    if (dialog.isVisible()) {
      leftOpen_ = true;
      dialog.hide();
    }
    return dialog.result();
  }

  // The titles of the dialogs shown so far, oldest first.
  QList<QString> shownTitles() const { return shownTitles_; }
  // Every answer was used, no dialog came without one, and each was closed.
  bool allAnswered() const { return answers_.isEmpty() && !unexpected_ && !leftOpen_; }

 private:
  QList<Answer> answers_;
  QList<QString> shownTitles_;
  bool unexpected_ = false;
  bool leftOpen_ = false;
};
