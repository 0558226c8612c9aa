// What the editor's Qt tests share: a program directory, settings and a
// per-user data directory of their own for each test, the main window
// started on them with fake keyboard indicators and fake windows of other
// programs, a store whose file fails on demand, file access that can play
// read-only paths and scripted answers for modal dialogs, and helpers that
// read and write the data file through a store object of their own.
#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "failing_store.h"
#include "fake_desktop_windows.h"
#include "fake_file_access.h"
#include "platform/keyboard_indicators.h"
#include "scripted_dialogs.h"
#include "window/form1.h"

class QLineEdit;
class QPlainTextEdit;

class FakeIndicators : public clipcase::KeyboardIndicators {
 public:
  bool caps = false;
  bool num = false;
  Locks locks() const override { return {caps, num}; }
};

struct Record {
  std::string name;
  std::string body;
};

class EditorFixture {
 protected:
  // Call from the test class's init() and cleanup().  cleanup closes the
  // window and fails the test on a message box nobody took.
  void initFixture();
  void cleanupFixture();

  // Starts the main window on the test's program directory; null when
  // start-up ended the program.
  std::unique_ptr<clipcase::Form1> startForm();

  // The data file's records, written as a new data file or read back.
  void writeRecords(const std::vector<Record>& records);
  std::vector<Record> readRecords() const;
  // Writes record `index` of the data file through a store object of its
  // own, as another program sharing the file would.
  void saveElsewhere(int32_t index, const Record& record) const;
  // The same for a data file at `file`.
  static void writeRecordsAt(const QString& file, const std::vector<Record>& records);
  static std::vector<Record> readRecordsAt(const QString& file);

  QString panel(int n) const;
  QLineEdit* nameBox() const;
  QPlainTextEdit* bodyBox() const;
  // Clicks a menu item, by name.
  void trigger(const char* menuItem);
  // Makes the window the active one, as a click on it would; keyboard focus
  // and shortcuts work only there, offscreen too.  False when it did not
  // become active.
  bool activate();
  QString dataFile() const;
  QSettings positionSettings() const;
  // Writes the setting TabWidth (section Editor), unless `setting` is empty.
  static void setTabWidthSetting(const QString& setting);

  std::unique_ptr<QTemporaryDir> programDir_;
  std::unique_ptr<QTemporaryDir> configDir_;
  // The per-user data directory's parent (XDG_DATA_HOME).
  std::unique_ptr<QTemporaryDir> dataHome_;
  std::shared_ptr<FakeFileAccess> fileAccess_;
  std::unique_ptr<clipcase::Form1> form_;
  FakeIndicators* indicators_ = nullptr;
  StoreFaults faults_;
  std::shared_ptr<ScriptedDialogs> dialogs_;
  std::shared_ptr<FakeDesktopWindows> desktopWindows_;
  // The printer and help viewer startForm hands the window; empty for the
  // real ones.
  clipcase::CommonDialogServices commonDialog_;
};
