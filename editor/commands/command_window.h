// What a command needs of the main window, and nothing more: a parent for
// its dialogs, the busy pointer, a passing word in the status bar, the
// toolbar's customization, the library list and closing.
// The window implements it; a handler never sees the window's class or its
// widgets.
#pragma once

class QString;
class QWidget;

namespace clipcase {

class CommandWindow {
 public:
  virtual ~CommandWindow() = default;

  // The window, as the parent of the dialogs and message boxes a command
  // shows.
  virtual QWidget* dialogParent() = 0;
  // The busy pointer pair.
  virtual void SetHourglass() = 0;
  virtual void ResetPointer() = 0;
  // Shows `text` in the status bar for a few seconds, where it tells of
  // something a command did not do without stopping the user with a box.
  virtual void showStatus(const QString& text) = 0;
  // Runs the toolbar's customization (the permission, then the dialog).
  virtual void customizeToolbar() = 0;
  // Saves the toolbar's arrangement as it stands now.
  virtual void saveToolbarArrangement() = 0;
  // Closes the window, which runs shut-down.
  virtual void closeWindow() = 0;
  // Shows the library list with the caret in its filter box, or hides it
  // when its filter box has the caret already.
  virtual void showLibraryList() = 0;
};

// The hourglass over the window for as long as it lives, so that an error
// raised meanwhile still gives the pointer back.
class HourglassPointer {
 public:
  explicit HourglassPointer(CommandWindow& window) : window_(window) { window_.SetHourglass(); }
  ~HourglassPointer() { window_.ResetPointer(); }
  HourglassPointer(const HourglassPointer&) = delete;
  HourglassPointer& operator=(const HourglassPointer&) = delete;

 private:
  CommandWindow& window_;
};

}  // namespace clipcase
