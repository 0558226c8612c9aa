// Tab in the body box moves the focus on, as in the classic multi-line box;
// Ctrl+Tab types a tab character instead, for code that is indented with
// tabs.
#pragma once

#include <QObject>

class QPlainTextEdit;

namespace clipcase {

class BodyTabKey : public QObject {
 public:
  // Installs itself on `box`, as the box's child.
  static void install(QPlainTextEdit* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit BodyTabKey(QPlainTextEdit* box);
  QPlainTextEdit* box_;
};

}  // namespace clipcase
