// What CommonDialog1, the common dialog component, reaches the platform
// through: the program's current printer and the help viewer.  Empty members
// are filled with the real ones when the main window is made; tests put in
// their own (a PDF printer, no printer, a help viewer that records).
#pragma once

#include <memory>

#include "help/help_viewer.h"
#include "printing/current_printer.h"

namespace clipcase {

struct CommonDialogServices {
  std::shared_ptr<CurrentPrinter> printer;
  std::shared_ptr<HelpViewer> help;
};

}  // namespace clipcase
