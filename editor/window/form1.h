// Form1: the main window.  It shows one record of the data file at a time
// (the name in Text2(0), the body in Text2(1), the record's number, the count
// and the body's length in the status bar) and runs the commands of its
// command table from the menus and the toolbar.  Form1 wires: the widgets
// are built by Form1Ui, the record view is RecordView's, and each command's
// handler lives in a file of its own under commands/.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "commands/command_table.h"
#include "commands/command_window.h"
#include "commands/editor_environment.h"
#include "datafile/data_file_location.h"
#include "datafile/store_reference.h"
#include "window/form1_ui.h"
#include "window/window_position.h"

class QCloseEvent;

namespace clipcase {

class BodyLanguage;
class CommandContext;
class DataFileGuard;
class LibraryPanel;
class LockKeyPanels;
class RecordView;
class ToolbarCustomization;

class Form1 : public QMainWindow, public CommandWindow {
  Q_OBJECT

 public:
  using Environment = EditorEnvironment;

  explicit Form1(Environment environment, QWidget* parent = nullptr);
  ~Form1() override;

  // Start-up: takes back the window's place, shows it, restores the toolbar,
  // creates the data file when missing, opens it and shows the first record.
  // Returns false when the program has to end: the data file cannot be
  // written, is not an editor's data file, or the store could not open it.
  bool load();

  // What the commands use of the window.
  QWidget* dialogParent() override { return this; }
  void SetHourglass() override;
  void ResetPointer() override;
  void showStatus(const QString& text) override;
  void customizeToolbar() override;
  void saveToolbarArrangement() override;
  void closeWindow() override { close(); }
  void showLibraryList() override;

  // Runs the command of a toolbar button's key, as a click on the button
  // does; a key that names no command does nothing.
  void toolbarButtonClicked(const QString& key);

  // The command table the menus and the toolbar run.  Rows are looked up
  // when a command runs, so a test may replace a handler.
  CommandTable& commands() { return commands_; }
  ToolbarCustomization& toolbarCustomization() { return *toolbarCustomization_; }
  QString dataFilePath() const { return location_.path; }
  StoreReference& storeReference() { return store_; }
  LibraryPanel& libraryPanel() { return *library_; }
  BodyLanguage& bodyLanguage() { return *bodyLanguage_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Settings {
    WindowPosition position;
    std::optional<QStringList> toolbar;
    bool libraryShown = false;
    int libraryWidth = 0;
    bool libraryRight = false;
  };

  void wireCommands();
  void run(int row, CommandOrigin origin);
  // After a command: the library list marks the record shown and reads it
  // afresh (Save, New and the finds change what it lists).
  void followInLibrary();
  void startLibrary();
  void openFromLibrary(int32_t record, const QString& bodyPhrase);
  // The record's boxes keep their room: on a window too narrow for them and
  // the Library panel, the panel steps aside until there is room again.
  void giveWayToRecord();
  int recordMinimumWidth() const;
  Settings readSettings() const;
  // Writes the window's place and the toolbar; tells the user, once, when
  // either could not be written, and goes on.
  void writeSettings();
  // Shut-down; false when the user keeps the window open after the record
  // on screen could not be saved.
  bool unload();

  Environment env_;
  StoreReference store_;
  DataFileLocation location_;
  CommandTable commands_;
  Form1Ui ui_;
  std::unique_ptr<RecordView> view_;
  std::unique_ptr<DataFileGuard> guard_;
  std::unique_ptr<CommandContext> context_;
  ToolbarCustomization* toolbarCustomization_ = nullptr;
  LibraryPanel* library_ = nullptr;
  bool libraryGaveWay_ = false;  // hidden by giveWayToRecord, not by the user
  BodyLanguage* bodyLanguage_ = nullptr;
};

}  // namespace clipcase
