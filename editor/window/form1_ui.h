// The main window's construction, apart from its behaviour: every control
// with its name, design place and size in twips, the menus built from the
// command table, the toolbar's buttons and the status bar's panels.
#pragma once

#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <array>

#include "commands/command_table.h"

class QAction;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class QWidget;

namespace clipcase {

struct Form1Ui {
  QWidget* client = nullptr;
  QToolBar* toolbar = nullptr;         // Toolbar1
  QList<QAction*> toolbarButtons;      // every button, in built-in order
  QLineEdit* nameBox = nullptr;        // Text2(0)
  QPlainTextEdit* bodyBox = nullptr;   // Text2(1)
  std::array<QLabel*, 6> panels = {};  // StatusBar1's panels 1 to 6
  QHash<QString, QAction*> menuItems;  // the commands' menu items, by name
  QHash<QString, QMenu*> submenus;     // the submenus the window fills, by name
  QLabel* languagePanel = nullptr;     // the language in use, at the status bar's right

  // Builds the window's contents; the menu items take their captions and
  // shortcuts from `commands`.
  void setupUi(QMainWindow* window, const CommandTable& commands);

  // The smallest inside the window may be made: the name box whole, the
  // first lines of the body and the status bar below them.
  QSize minimumWindowSize(const QMainWindow* window) const;
  // The inside width that shows every toolbar button, none of them folded
  // into the toolbar's extension button.
  int wholeToolbarWidth() const;

 private:
  void createLines(QWidget* window);
  void createBoxes(QWidget* window);
  void createMenus(QMainWindow* window, const CommandTable& commands);
  void createToolBar(QWidget* window);
  void createStatusBar(QMainWindow* window);
};

}  // namespace clipcase
