// The program's one current printer.  It starts as the system's default
// printer, with margins of kDefaultMarginMillimetres on every side, and is
// kept for the whole run: Print Setup changes its settings in place (another
// printer, a PDF file, the paper, the margins) and every later Print uses
// them.  Tests put in a printer of their own: one that prints to a PDF file,
// or one with nowhere to print.
#pragma once

#include <memory>

class QPrinter;

namespace clipcase {

// The page's margins until the user chooses others: the printer's own
// (10 points) would start the text a few millimetres from the paper's edge.
inline constexpr double kDefaultMarginMillimetres = 20;

class CurrentPrinter {
 public:
  virtual ~CurrentPrinter() = default;
  // The current printer, the same object for the whole run.
  virtual QPrinter& printer() = 0;

  // The system's default printer, made when it is first asked for, so a
  // start-up that never prints never waits for the print system.
  static std::shared_ptr<CurrentPrinter> systemDefault();
};

// Whether `printer` has somewhere to print: a printer of the system, or a
// file to write.  With no printer installed the system's default is a PDF
// printer without a file.
bool hasDestination(const QPrinter& printer);

}  // namespace clipcase
