// The toolbar's customize dialog: "Available toolbar buttons" on the left,
// "Current toolbar buttons" on the right, and Add, Remove, Move Up, Move
// Down, Reset and Close.  Double-clicking (or Enter on) an entry, or dragging
// it to the other list, adds or removes it; dragging within the current
// list reorders it.  Every change shows on the toolbar at once.
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QAction;
class QListWidget;
class QPushButton;
class QToolBar;

namespace clipcase {

class CustomizeToolbarDialog : public QDialog {
  Q_OBJECT

 public:
  // `buttons` are every button the toolbar can show, keys in the action
  // property "key".
  CustomizeToolbarDialog(QToolBar& toolbar, const QList<QAction*>& buttons, QWidget* parent);

  // The arrangement the toolbar shows now.
  QStringList arrangement() const { return current_; }

  // A drag of `source`'s entry at `sourceRow` dropped on `target` before
  // `targetRow`: an Add, a Remove or a move within the current list.
  void dropEntry(QListWidget* source, int sourceRow, QListWidget* target, int targetRow);

 private:
  void addSelected();
  void removeSelected();
  void moveSelectedUp();
  void moveSelectedDown();
  void reset();

  // Shows `keys` on the toolbar and in the lists, with `currentRow`
  // selected in the current list.
  void setArrangement(const QStringList& keys, int currentRow);
  void fillLists(int currentRow);
  QString keyAt(const QListWidget* list, int row) const;

  QToolBar& toolbar_;
  QList<QAction*> buttons_;
  QStringList current_;
  QListWidget* availableList_ = nullptr;
  QListWidget* currentList_ = nullptr;
};

}  // namespace clipcase
