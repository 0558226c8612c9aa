// Form1: the main window.  It shows one record of the data file at a time
// (the name in Text2(0), the body in Text2(1), the record's number, the count
// and the body's length in the status bar) and runs the commands that browse
// and edit the records.  Widgets and actions carry the names the product
// documents as their objectName, so code and tests find them by name.
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>

#include "keyboard_indicators.h"
#include "store_reference.h"

class QAction;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;

namespace tessel32 {
class StoreError;
}

namespace clipcase {

struct WindowPosition;

class Form1 : public QMainWindow {
  Q_OBJECT

 public:
  struct Environment {
    // The directory that holds the program, where the data file lives.
    QString programDirectory;
    // The lock keys' states; null for the platform's own.
    std::unique_ptr<KeyboardIndicators> indicators;
    // Makes the store object; empty for the library's factory.
    StoreReference::Factory storeFactory;
  };

  explicit Form1(Environment environment, QWidget* parent = nullptr);
  ~Form1() override;

  // Start-up: takes back the window's place, shows it, restores the toolbar,
  // creates the data file when missing, opens it and shows the first record.
  // Returns false when the program has to end (the store could not be opened).
  bool load();

  // The record view.
  void Showfields();
  void UpdateFlags();
  void Savefields();
  void SetHourglass();
  void ResetPointer();

  // The record commands, as the menu items run them.
  void commandNew();
  void commandSave();
  void commandMoveFirst();
  void commandMovePrevious();
  void commandMoveNext();
  void commandMoveLast();
  // A toolbar button's click, by the button's key.
  void toolbarButtonClicked(const QString& key);

  QString dataFilePath() const { return dataFilePath_; }
  StoreReference& storeReference() { return store_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createActions();
  void createMenus();
  void createToolBar();
  void createRecordView();
  void createStatusBar();
  QAction* menuAction(const char* name, const QString& caption);
  QAction* separatorAction(const char* name);

  int pixelsX(double twips) const;
  int pixelsY(double twips) const;
  void placeWindow(const WindowPosition& position);
  void fitOuterSize(const WindowPosition& position);
  WindowPosition currentPosition() const;
  void layoutBody();

  void createDataFile(const std::string& path);
  void unload();
  void refreshKeyPanels();

  tessel32::ITessel32& store() { return store_.get(); }
  bool storeOpen() { return store().DBOpen() == -1; }
  void moveCommand(void (tessel32::ITessel32::*move)(),
                   int16_t (tessel32::ITessel32::*blockedBy)() const);
  // Runs a command; an error it raises is shown, and the program goes on.
  template <typename F>
  void runCommand(F command);
  void reportUncaughtError(const tessel32::StoreError& error);

  Environment env_;
  StoreReference store_;
  QString dataFilePath_;

  QToolBar* toolbar_ = nullptr;
  QList<QAction*> toolbarButtons_;
  QLineEdit* nameBox_ = nullptr;
  QPlainTextEdit* bodyBox_ = nullptr;
  QLabel* panels_[6] = {};
  // Whether the boxes hold the current record, as Showfields (or New) left
  // them; false until the first record is shown and after a failed load.
  bool viewShowsCurrentRecord_ = false;
  bool unloaded_ = false;
};

}  // namespace clipcase
