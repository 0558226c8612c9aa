// MessageBox: the program's message boxes, with a seam for tests.
//
// Styles are the classic numbers: 0 one OK button without icon, 16 adds a
// stop icon, 48 an exclamation icon, 64 an information icon.  A box without
// a title shows the application's title.  Tests switch the seam on to record
// each box instead of showing it, and may queue the answers it returns.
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
  enum Style { kPlain = 0, kCritical = 16, kExclamation = 48, kInformation = 64 };
  enum Answer { kOk = 1 };

  // Shows a modal box and returns the button pressed.
  static int show(QWidget* parent, const QString& text, int style = kPlain,
                  const QString& title = QString());

  // Test seam: while recording, boxes are stored instead of shown.
  static void setRecording(bool on);
  static QList<ShownMessage> takeShown();
  static void setNextAnswer(int answer);
  // Runs `hook` with each box as it is recorded, for a test that looks at
  // the program while the box would be on screen (the pointer, say).
  // setRecording clears it.
  static void setWhenShown(std::function<void(const ShownMessage&)> hook);
};

}  // namespace clipcase
