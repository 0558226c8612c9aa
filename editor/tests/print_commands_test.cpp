// Print and Print Setup on the offscreen platform: where the record goes,
// what happens with nowhere to print, and what the setup dialog keeps.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "dialogs/message_box.h"
#include "editor_fixture.h"
#include "test_printers.h"

using namespace clipcase;

// Drives the editor's Print and Print Setup commands through the fixture's window and checks the
// PDF written, the messages shown, and that the boxes, the data file and the store stay as they
// were. Each test puts a printer double into commonDialog_.printer before calling startForm.
// runPrint sends Print by menu, toolbar or Ctrl+P. answerPrintSetup queues a handler that dialogs_
// applies to the next dialog, so it is called before the command that opens that dialog. Every
// test writes its output into a fresh temporary folder made by init.
class PrintCommandsTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void withNowhereToPrintPrintReportsAndChangesNothing_data();
  void withNowhereToPrintPrintReportsAndChangesNothing();
  void aFileThatCannotBeWrittenIsReported();
  void aPageThatCannotBeStartedIsReported();
  void printWritesWhatTheBoxesShow_data();
  void printWritesWhatTheBoxesShow();
  void printSetupKeepsTheChosenFile();
  void printSetupCancelChangesNothing();

 private:
  // Runs Print as `how` says: a menu item, a toolbar key, or Ctrl+P typed
  // into one of the boxes.
  void runPrint(const QString& how);
  static QByteArray contents(const QString& path);
  // Answers the Print Setup dialog: chooses printing to `file`, then
  // presses OK or Cancel.
  void answerPrintSetup(const QString& file, bool accept);

  std::unique_ptr<QTemporaryDir> outputDir_;
};

// The fixture is set up first; a new QTemporaryDir replaces the last one, whose folder is removed
// when the unique_ptr deletes it, so no test sees another's output.
void PrintCommandsTest::init() {
  initFixture();
  outputDir_ = std::make_unique<QTemporaryDir>();
}

void PrintCommandsTest::cleanup() {
  cleanupFixture();
}

// Names starting with "mnu_" are action names for trigger, the two Ctrl+P strings pick a box, and
// any other text is taken as a toolbar button name such as "print".
void PrintCommandsTest::runPrint(const QString& how) {
  if (how.startsWith(QLatin1String("mnu_"))) {
    trigger(how.toLatin1().constData());
  } else if (how == QLatin1String("ctrl+p in name box") ||
             how == QLatin1String("ctrl+p in body box")) {
    // The window is made active and waited for so the key click reaches the focused box.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // The cast gives both branches of the conditional one type, since the name box and the body
    // box are different widget classes.
    QWidget* box =
        how.endsWith(QLatin1String("name box")) ? static_cast<QWidget*>(nameBox()) : bodyBox();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_P, Qt::ControlModifier);
  } else {
    form_->toolbarButtonClicked(how);
  }
}

// An unreadable or missing file gives an empty array, so a startsWith("%PDF") check on it fails.
QByteArray PrintCommandsTest::contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void PrintCommandsTest::answerPrintSetup(const QString& file, bool accept) {
  // The handler runs later, when the dialog is shown, so it copies file and accept instead of
  // referring to the arguments.
  dialogs_->answerNext([file, accept](QDialog& dialog) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    QVERIFY(printers);
    // findText gives -1 when there is no such entry, which the next check turns into a failure.
    const int toFile = printers->findText(QStringLiteral("Print to File (PDF)"));
    QVERIFY(toFile >= 0);
    printers->setCurrentIndex(toFile);
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    QVERIFY(fileName);
    fileName->setText(file);
    accept ? dialog.accept() : dialog.reject();
  });
}

// ---------------------------------------------------------------------------

void PrintCommandsTest::withNowhereToPrintPrintReportsAndChangesNothing_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("menu") << "mnu_file_print";
  QTest::newRow("toolbar") << "print";
  QTest::newRow("Ctrl+P") << "ctrl+p in body box";
}

void PrintCommandsTest::withNowhereToPrintPrintReportsAndChangesNothing() {
  QFETCH(QString, how);
  writeRecords({{"stored name", "stored body"}});
  // A printer given no output file stands for nowhere to print.
  commonDialog_.printer = std::make_shared<TestPrinter>();
  form_ = startForm();
  nameBox()->setText(QStringLiteral("typed name"));
  bodyBox()->setPlainText(QStringLiteral("typed\nbody"));
  // The data file's bytes and the folder's file list are taken before Print, to show afterwards
  // that printing wrote and created nothing.
  const QByteArray dataBefore = contents(dataFile());
  const QStringList filesBefore = QDir(programDir_->path()).entryList(QDir::Files);

  runPrint(how);

  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QCOMPARE(shown[0].text, QStringLiteral("Run-time error '482':\n\nPrinter error: there is no "
                                         "printer to print on. Choose a printer or a PDF file in "
                                         "File > Print Setup."));
  QCOMPARE(shown[0].style, int(MessageBox::kCritical));
  QCOMPARE(shown[0].title, QStringLiteral("DERO Rivaveder"));
  QCOMPARE(nameBox()->text(), QStringLiteral("typed name"));
  QCOMPARE(bodyBox()->toPlainText(), QStringLiteral("typed\nbody"));
  QCOMPARE(contents(dataFile()), dataBefore);
  QCOMPARE(QDir(programDir_->path()).entryList(QDir::Files), filesBefore);
  QVERIFY(QDir(outputDir_->path()).isEmpty());
  QVERIFY(form_->isVisible());
}

void PrintCommandsTest::aFileThatCannotBeWrittenIsReported() {
  // The folder in this path does not exist, so the document cannot be started there.
  const QString pdf = outputDir_->filePath(QStringLiteral("no such folder/record.pdf"));
  commonDialog_.printer = std::make_shared<TestPrinter>(pdf);
  form_ = startForm();
  nameBox()->setText(QStringLiteral("typed"));
  trigger("mnu_file_print");
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QCOMPARE(shown[0].text, QStringLiteral("Run-time error '482':\n\nPrinter error: the document "
                                         "could not be started on %1.")
                              .arg(pdf));
  QCOMPARE(nameBox()->text(), QStringLiteral("typed"));
  QVERIFY(form_->isVisible());
}

void PrintCommandsTest::aPageThatCannotBeStartedIsReported() {
  const QString pdf = outputDir_->filePath(QStringLiteral("record.pdf"));
  // The 200 lines set below make the body longer than one page, so Print has to start another
  // page.
  commonDialog_.printer = std::make_shared<OnePagePrinter>(pdf);
  form_ = startForm();
  nameBox()->setText(QStringLiteral("typed"));
  QStringList body;
  for (int i = 0; i < 200; ++i) body << QStringLiteral("line %1").arg(i);
  bodyBox()->setPlainText(body.join(QLatin1Char('\n')));
  trigger("mnu_file_print");
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QCOMPARE(shown[0].text, QStringLiteral("Run-time error '482':\n\nPrinter error: a new page "
                                         "could not be started on %1.")
                              .arg(pdf));
  QCOMPARE(nameBox()->text(), QStringLiteral("typed"));
  QCOMPARE(bodyBox()->toPlainText(), body.join(QLatin1Char('\n')));
  QVERIFY(form_->isVisible());
}

void PrintCommandsTest::printWritesWhatTheBoxesShow_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("menu") << "mnu_file_print";
  QTest::newRow("toolbar") << "print";
  QTest::newRow("Ctrl+P in the name box") << "ctrl+p in name box";
  QTest::newRow("Ctrl+P in the body box") << "ctrl+p in body box";
}

void PrintCommandsTest::printWritesWhatTheBoxesShow() {
  QFETCH(QString, how);
  const QString pdf = outputDir_->filePath(QStringLiteral("record.pdf"));
  commonDialog_.printer = std::make_shared<TestPrinter>(pdf);
  writeRecords({{"stored", "stored"}});
  form_ = startForm();
  nameBox()->setText(QStringLiteral("unsaved name"));
  bodyBox()->setPlainText(QStringLiteral("unsaved body"));

  runPrint(how);

  // "%PDF" is how every PDF file begins, so this shows a real document was written.
  QVERIFY(contents(pdf).startsWith("%PDF"));
  // Printing types nothing into the boxes and writes nothing to the store.
  QCOMPARE(nameBox()->text(), QStringLiteral("unsaved name"));
  QCOMPARE(bodyBox()->toPlainText(), QStringLiteral("unsaved body"));
  // The stored record keeps its name: the unsaved text was printed, not saved.
  QCOMPARE(readRecords()[0].name, std::string("stored"));
}

void PrintCommandsTest::printSetupKeepsTheChosenFile() {
  // The pointer is kept so the printer's chosen file can be read after the dialog.
  auto printer = std::make_shared<TestPrinter>();
  commonDialog_.printer = printer;
  form_ = startForm();
  const QString pdf = outputDir_->filePath(QStringLiteral("chosen.pdf"));
  answerPrintSetup(pdf, true);

  trigger("mnu_file_print_setup");

  QCOMPARE(dialogs_->shownTitles(), QList<QString>{QStringLiteral("Print Setup")});
  QCOMPARE(printer->printer().outputFileName(), pdf);
  // The chosen file must not exist yet, since Print Setup alone prints nothing.
  QVERIFY(!QFile::exists(pdf));  // setting up prints nothing
  // The choice holds for every later Print.
  for (int i = 0; i < 2; ++i) {
    // The file is removed before each Print so that finding it proves this Print wrote it; on the
    // first pass there is nothing to remove.
    QFile::remove(pdf);
    trigger("mnu_file_print");
    QVERIFY(contents(pdf).startsWith("%PDF"));
  }
}

void PrintCommandsTest::printSetupCancelChangesNothing() {
  const QString first = outputDir_->filePath(QStringLiteral("first.pdf"));
  auto printer = std::make_shared<TestPrinter>(first);
  commonDialog_.printer = printer;
  form_ = startForm();
  const QString other = outputDir_->filePath(QStringLiteral("other.pdf"));
  // A different file is chosen and then cancelled, so the printer should keep the first one.
  answerPrintSetup(other, false);

  trigger("mnu_file_print_setup");

  // takeShown also empties the list of shown messages; an empty result means Cancel showed no
  // error.
  QVERIFY(dialogs_->takeShown().isEmpty());  // Cancel is no error
  QCOMPARE(printer->printer().outputFileName(), first);
  trigger("mnu_file_print");
  QVERIFY(QFile::exists(first));
  QVERIFY(!QFile::exists(other));
}

QTEST_MAIN(PrintCommandsTest)
#include "print_commands_test.moc"
