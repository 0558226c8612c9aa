// Status panels 3 to 5: Caps Lock, Num Lock and the body box's Insert state.
// A panel is enabled while its key is on.  The lock keys are polled (no
// window event tells of a change made in another window); Insert toggles
// the body box's overwrite mode.
#pragma once

#include <QObject>
#include <memory>

#include "platform/keyboard_indicators.h"

class QLabel;
class QPlainTextEdit;

namespace clipcase {

class LockKeyPanels : public QObject {
  Q_OBJECT

 public:
  LockKeyPanels(std::unique_ptr<KeyboardIndicators> indicators, QLabel* caps, QLabel* num,
                QLabel* insert, QPlainTextEdit* bodyBox, QObject* parent);

  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<KeyboardIndicators> indicators_;
  QLabel* caps_;
  QLabel* num_;
  QLabel* insert_;
  QPlainTextEdit* bodyBox_;
};

}  // namespace clipcase
