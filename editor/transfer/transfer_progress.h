// The progress dialog of an import or export.  It appears only when the
// work lasts (a short one shows nothing, and no dialog stands in a test's
// way), is never run modally itself, and its Cancel stops the work at the
// conversion's next report, before anything is written.
#pragma once

#include <QString>
#include <memory>

#include "tessel_convert/convert.h"

class QProgressDialog;
class QWidget;

namespace clipcase {

class TransferProgress {
 public:
  TransferProgress(QWidget* parent, const QString& label);
  ~TransferProgress();
  TransferProgress(const TransferProgress&) = delete;
  TransferProgress& operator=(const TransferProgress&) = delete;

  // The conversion's progress callback: moves the bar, lets the dialog
  // take its events (Cancel among them) and answers false once cancelled.
  // Valid while this object lives.
  tessel_convert::Progress callback();

  // How long the work runs before the dialog appears.
  static constexpr int kShowAfterMs = 500;

 private:
  bool step(int64_t done, int64_t total);

  std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace clipcase
