/*
 * Runs an import or export on a worker thread while the window's thread spins a local event loop.
 * The worker's progress callbacks store the stage and counts in atomics and return false once the
 * cancelled flag is set. A timer on the window's thread reads those atomics every kRefreshMs to
 * update the label and bar, and it shows the box only after kShowAfterMs. For the whole run,
 * InputHold filters user input application-wide, so that only the box itself responds.
 */
#include "transfer/transfer_progress.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <limits>
#include <thread>

#include "app/grouped_number.h"

namespace clipcase {

namespace {

// The bar counts in int; a count beyond it is scaled down with its total.
std::pair<int, int> barSteps(int64_t done, int64_t total) {
  // A negative total counts as 0, and done is clamped to [0, total], so the bar's value never
  // exceeds its maximum. The +1 keeps the scaled total within int. For example, a total of 5 000
  // 000 000 gives scale 3, so the total becomes 1 666 666 666 and a done of 3 000 000 000 becomes
  // 1 000 000 000.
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

// Close is counted as input, so that the window cannot be closed while the work runs.
bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

// Drops every key, click and close meant for anything but the box, for as
// long as it lives: the window's commands and shut-down wait for the work.
class InputHold : public QObject {
 public:
  // Installed on the application, the filter sees events for every object before they arrive. The
  // destructor removes it, so the hold lasts exactly as long as run's scope.
  explicit InputHold(QWidget* box) : box_(box) { qApp->installEventFilter(this); }
  ~InputHold() override { qApp->removeEventFilter(this); }
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    // Non-input events such as paints and timers pass, and so does anything aimed at the box, so
    // that its Cancel and Escape still work.
    if (!isUserInput(event->type()) || inBox(target)) return false;
    // A close refused, not only passed over: close() reports it so.
    if (event->type() == QEvent::Close) event->ignore();
    return true;
  }

 private:
  // Widgets are matched by their top-level window. Window objects are compared with the box's
  // native window.
  bool inBox(QObject* target) const {
    if (auto* widget = qobject_cast<QWidget*>(target)) return widget->window() == box_;
    if (auto* window = qobject_cast<QWindow*>(target)) return window == box_->windowHandle();
    return false;
  }

  QWidget* box_;
};

}  // namespace

TransferProgress::TransferProgress(Work work, QWidget* window) : QDialog(window), work_(work) {
  setObjectName(QStringLiteral("transferProgress"));
  const bool importing = work == Work::kImport;
  setWindowTitle(importing ? QStringLiteral("Importing") : QStringLiteral("Exporting"));
  // The window takes no clicks while the box shows; the box's Cancel does.
  setWindowModality(Qt::WindowModal);
  auto* layout = new QVBoxLayout(this);
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("transferProgressText"));
  // Room for the longest text, so the box keeps its size as it counts.
  label_->setMinimumWidth(fontMetrics().horizontalAdvance(
      QStringLiteral("Importing 100 000 000 of 100 000 000 records\u2026")));
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("transferProgressBar"));
  bar_->setTextVisible(false);
  // A range of 0 to 0 shows a busy bar until a count is known.
  bar_->setRange(0, 0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  cancel_ = buttons->button(QDialogButtonBox::Cancel);
  // The rejected signal goes to the reject override below, which only raises the cancel flag. The
  // box stays up until the work returns.
  connect(buttons, &QDialogButtonBox::rejected, this, &TransferProgress::reject);
  layout->addWidget(label_);
  layout->addWidget(bar_);
  layout->addWidget(buttons);
  label_->setAccessibleName(QStringLiteral("Progress"));
  bar_->setAccessibleName(windowTitle());
  refresh();
}

TransferProgress::~TransferProgress() = default;

void TransferProgress::run(const std::function<void()>& work) {
  const InputHold hold(this);
  // The timer's lambda and the thread both refer to these locals. The join before returning keeps
  // them alive for the thread.
  std::atomic<bool> finished{false};
  std::exception_ptr thrown;
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  QTimer timer;
  timer.setInterval(kRefreshMs);
  connect(&timer, &QTimer::timeout, &loop, [&] {
    // A second path to quitting, alongside the quit the thread posts. It also stops refreshing
    // once the work is done.
    if (finished.load()) {
      loop.quit();
      return;
    }
    // The box stays hidden until the work has run for kShowAfterMs, so short work never flashes it
    // on screen.
    if (isHidden() && clock.elapsed() >= kShowAfterMs) show();
    refresh();
  });
  std::thread thread([&] {
    try {
      work();
    } catch (...) {
      // The exception is captured on the worker, where letting it escape would end the program. It
      // is rethrown on the caller's thread after the join.
      thrown = std::current_exception();
    }
    // The finished flag is set before the quit is posted, so whichever the loop sees first, it
    // ends.
    finished.store(true);
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  timer.start();
  // When the work finished before this point, the loop is not entered at all.
  if (!finished.load()) loop.exec();
  thread.join();
  timer.stop();
  // Hides the box whether or not it was shown.
  hide();
  if (thrown) std::rethrow_exception(thrown);
}

tessel_convert::Progress TransferProgress::files() {
  return [this](int64_t done, int64_t total) {
    filesDone_.store(done);
    filesTotal_.store(total);
    int starting = static_cast<int>(Stage::kStarting);
    // Moves the stage from kStarting to kReadingFiles only the first time. A later stage already
    // set by records() is not overwritten.
    stage_.compare_exchange_strong(starting, static_cast<int>(Stage::kReadingFiles));
    return !cancelled_.load();
  };
}

tessel_convert::RecordProgress TransferProgress::records() {
  // ImportStage::kReading maps to kReadingRecords; any other stage counts as appending.
  return [this](tessel_convert::ImportStage stage, int64_t done, int64_t total) {
    return report(
        stage == tessel_convert::ImportStage::kReading ? Stage::kReadingRecords : Stage::kAppending,
        done, total);
  };
}

tessel_convert::Progress TransferProgress::written() {
  return [this](int64_t done, int64_t total) { return report(Stage::kExporting, done, total); };
}

bool TransferProgress::report(Stage stage, int64_t done, int64_t total) {
  // Done and total are separate atomics, so a refresh may see one updated without the other.
  // barSteps clamps done to total.
  total_.store(total);
  done_.store(done);
  stage_.store(static_cast<int>(stage));
  return !cancelled_.load();
}

void TransferProgress::reject() {
  // exchange makes a second Cancel or Escape a no-op. QDialog::reject is not called, so the box
  // stays until run hides it.
  if (cancelled_.exchange(true)) return;
  cancel_->setEnabled(false);
  refresh();
}

QString TransferProgress::stageText() const {
  if (cancelled_.load()) return QStringLiteral("Cancelling\u2026");
  const auto stage = static_cast<Stage>(stage_.load());
  const int64_t done = done_.load();
  const int64_t total = total_.load();
  switch (stage) {
    case Stage::kStarting:
    case Stage::kReadingFiles:
    case Stage::kReadingRecords: {
      if (work_ == Work::kExport) return QStringLiteral("Reading the records\u2026");
      const int64_t files = filesTotal_.load();
      // For example, with 3 files and 0 done this reads "Reading file 1 of 3". The min keeps the
      // number at 3 once all files are done.
      QString text = files > 1 ? QStringLiteral("Reading file %1 of %2")
                                     .arg(groupedNumber(std::min(filesDone_.load() + 1, files)),
                                          groupedNumber(files))
                               : QStringLiteral("Reading the file");
      if (stage == Stage::kReadingRecords) {
        text += QStringLiteral(": %1 records so far").arg(groupedNumber(done));
      }
      return text + QStringLiteral("\u2026");
    }
    case Stage::kAppending:
      return QStringLiteral("Importing %1 of %2 records\u2026")
          .arg(groupedNumber(done), groupedNumber(total));
    case Stage::kExporting:
      return QStringLiteral("Exporting %1 of %2 records\u2026")
          .arg(groupedNumber(done), groupedNumber(total));
  }
  return {};
}

void TransferProgress::refresh() {
  label_->setText(stageText());
  const auto stage = static_cast<Stage>(stage_.load());
  if (stage == Stage::kAppending || stage == Stage::kExporting) {
    const auto [value, maximum] = barSteps(done_.load(), total_.load());
    bar_->setRange(0, maximum);
    bar_->setValue(value);
  } else {
    // The bar is determinate only while appending or exporting, when a total is reported.
    bar_->setRange(0, 0);  // reading: how much is left is not known
  }
}

}  // namespace clipcase
