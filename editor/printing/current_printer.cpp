#include "printing/current_printer.h"

#include <QPrinter>

namespace clipcase {

namespace {

class SystemDefaultPrinter final : public CurrentPrinter {
 public:
  QPrinter& printer() override {
    if (!printer_) {
      printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
      // Set once, when the printer is made: what the user chooses in Print
      // Setup replaces it for the rest of the run.
      printer_->setPageMargins(QMarginsF(kDefaultMarginMillimetres, kDefaultMarginMillimetres,
                                         kDefaultMarginMillimetres, kDefaultMarginMillimetres),
                               QPageLayout::Millimeter);
    }
    return *printer_;
  }

 private:
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace

std::shared_ptr<CurrentPrinter> CurrentPrinter::systemDefault() {
  return std::make_shared<SystemDefaultPrinter>();
}

bool hasDestination(const QPrinter& printer) {
  if (!printer.outputFileName().isEmpty()) return true;
  return printer.outputFormat() == QPrinter::NativeFormat && printer.isValid() &&
         !printer.printerName().isEmpty();
}

}  // namespace clipcase
