// The progress box of an import or an export, and the thread the work runs
// on.  The work never runs on the window's thread: the window keeps
// painting, the box counts as the work goes and its Cancel is answered at
// once ("Cancelling..."), while the work stops at its next report.
//
// Meanwhile the window takes no input (no command can start beside the
// work, and it cannot be closed): before the box shows, its keys and clicks
// are dropped; once it shows, the box is window-modal.  A short work ends
// before the box would show, and nothing flashes on the screen.
#pragma once

#include <QDialog>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>

#include "tessel_convert/convert.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace clipcase {

class TransferProgress : public QDialog {
  Q_OBJECT

 public:
  enum class Work { kImport, kExport };

  TransferProgress(Work work, QWidget* window);
  ~TransferProgress() override;

  // Runs `work` on a thread of its own and returns when it has returned;
  // what it throws is thrown again here.  `work` reports through the
  // callbacks below.
  void run(const std::function<void()>& work);

  // The callbacks the conversion is handed; each may be called from any
  // thread and answers false once Cancel was pressed.
  //   files:   an import's input files read, done of total;
  //   records: an import's records read, then appended;
  //   written: an export's records written, done of total.
  tessel_convert::Progress files();
  tessel_convert::RecordProgress records();
  tessel_convert::Progress written();

  bool cancelRequested() const { return cancelled_.load(); }

  // How long the work runs before the box shows, and how often it counts.
  static constexpr int kShowAfterMs = 400;
  static constexpr int kRefreshMs = 50;

 public slots:
  // Cancel, Escape and the box's close button: the work is told to stop.
  void reject() override;

 private:
  enum class Stage : int { kStarting, kReadingFiles, kReadingRecords, kAppending, kExporting };

  bool report(Stage stage, int64_t done, int64_t total);
  void refresh();
  QString stageText() const;

  Work work_;
  QLabel* label_;
  QProgressBar* bar_;
  QPushButton* cancel_;
  std::atomic<bool> cancelled_{false};
  std::atomic<int> stage_{static_cast<int>(Stage::kStarting)};
  std::atomic<int64_t> done_{0};
  std::atomic<int64_t> total_{0};
  std::atomic<int64_t> filesDone_{0};
  std::atomic<int64_t> filesTotal_{0};
};

}  // namespace clipcase
