// Printers for tests: one that writes a PDF file, one with nowhere to print
// (what a system without printers gives when no file has been chosen), and
// one that prints the first page of a PDF file and cannot start another (a
// printer that went away meanwhile).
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

class OnePagePrinter : public clipcase::CurrentPrinter {
 public:
  explicit OnePagePrinter(const QString& pdfFile) : printer_(QPrinter::HighResolution) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(pdfFile);
  }

  QPrinter& printer() override { return printer_; }

 private:
  class Printer : public QPrinter {
   public:
    using QPrinter::QPrinter;
    bool newPage() override { return false; }
  };
  Printer printer_;
};
