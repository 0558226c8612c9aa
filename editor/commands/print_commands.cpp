/*
 * Prints the name and body as they stand in the boxes on the shared printer, or opens the printer
 * setup. Before anything is printed, a printer with no destination raises RuntimeError.
 */
#include "commands/print_commands.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>

#include "app/runtime_error.h"
#include "commands/command_context.h"
#include "commands/common_dialog1.h"
#include "printing/current_printer.h"
#include "printing/record_printer.h"
#include "record/body_text.h"
#include "record/record_view.h"

namespace clipcase {

namespace {

// Where the document goes, as the user chose it: the file or the printer.
QString destinationOf(const QPrinter& printer) {
  // A chosen output file wins over the printer name, so a PDF picked in Print Setup is named
  // instead of the printer.
  return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

}  // namespace

void printRecord(CommandContext& context, CommandOrigin) {
  QPrinter& printer = context.environment.commonDialog.printer->printer();
  if (!hasDestination(printer)) {
    throw RuntimeError(kPrinterError,
                       QStringLiteral("Printer error: there is no printer to print on. Choose a "
                                      "printer or a PDF file in File > Print Setup."));
  }
  // The name box's text and the body's typed text are read straight from the boxes, so unsaved
  // edits are printed as shown.
  RecordPrinter(printer, destinationOf(printer))
      .print(context.view.nameBox()->text(), typedText(*context.view.bodyBox()));
}

void printSetup(CommandContext& context, CommandOrigin) {
  context.commonDialog().showPrinter();
}

}  // namespace clipcase
