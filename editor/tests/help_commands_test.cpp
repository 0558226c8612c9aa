// The Help menu on the offscreen platform: which help the commands ask the
// viewer for (file, command, context), how a help file that is missing is
// reported, and the About box.
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "dialogs/message_box.h"
#include "editor_fixture.h"
#include "help/help_window.h"
#include "recording_help_viewer.h"

using namespace clipcase;

// Registers HelpCall with the meta-type system so QFETCH can carry it in data-driven rows, then
// drives the Help commands through the editor fixture. Every test builds the form with startForm.
// The viewer-recording tests first put a RecordingHelpViewer into commonDialog_ so the help
// requests are kept in its calls list. Messages the form shows are collected by dialogs_ and read
// back with takeShown, so each test can count and inspect them. init and cleanup wrap each test
// function in the fixture's setup and teardown.
Q_DECLARE_METATYPE(HelpCall)

class HelpCommandsTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void commandsAskTheViewer_data();
  void commandsAskTheViewer();
  void f1LeavesTheBoxesAlone_data();
  void f1LeavesTheBoxesAlone();
  void aMissingHelpFileIsReportedAndTheProgramGoesOn();
  void aboutShowsTheVersion();

 private:
  std::shared_ptr<RecordingHelpViewer> startWithRecordingViewer();
};

void HelpCommandsTest::init() {
  initFixture();
}

void HelpCommandsTest::cleanup() {
  cleanupFixture();
}

// The viewer is stored before startForm runs, so the form is built with it already in place; the
// returned pointer lets the test read calls afterwards.
std::shared_ptr<RecordingHelpViewer> HelpCommandsTest::startWithRecordingViewer() {
  auto viewer = std::make_shared<RecordingHelpViewer>();
  commonDialog_.help = viewer;
  form_ = startForm();
  return viewer;
}

// ---------------------------------------------------------------------------

void HelpCommandsTest::commandsAskTheViewer_data() {
  QTest::addColumn<QString>("command");  // a menu item or a toolbar key
  QTest::addColumn<HelpCall>("call");
  // Three rows share one expected call, so Contents, Search and the toolbar help key must ask the
  // viewer identically; only technical support expects a different call.
  const HelpCall topics{QStringLiteral("pagehoard.hlp"), 11, 0};
  QTest::newRow("Contents") << "mnu_help_contents" << topics;
  QTest::newRow("Search for help on...") << "mnu_help_search" << topics;
  QTest::newRow("toolbar help") << "help" << topics;
  QTest::newRow("Obtaining technical support")
      << "mnu_help_tech" << HelpCall{QStringLiteral("pagehoard.hlp"), 1, 10};
}

void HelpCommandsTest::commandsAskTheViewer() {
  QFETCH(QString, command);
  QFETCH(HelpCall, call);
  const auto viewer = startWithRecordingViewer();
  // Keys with the mnu_ prefix are menu action object names and are triggered; any other key, such
  // as help, is passed to the toolbar handler.
  if (command.startsWith(QLatin1String("mnu_"))) {
    trigger(command.toLatin1().constData());
  } else {
    form_->toolbarButtonClicked(command);
  }
  // Comparing against a one-element list also checks that exactly one call was made, so a
  // duplicate request fails the row.
  QCOMPARE(viewer->calls, QList<HelpCall>{call});
}

void HelpCommandsTest::f1LeavesTheBoxesAlone_data() {
  QTest::addColumn<QString>("box");
  QTest::newRow("name box") << "Text2(0)";
  QTest::newRow("body box") << "Text2(1)";
}

void HelpCommandsTest::f1LeavesTheBoxesAlone() {
  QFETCH(QString, box);
  const auto viewer = startWithRecordingViewer();
  nameBox()->setText(QStringLiteral("name"));
  bodyBox()->setPlainText(QStringLiteral("body"));
  // The test waits for activation so the F1 key event is sent while the form is the active window.
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  QWidget* focus = form_->findChild<QWidget*>(box);
  focus->setFocus();
  QTest::keyClick(focus, Qt::Key_F1);
  QCOMPARE(viewer->calls, (QList<HelpCall>{{QStringLiteral("pagehoard.hlp"), 11, 0}}));
  // Unchanged box text shows F1 opened help without editing the focused box; the last check ties
  // F1 to the Contents action's shortcut.
  QCOMPARE(nameBox()->text(), QStringLiteral("name"));
  QCOMPARE(bodyBox()->toPlainText(), QStringLiteral("body"));
  QCOMPARE(form_->findChild<QAction*>("mnu_help_contents")->shortcut(), QKeySequence(Qt::Key_F1));
}

void HelpCommandsTest::aMissingHelpFileIsReportedAndTheProgramGoesOn() {
  // The real viewer, on a program directory without the help file.
  form_ = startForm();
  nameBox()->setText(QStringLiteral("typed"));
  // No recording viewer is installed here, so the fixture's program directory, which lacks the
  // help file, leads to the error report.
  trigger("mnu_help_contents");
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QVERIFY2(shown[0].text.startsWith(QStringLiteral("Run-time error '53':\n\nFile not found: the "
                                                   "help file pagehoard.hlp is in none of these "
                                                   "folders: ")),
           qPrintable(shown[0].text));
  // The cleaned program directory must appear among the folders listed in the message.
  QVERIFY(shown[0].text.contains(QDir::cleanPath(programDir_->path())));
  QCOMPARE(shown[0].style, int(MessageBox::kCritical));
  // No HelpWindow may be left open at top level after the failure.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    QVERIFY(!qobject_cast<HelpWindow*>(window));
  }
  QCOMPARE(nameBox()->text(), QStringLiteral("typed"));
  QVERIFY(form_->isVisible());
}

void HelpCommandsTest::aboutShowsTheVersion() {
  form_ = startForm();
  trigger("mnu_help_about");
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  // PROJECT_VERSION is spliced into the literal at compile time, so the expected text follows the
  // build's version.
  QCOMPARE(shown[0].text, QStringLiteral("DERO Rivaveder (clipcase) version " PROJECT_VERSION
                                         ", a library of code cliplings."));
  QCOMPARE(shown[0].style, 64);
  QCOMPARE(shown[0].title, QStringLiteral("About DERO Rivaveder"));
}

QTEST_MAIN(HelpCommandsTest)
#include "help_commands_test.moc"
