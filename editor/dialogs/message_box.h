// MessageBox: the program's message boxes, with a seam for tests.
//
// Styles are the classic numbers, added up: the buttons (0 OK, 1 OK and
// Cancel, 3 Yes, No and Cancel, 4 Yes and No), an icon (16 stop, 48
// exclamation, 64 information) and which button is the default (0 the
// first, 256 the second, 512 the third).  The answer is the button pressed,
// by the classic numbers too; closing a box without pressing one answers
// Cancel where the box has it.  A box without a title shows the
// application's title, and a box is as wide as a window manager's title bar
// needs to show its title whole.  Every box goes through the ModalDialogs
// seam, so tests record each box instead of showing it and queue the
// answers.
#pragma once

#include <QString>

#include "dialogs/modal_dialogs.h"

class QWidget;

namespace clipcase {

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

  // Shows a box through `dialogs` and returns the button pressed.
  static int show(ModalDialogs& dialogs, QWidget* parent, const QString& text, int style = kPlain,
                  const QString& title = QString());

  // The box on screen, modal, as the real seam shows it.
  static int showModal(QWidget* parent, const ShownMessage& message);
  // The answer of the box's default button: what pressing Enter gives.
  static int defaultAnswer(int style);
};

}  // namespace clipcase
