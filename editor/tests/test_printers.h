// Printers for tests: one that writes a PDF file, one with nowhere to print
// (what a system without printers gives when no file has been chosen).
#pragma once

#include <QPrinter>
#include <QString>
#include <memory>

#include "printing/current_printer.h"

class TestPrinter : public clipcase::CurrentPrinter {
 public:
  // A printer without a destination.
  TestPrinter() : printer_(QPrinter::HighResolution) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
  }
  // A printer that writes `pdfFile`.
  explicit TestPrinter(const QString& pdfFile) : TestPrinter() {
    printer_.setOutputFileName(pdfFile);
  }

  QPrinter& printer() override { return printer_; }

 private:
  QPrinter printer_;
};
