// Answers the program's modal dialogs in tests: each dialog the program
// shows takes the next answer queued, which may work the dialog's controls
// (choose an option, type, press a button) and returns the result code, so
// no test waits in a modal event loop.  A dialog shown with no answer queued
// is a test failure and is rejected.  Message boxes are recorded instead of
// shown; each answers with the next queued answer, or with its default
// button when none is queued.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

#include "dialogs/message_box.h"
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

  int message(QWidget*, const clipcase::ShownMessage& message) override {
    shown_.append(message);
    if (whenShown_) whenShown_(shown_.last());
    if (!messageAnswers_.isEmpty()) return messageAnswers_.takeFirst();
    return clipcase::MessageBox::defaultAnswer(message.style);
  }

  // The message boxes recorded since the last call, oldest first.
  QList<clipcase::ShownMessage> takeShown() {
    QList<clipcase::ShownMessage> shown;
    shown.swap(shown_);
    return shown;
  }
  // Queues the answer of the next message box.
  void setNextAnswer(int answer) { messageAnswers_.append(answer); }
  // Runs `hook` with each box as it is recorded, for a test that looks at
  // the program while the box would be on screen (the pointer, say).
  void setWhenShown(std::function<void(const clipcase::ShownMessage&)> hook) {
    whenShown_ = std::move(hook);
  }

  // The titles of the dialogs shown so far, oldest first.
  QList<QString> shownTitles() const { return shownTitles_; }
  // Every answer was used, no dialog came without one, and each was closed.
  bool allAnswered() const { return answers_.isEmpty() && !unexpected_ && !leftOpen_; }

 private:
  QList<Answer> answers_;
  QList<QString> shownTitles_;
  QList<clipcase::ShownMessage> shown_;
  QList<int> messageAnswers_;
  std::function<void(const clipcase::ShownMessage&)> whenShown_;
  bool unexpected_ = false;
  bool leftOpen_ = false;
};
