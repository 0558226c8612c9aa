// The progress box of Import and Export, with a work of the test's own on
// the box's thread: the window's thread goes on (timers fire, the box shows
// and counts), Cancel reaches the work at once, the window takes no keys
// and cannot be closed meanwhile, a short work shows nothing, and what the
// work throws comes back to the caller.
#include "transfer/transfer_progress.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace clipcase;
using tessel_convert::ImportStage;

namespace {

using Clock = std::chrono::steady_clock;
using Report = std::function<void(TransferProgress&)>;

// Waits on the work's thread until `flag` is set, for at most 10 s.
bool waitFor(const std::atomic<bool>& flag) {
  // The 10 s deadline lets the work give up rather than hang the test; the tests then fail on the
  // flags they check after `run` returns.
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (!flag.load()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Runs `poll` on the window's thread every few milliseconds while the
// work runs.
class Poller {
 public:
  // The timer starts at once with a 5 ms interval and fires on the thread that built the Poller,
  // the window's thread, for as long as the Poller lives.
  explicit Poller(std::function<void()> poll) {
    QObject::connect(&timer_, &QTimer::timeout, std::move(poll));
    timer_.start(5);
  }

 private:
  // Held by value, so polling stops when the Poller leaves scope at the end of each test.
  QTimer timer_;
};

QString labelOf(TransferProgress& box) {
  // The label is found by its object name "transferProgressText"; the tests read it only on the
  // window's thread.
  return box.findChild<QLabel*>(QStringLiteral("transferProgressText"))->text();
}

// A small top-level window with one line edit, used as the box's parent so a test can see whether
// typed keys reach it.
class Window : public QWidget {
 public:
  Window() {
    auto* layout = new QVBoxLayout(this);
    box = new QLineEdit(this);
    layout->addWidget(box);
    resize(300, 100);
  }
  QLineEdit* box;

 protected:
  // Accepting every close means a close refused during `run` is refused by the progress box, not
  // by this window.
  void closeEvent(QCloseEvent* event) override { event->accept(); }
};

}  // namespace

class TransferProgressTest : public QObject {
  Q_OBJECT

 private slots:
  void countsAndCancelsWhileTheWindowRuns();
  void stagesAreToldInWords_data();
  void stagesAreToldInWords();
  void theWindowTakesNoInputMeanwhile();
  void aShortWorkShowsNothing();
  void whatTheWorkThrowsComesBack();
};

void TransferProgressTest::countsAndCancelsWhileTheWindowRuns() {
  Window window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The callback is taken before `run`; called from the work, it reports stage, done and total,
  // and its return value tells the work whether to go on.
  TransferProgress box(TransferProgress::Work::kImport, &window);
  const tessel_convert::RecordProgress records = box.records();

  std::atomic<bool> counted{false};
  std::atomic<bool> answeredFalse{false};
  int ticks = 0;
  bool sawCount = false;
  bool sawCancelling = false;
  // Runs on the window's thread while `run` waits; the label there may lag behind `counted`, so
  // the check repeats until it shows the count.
  Poller poller([&] {
    ++ticks;  // the window's thread runs while the work does
    if (!counted.load() || !box.isVisible()) return;
    if (!sawCount && labelOf(box) == QStringLiteral("Importing 150 of 300 records\u2026")) {
      auto* bar = box.findChild<QProgressBar*>(QStringLiteral("transferProgressBar"));
      QCOMPARE(bar->maximum(), 300);
      QCOMPARE(bar->value(), 150);
      sawCount = true;
      // Escape acts as Cancel: the label changes and the button is disabled at once, but the box
      // stays until the work returns.
      QTest::keyClick(&box, Qt::Key_Escape);  // Escape is Cancel
      QCOMPARE(labelOf(box), QStringLiteral("Cancelling\u2026"));
      QVERIFY(!box.findChild<QPushButton*>()->isEnabled());
      QVERIFY(box.isVisible());  // until the work has stopped
      sawCancelling = true;
    }
  });
  std::atomic<bool> firstAnswer{false};
  // `run` returns only after the work has returned, while the window's event loop keeps turning
  // the poller.
  box.run([&] {
    // No Cancel yet, so the first report must answer true.
    firstAnswer.store(records(ImportStage::kAppending, 150, 300));
    counted.store(true);
    // The work goes on until told to stop, as an append between batches.
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
      // Once Cancel was pressed, the callback answers false, and the work stops as an importer
      // would between batches.
      if (!records(ImportStage::kAppending, 150, 300)) {
        answeredFalse.store(true);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  QVERIFY(firstAnswer.load());
  QVERIFY(sawCount);
  QVERIFY(sawCancelling);
  QVERIFY(answeredFalse.load());
  QVERIFY(box.cancelRequested());
  // More than one tick proves the window's thread ran events while the work was going.
  QVERIFY(ticks > 1);
  QVERIFY(box.isHidden());
}

// `barMaximum` 0 is the case where no total is known yet, as while a file is still being read.
void TransferProgressTest::stagesAreToldInWords_data() {
  QTest::addColumn<bool>("exporting");
  QTest::addColumn<Report>("report");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("barMaximum");
  QTest::newRow("import starts") << false << Report([](TransferProgress&) {})
                                 << QStringLiteral("Reading the file\u2026") << 0;
  // The file index counts from zero: (0, 1) is the only file and gives "the file", while (1, 5)
  // below gives "file 2 of 5"; counts are grouped in threes with a space, so 4096 shows as "4
  // 096".
  QTest::newRow("one file read") << false << Report([](TransferProgress& box) {
    box.files()(0, 1);
    box.records()(ImportStage::kReading, 4096, 0);
  }) << QStringLiteral("Reading the file: 4 096 records so far\u2026")
                                 << 0;
  QTest::newRow("second of five files") << false << Report([](TransferProgress& box) {
    box.files()(1, 5);
    box.records()(ImportStage::kReading, 8192, 0);
  }) << QStringLiteral("Reading file 2 of 5: 8 192 records so far\u2026")
                                        << 0;
  // When appending, the wording and the bar follow the record counts only; the file count (5, 5)
  // no longer shows.
  QTest::newRow("appending") << false << Report([](TransferProgress& box) {
    box.files()(5, 5);
    box.records()(ImportStage::kAppending, 36200, 100000);
  }) << QStringLiteral("Importing 36 200 of 100 000 records\u2026")
                             << 100000;
  QTest::newRow("export starts") << true << Report([](TransferProgress&) {})
                                 << QStringLiteral("Reading the records\u2026") << 0;
  // Export needs no file count: `written()(1000, 2500)` gives the label and a bar maximum of 2500.
  QTest::newRow("exporting") << true
                             << Report([](TransferProgress& box) { box.written()(1000, 2500); })
                             << QStringLiteral("Exporting 1 000 of 2 500 records\u2026") << 2500;
}

void TransferProgressTest::stagesAreToldInWords() {
  QFETCH(bool, exporting);
  QFETCH(Report, report);
  QFETCH(QString, text);
  QFETCH(int, barMaximum);
  Window window;
  window.show();
  TransferProgress box(
      exporting ? TransferProgress::Work::kExport : TransferProgress::Work::kImport, &window);
  std::atomic<bool> reported{false};
  std::atomic<bool> seen{false};
  // `seen` is set only once the box is visible, since the box shows only after some delay.
  Poller poller([&] {
    if (reported.load() && box.isVisible() && labelOf(box) == text) seen.store(true);
  });
  box.run([&] {
    report(box);
    reported.store(true);
    // The work waits for the poller so that the box has time to show; without this wait the work
    // would end before the box appears.
    waitFor(seen);
  });
  QVERIFY2(seen.load(), qPrintable(labelOf(box)));
  QCOMPARE(box.findChild<QProgressBar*>(QStringLiteral("transferProgressBar"))->maximum(),
           barMaximum);
}

void TransferProgressTest::theWindowTakesNoInputMeanwhile() {
  Window window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  TransferProgress box(TransferProgress::Work::kExport, &window);
  std::atomic<bool> tried{false};
  bool once = false;
  // Acts on the first tick only.
  Poller poller([&] {
    if (once) return;
    once = true;
    // Before the box shows: keys, clicks and a close are dropped.
    QVERIFY(box.isHidden());
    QTest::keyClicks(window.box, QStringLiteral("typed"));
    QTest::mouseClick(window.box, Qt::LeftButton);
    // The close is refused even though `Window::closeEvent` would accept it.
    QVERIFY(!window.close());
    tried.store(true);
  });
  // The work lasts until the poller has made its attempts.
  box.run([&] { waitFor(tried); });
  QVERIFY(tried.load());
  QCOMPARE(window.box->text(), QString());
  QVERIFY(window.isVisible());
  // Afterwards the window takes them again.
  QTest::keyClicks(window.box, QStringLiteral("typed"));
  QCOMPARE(window.box->text(), QStringLiteral("typed"));
}

void TransferProgressTest::aShortWorkShowsNothing() {
  Window window;
  window.show();
  TransferProgress box(TransferProgress::Work::kImport, &window);
  bool shown = false;
  Poller poller([&] { shown = shown || box.isVisible(); });
  // An empty work returns before the box's delay is up, so the poller never finds the box visible.
  box.run([] {});
  QVERIFY(!shown);
  QVERIFY(box.isHidden());
}

// The window is never shown; the work's std::runtime_error still reaches the caller of `run` with
// its type intact.
void TransferProgressTest::whatTheWorkThrowsComesBack() {
  Window window;
  TransferProgress box(TransferProgress::Work::kImport, &window);
  QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                           box.run([] { throw std::runtime_error("out of luck"); }));
}

QTEST_MAIN(TransferProgressTest)
#include "transfer_progress_test.moc"
