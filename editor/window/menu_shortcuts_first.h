// The menu items' shortcuts stay the menu items' while a text box has the
// focus.  Qt's text boxes claim Ctrl+X, Ctrl+C and Ctrl+V for their own
// cut, copy and paste; the window's Cut, Copy and Paste work on the body
// box from either box, so the boxes must let those keys go to the menus.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QWidget;

namespace clipcase {

class MenuShortcutsFirst : public QObject {
  Q_OBJECT

 public:
  MenuShortcutsFirst(QList<QKeySequence> shortcuts, QObject* parent);

  // Keeps `box` from taking the shortcuts for itself.
  void watch(QWidget* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QKeySequence> shortcuts_;
};

}  // namespace clipcase
