// Errors a command does not handle, whatever they are: each is told as a
// run-time error and the program goes on with the typed text, from a
// command of the menus and from a step of start-up or shut-down alike.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <exception>
#include <new>
#include <stdexcept>

#include "dialogs/message_box.h"
#include "dialogs/uncaught_error.h"
#include "editor_fixture.h"

using namespace clipcase;

namespace {

// The exceptions the tests raise, by name.
std::exception_ptr exceptionNamed(const QString& name) {
  if (name == QLatin1String("out of memory")) return std::make_exception_ptr(std::bad_alloc());
  if (name == QLatin1String("a fault of the program"))
    return std::make_exception_ptr(std::length_error("vector::reserve"));
  if (name == QLatin1String("nameless")) return std::make_exception_ptr(std::exception());
  if (name == QLatin1String("a file refused")) {
    return std::make_exception_ptr(
        tessel32::StoreError::Standard(tessel32::err::kPermissionDenied));
  }
  if (name == QLatin1String("an import under way")) {
    return std::make_exception_ptr(tessel32::StoreError::Tessel(
        tessel32::err::kPermissionDenied,
        "The file is busy: another program is importing records into it; no record was "
        "appended."));
  }
  // What the store raises when another program holds its append lock.
  return std::make_exception_ptr(tessel32::StoreError::Tessel(
      tessel32::err::kPermissionDenied,
      "The file is busy: another program has held its append lock for 5 seconds; no record "
      "was appended."));
}

}  // namespace

class CommandErrorsTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void init() { initFixture(); }
  void cleanup() { cleanupFixture(); }

  void anyErrorIsToldAndTheProgramGoesOn_data();
  void anyErrorIsToldAndTheProgramGoesOn();
  void anyErrorOfAStepIsTold_data();
  void anyErrorOfAStepIsTold();
  void anErrorWhileClosingAsksBeforeTheTextIsLost();

 private:
  static void addErrorRows();
};

void CommandErrorsTest::addErrorRows() {
  QTest::addColumn<QString>("error");    // an exception by name
  QTest::addColumn<QString>("message");  // the box's text
  QTest::newRow("out of memory") << "out of memory"
                                 << "Run-time error '7':\n\nOut of memory";
  QTest::newRow("a fault of the program")
      << "a fault of the program"
      << "Run-time error '51':\n\nInternal error: vector::reserve";
  QTest::newRow("nameless") << "nameless"
                            << "Run-time error '51':\n\nInternal error: std::exception";
  QTest::newRow("a busy file") << "a busy file"
                               << "Run-time error '70':\n\nThe file is busy: another program has "
                                  "held its append lock for 5 seconds; no record was appended.";
}

void CommandErrorsTest::anyErrorIsToldAndTheProgramGoesOn_data() {
  QTest::addColumn<QString>("error");
  QTest::addColumn<QString>("message");
  QTest::addColumn<int>("style");
  const int critical = MessageBox::kCritical;
  QTest::newRow("out of memory") << "out of memory" << "Run-time error '7':\n\nOut of memory"
                                 << critical;
  QTest::newRow("a fault of the program")
      << "a fault of the program" << "Run-time error '51':\n\nInternal error: vector::reserve"
      << critical;
  QTest::newRow("a file refused") << "a file refused" << "Run-time error '70':\n\nPermission denied"
                                  << critical;
  QTest::newRow("a busy file")
      << "a busy file"
      << "Another program is adding records to the library, so no record was added. Try New "
         "again in a moment."
      << int(MessageBox::kExclamation);
  QTest::newRow("an import under way")
      << "an import under way"
      << "Another program is importing records into the library, so no record was added. Try "
         "New again when the import is done."
      << int(MessageBox::kExclamation);
}

// New saves the record on screen, then appends: the append fails.  Another
// program's append holding the file is told plainly, as no fault.
void CommandErrorsTest::anyErrorIsToldAndTheProgramGoesOn() {
  QFETCH(QString, error);
  QFETCH(QString, message);
  QFETCH(int, style);
  writeRecords({{"a", "first"}});
  form_ = startForm();
  nameBox()->setText(QStringLiteral("typed"));
  faults_.appends = exceptionNamed(error);
  trigger("mnu_file_new");
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QCOMPARE(shown[0].text, message);
  QCOMPARE(shown[0].style, style);
  // The text was saved before the append, and stays on screen; no record
  // was added.
  QCOMPARE(nameBox()->text(), QStringLiteral("typed"));
  QCOMPARE(readRecords().size(), size_t{1});
  QCOMPARE(readRecords()[0].name, std::string("typed"));
  QVERIFY(form_->isVisible());
  // Once the cause is gone, New works.
  faults_.appends = nullptr;
  trigger("mnu_file_new");
  QVERIFY(dialogs_->takeShown().isEmpty());
  QCOMPARE(readRecords().size(), size_t{2});
  QCOMPARE(nameBox()->text(), QString());
}

void CommandErrorsTest::anyErrorOfAStepIsTold_data() {
  addErrorRows();
}

// Start-up's first record and shut-down's closing of the file run as steps
// whose errors are told and end only the step.
void CommandErrorsTest::anyErrorOfAStepIsTold() {
  QFETCH(QString, error);
  QFETCH(QString, message);
  const std::exception_ptr raised = exceptionNamed(error);
  bool after = false;
  reportingErrors(*dialogs_, nullptr, [&] {
    std::rethrow_exception(raised);
    after = true;
  });
  QVERIFY(!after);
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QCOMPARE(shown[0].text, message);
  QCOMPARE(shown[0].style, int(MessageBox::kCritical));
}

// Shut-down's save fails with an error that is not the store's: closing
// asks, No keeps the window and the text, Yes closes.
void CommandErrorsTest::anErrorWhileClosingAsksBeforeTheTextIsLost() {
  writeRecords({{"a", "first"}});
  form_ = startForm();
  nameBox()->setText(QStringLiteral("typed"));
  faults_.fieldWrites = std::make_exception_ptr(std::bad_alloc());
  dialogs_->setNextAnswer(MessageBox::kNo);
  QVERIFY(!form_->close());
  QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QVERIFY(shown[0].text.startsWith(QStringLiteral("Run-time error '7':\n\nOut of memory")));
  QVERIFY(shown[0].text.endsWith(QStringLiteral("Close anyway and lose what was typed into it?")));
  QVERIFY(form_->isVisible());
  QCOMPARE(nameBox()->text(), QStringLiteral("typed"));
  dialogs_->setNextAnswer(MessageBox::kYes);
  QVERIFY(form_->close());
  QCOMPARE(dialogs_->takeShown().size(), 1);
  faults_.fieldWrites = nullptr;
  QCOMPARE(readRecords()[0].name, std::string("a"));
}

QTEST_MAIN(CommandErrorsTest)
#include "command_errors_test.moc"
