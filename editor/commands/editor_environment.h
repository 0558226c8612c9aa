// What the main window takes from outside: where the program lives, how the
// store object is made, and the seams through which dialogs and platform
// services are reached.  Every member left empty is filled with the real
// thing; tests put in their own.
#pragma once

#include <QString>
#include <memory>

#include "commands/common_dialog_services.h"
#include "datafile/file_access.h"
#include "datafile/store_reference.h"
#include "dialogs/modal_dialogs.h"
#include "platform/desktop_windows.h"
#include "platform/keyboard_indicators.h"

namespace clipcase {

struct EditorEnvironment {
  // The directory that holds the program, where the data file lives.
  QString programDirectory;
  // Makes the store object; empty for the library's factory.
  StoreReference::Factory storeFactory;
  // Runs modal dialogs; null for the real, modal event loop.
  std::shared_ptr<ModalDialogs> dialogs;
  // The lock keys' states; null for the platform's own.
  std::unique_ptr<KeyboardIndicators> indicators;
  // Other applications' windows, for Copy all; null for the platform's own.
  std::shared_ptr<DesktopWindows> desktopWindows;
  // The current printer and the help viewer; each null for the real one.
  CommonDialogServices commonDialog;
  // Whether files may be written; null for the file system's own answers.
  std::shared_ptr<FileAccess> fileAccess;
};

}  // namespace clipcase
