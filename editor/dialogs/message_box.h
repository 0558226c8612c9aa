// MessageBox: the program's message boxes, with a seam for tests.
//
// Styles are the classic numbers, added up: the buttons (0 OK, 1 OK and
// Cancel, 3 Yes, No and Cancel, 4 Yes and No), an icon (16 stop, 48
// exclamation, 64 information) and which button is the default (0 the
// first, 256 the second, 512 the third).  The answer is the button pressed,
// by the classic numbers too; closing a box without pressing one answers
// Cancel where the box has it.  A box without a title shows the
// application's title.  Tests switch the seam on to record each box instead
// of showing it, and may queue the answers it returns.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace clipcase {

struct ShownMessage {
  QString text;
  int style = 0;
  QString title;
};

class MessageBox {
 public:
  enum Style {
    kPlain = 0,
    kOkCancel = 1,
    kYesNoCancel = 3,
    kYesNo = 4,
    kCritical = 16,
    kExclamation = 48,
    kInformation = 64,
    kDefaultButton2 = 256,
    kDefaultButton3 = 512,
  };
  enum Answer { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

  // Shows a modal box and returns the button pressed.
  static int show(QWidget* parent, const QString& text, int style = kPlain,
                  const QString& title = QString());

  // Test seam: while recording, boxes are stored instead of shown, and each
  // answers with the next queued answer, or with its default button when
  // none is queued.
  static void setRecording(bool on);
  static QList<ShownMessage> takeShown();
  static void setNextAnswer(int answer);
  // Runs `hook` with each box as it is recorded, for a test that looks at
  // the program while the box would be on screen (the pointer, say).
  // setRecording clears it.
  static void setWhenShown(std::function<void(const ShownMessage&)> hook);
};

}  // namespace clipcase
