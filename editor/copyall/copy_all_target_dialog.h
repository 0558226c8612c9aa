// The dialog of Edit > Copy all Target...: the titles of the windows open
// now (a filter box narrows the list), the title pattern Copy all looks for
// (picking a title fills it in, and it may be edited), how many open windows
// the pattern matches and which one Copy all would use, the paste keys and
// whether Enter follows the paste.  It reads nothing and writes nothing
// itself: the caller hands in what to show and takes settings() on OK.
#pragma once

#include <QDialog>
#include <vector>

#include "copyall/copy_all_settings.h"
#include "platform/desktop_windows.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace clipcase {

class CopyAllTargetDialog : public QDialog {
 public:
  // `windows` most recently active first, as Copy all would choose among
  // them; `canType` false where the desktop lets no program type into
  // others (the dialog says so).
  CopyAllTargetDialog(std::vector<DesktopWindow> windows, const CopyAllSettingsRead& current,
                      bool canType, QWidget* parent = nullptr);

  // The settings as the controls show them now.
  CopyAllSettings settings() const;

 private:
  void buildControls(bool canType, const QString& note);
  void fillWindowList();
  void showSettings(const CopyAllSettings& settings);
  void applyFilter(const QString& filter);
  void takePickedTitle();
  void showMatches();

  std::vector<DesktopWindow> windows_;
  QLineEdit* filter_ = nullptr;
  QListWidget* list_ = nullptr;
  QLineEdit* pattern_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* chosen_ = nullptr;
  QComboBox* pasteKeys_ = nullptr;
  QCheckBox* enterAfterPaste_ = nullptr;
};

}  // namespace clipcase
