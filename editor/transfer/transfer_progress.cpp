#include "transfer/transfer_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>
#include <limits>

namespace clipcase {

namespace {

// The bar counts in int; a count beyond it is scaled down with its total.
std::pair<int, int> barSteps(int64_t done, int64_t total) {
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  total = std::max<int64_t>(total, 0);
  done = std::clamp<int64_t>(done, 0, total);
  if (total > kMax) {
    const int64_t scale = total / kMax + 1;
    done /= scale;
    total /= scale;
  }
  return {static_cast<int>(done), static_cast<int>(total)};
}

}  // namespace

TransferProgress::TransferProgress(QWidget* parent, const QString& label)
    : dialog_(std::make_unique<QProgressDialog>(label, QStringLiteral("Cancel"), 0, 0, parent)) {
  dialog_->setObjectName(QStringLiteral("transferProgress"));
  dialog_->setWindowTitle(QCoreApplication::applicationName());
  // Window-modal once it shows: the window takes no clicks meanwhile, the
  // dialog's Cancel does.
  dialog_->setWindowModality(Qt::WindowModal);
  dialog_->setMinimumDuration(kShowAfterMs);
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
}

TransferProgress::~TransferProgress() = default;

tessel_convert::Progress TransferProgress::callback() {
  return [this](int64_t done, int64_t total) { return step(done, total); };
}

bool TransferProgress::step(int64_t done, int64_t total) {
  const auto [value, maximum] = barSteps(done, total);
  if (dialog_->maximum() != maximum) dialog_->setMaximum(maximum);
  dialog_->setValue(value);
  // Until the dialog shows, the window would take the user's clicks and
  // keys: only other events (timers, painting) are handled then.
  QCoreApplication::processEvents(dialog_->isVisible() ? QEventLoop::AllEvents
                                                       : QEventLoop::ExcludeUserInputEvents);
  return !dialog_->wasCanceled();
}

}  // namespace clipcase
