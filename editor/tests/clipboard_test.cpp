// Cut, Copy, Paste, Copy all and the body box's layout, on the offscreen
// platform: the clipboard is the application's own, and other programs'
// windows are a fake that logs what Copy all asks of them; what Copy all
// did not do shows in the status bar.
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include "app/app_identity.h"
#include "copyall/copy_all_settings.h"
#include "editor_fixture.h"
#include "record/body_text.h"
#include "window/body_layout.h"
#include "window/form1.h"

using namespace clipcase;

namespace {

// Selects body[start, end) of the body box, the cursor ending at `end`.
void selectInBody(QPlainTextEdit* body, int start, int end) {
  QTextCursor cursor = body->textCursor();
  // Both calls start from the box's own cursor: the first moves anchor and position to start, and
  // the second moves only the position, so a start greater than end gives a selection made
  // backwards.
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  // textCursor() hands back a copy, so the selection shows in the box only once the changed cursor
  // is set back on it.
  body->setTextCursor(cursor);
}

// A null text stands for a clipboard with no text on it.
void setClipboard(const QString& text) {
  // Clearing first keeps an earlier row's text from lingering when this row wants none.
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  // An empty but non-null text is still set, which is how "paste an empty text" differs from
  // "paste with no text on the clipboard".
  if (!text.isNull()) clipboard->setText(text);
}

// text() reads as empty both for an empty text and for no text at all, so this looks at the MIME
// data to tell them apart.
bool clipboardHoldsText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data != nullptr && data->hasText();
}

}  // namespace

// Tests the Edit commands and the body's layout on a form built by the EditorFixture base, which
// supplies form_, the two boxes, trigger and desktopWindows_.
class ClipboardTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void clipboardCommands_data();
  void clipboardCommands();
  void shortcutsActOnTheBodyFromEitherBox_data();
  void shortcutsActOnTheBodyFromEitherBox();

  void copyAll_data();
  void copyAll();
  void copyAllSendsNothingUnlessTheWindowIsReady_data();
  void copyAllSendsNothingUnlessTheWindowIsReady();
  void copyAllWaitsForTheKeysThatRanIt();
  void copyAllSendsEnterOnlyAfterTheFetch_data();
  void copyAllSendsEnterOnlyAfterTheFetch();
  void copyAllPasteKeysAndEnterFromTheSettingsFile_data();
  void copyAllPasteKeysAndEnterFromTheSettingsFile();
  void copyAllChoosesTheMostRecentlyActiveMatch_data();
  void copyAllChoosesTheMostRecentlyActiveMatch();
  void copyAllWhereTheDesktopForbidsTyping();
  void copyAllLeavesTheClipboardToAPlatformThatServesIt();
  void copyAllRunsFromItsShortcut();
  void aTitleThatReadsAsAListNamesNoWindow();

  void layoutRule_data();
  void layoutRule();
  void bodyFollowsTheWindowsSize();

 private:
  void run(const QString& command);
};

// Runs before each row, so every case starts from a fresh form over one stored record.
void ClipboardTest::init() {
  initFixture();
  writeRecords({{"the name", "stored body"}});
  form_ = startForm();
  QVERIFY(form_);
  // Cases later check that the name box still reads this, showing the commands never took its
  // selected text.
  nameBox()->setText(QStringLiteral("the name"));
}

void ClipboardTest::cleanup() {
  cleanupFixture();
}

// A menu item by name, or a toolbar button by key.
void ClipboardTest::run(const QString& command) {
  // Names starting with "mnu_" are menu actions found by object name; anything else goes to the
  // toolbar as a button key, so one case runs both ways.
  if (command.startsWith(QLatin1String("mnu_"))) {
    // The temporary QByteArray from toLatin1 lives to the end of this statement, so constData
    // stays valid for the whole trigger call.
    trigger(command.toLatin1().constData());
  } else {
    form_->toolbarButtonClicked(command);
  }
}

// ---------------------------------------------------------------------------
// Cut, Copy, Paste.

void ClipboardTest::clipboardCommands_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("body");
  QTest::addColumn<int>("start");  // the selection, from start to end
  QTest::addColumn<int>("end");
  QTest::addColumn<QString>("clipboard");  // before; null: no text
  QTest::addColumn<QString>("expectedBody");
  QTest::addColumn<QString>("expectedClipboard");
  // A null string means the clipboard holds no text, unlike "", which is an empty text.
  const QString none;
  // The non-breaking space must survive Copy and Cut as itself, not as a plain blank.
  const QString nbsp = QStringLiteral("a\u00a0b");
  // Worked rows: with start equal to end, Copy and Cut still swap "old" for an empty text; Paste
  // with no text still deletes the selection, so 0 to 6 of "alpha beta" leaves "beta"; "a\r\nb"
  // pasted becomes "a\nb" in the body while the clipboard keeps the CR LF.
  const struct {
    const char* what;
    const char* menuItem;
    const char* key;
    QString body;
    int start, end;
    QString clipboard, expectedBody, expectedClipboard;
  } cases[] = {
      {"copy a selection", "mnu_edit_copy", "copy", "alpha beta", 0, 5, "old", "alpha beta",
       "alpha"},
      {"copy lines", "mnu_edit_copy", "copy", "ab\ncd\nef", 1, 7, "old", "ab\ncd\nef", "b\ncd\ne"},
      {"copy with no selection", "mnu_edit_copy", "copy", "alpha beta", 3, 3, "old", "alpha beta",
       ""},
      {"cut a selection", "mnu_edit_cut", "cut", "alpha beta", 5, 10, "old", "alpha", " beta"},
      {"cut a selection made backwards", "mnu_edit_cut", "cut", "alpha beta", 10, 5, "old", "alpha",
       " beta"},
      {"cut with no selection", "mnu_edit_cut", "cut", "alpha beta", 3, 3, "old", "alpha beta", ""},
      {"paste over a selection", "mnu_edit_paste", "paste", "alpha beta", 0, 5, "gamma",
       "gamma beta", "gamma"},
      {"paste at the cursor", "mnu_edit_paste", "paste", "alpha beta", 5, 5, "X", "alphaX beta",
       "X"},
      {"paste lines with CR LF", "mnu_edit_paste", "paste", "", 0, 0, "a\r\nb", "a\nb", "a\r\nb"},
      {"paste with no text on the clipboard", "mnu_edit_paste", "paste", "alpha beta", 0, 6, none,
       "beta", ""},
      {"paste an empty text", "mnu_edit_paste", "paste", "alpha beta", 5, 10, "", "alpha", ""},
      {"copy keeps a non-breaking space", "mnu_edit_copy", "copy", nbsp, 0, 3, "old", nbsp, nbsp},
      {"cut keeps a non-breaking space", "mnu_edit_cut", "cut", nbsp, 0, 3, "old", "", nbsp},
  };
  // Each case becomes two rows, such as "copy a selection (mnu_edit_copy)" and "copy a selection
  // (copy)", so the menu item and the toolbar button must give the same result.
  for (const auto& c : cases) {
    for (const char* command : {c.menuItem, c.key}) {
      QTest::addRow("%s (%s)", c.what, command)
          << QString::fromLatin1(command) << c.body << c.start << c.end << c.clipboard
          << c.expectedBody << c.expectedClipboard;
    }
  }
}

void ClipboardTest::clipboardCommands() {
  QFETCH(QString, command);
  QFETCH(QString, body);
  QFETCH(int, start);
  QFETCH(int, end);
  QFETCH(QString, clipboard);
  QFETCH(QString, expectedBody);
  QFETCH(QString, expectedClipboard);
  // The body, its selection and the clipboard are set in that order, and the name box's text is
  // selected as a decoy.
  bodyBox()->setPlainText(body);
  selectInBody(bodyBox(), start, end);
  nameBox()->selectAll();  // never the source or the target
  setClipboard(clipboard);

  run(command);

  QCOMPARE(typedText(*bodyBox()), expectedBody);
  QCOMPARE(QGuiApplication::clipboard()->text(), expectedClipboard);
  // Cut and Copy leave a text on the clipboard even when it is empty.
  if (!command.contains(QLatin1String("paste"))) QVERIFY(clipboardHoldsText());
  // The name box keeps its text even though its text was selected while the command ran.
  QCOMPARE(nameBox()->text(), QStringLiteral("the name"));
}

void ClipboardTest::shortcutsActOnTheBodyFromEitherBox_data() {
  // Only the box with the focus differs between rows; every row acts on the body.
  QTest::addColumn<QString>("focus");  // "name" or "body"
  QTest::addColumn<int>("key");        // with Ctrl
  QTest::addColumn<int>("start");      // the body's selection
  QTest::addColumn<int>("end");
  QTest::addColumn<QString>("expectedBody");
  QTest::addColumn<QString>("expectedClipboard");
  // The body "alpha beta", "old" on the clipboard, the name box's text
  // selected.
  const int c = Qt::Key_C, x = Qt::Key_X, v = Qt::Key_V;
  // From the name box, Ctrl+C, Ctrl+X and Ctrl+V reach the body's selection 6 to 10, "beta", not
  // the selected name text.
  QTest::newRow("Ctrl+C in the name box") << "name" << c << 6 << 10 << "alpha beta"
                                          << "beta";
  QTest::newRow("Ctrl+X in the name box") << "name" << x << 6 << 10 << "alpha "
                                          << "beta";
  QTest::newRow("Ctrl+V in the name box") << "name" << v << 6 << 10 << "alpha old"
                                          << "old";
  // With nothing selected in the body, Ctrl+C still empties the clipboard, replacing "old".
  QTest::newRow("Ctrl+C in the name box, nothing selected in the body")
      << "name" << c << 3 << 3 << "alpha beta"
      << "";
  QTest::newRow("Ctrl+C in the body box") << "body" << c << 6 << 10 << "alpha beta"
                                          << "beta";
  QTest::newRow("Ctrl+X in the body box") << "body" << x << 6 << 10 << "alpha "
                                          << "beta";
  QTest::newRow("Ctrl+V in the body box") << "body" << v << 6 << 10 << "alpha old"
                                          << "old";
  // The box's own copying would leave the clipboard as it was.
  QTest::newRow("Ctrl+C in the body box, nothing selected") << "body" << c << 3 << 3 << "alpha beta"
                                                            << "";
  // Ctrl+X with nothing selected changes no text in the body but still leaves an empty text on the
  // clipboard.
  QTest::newRow("Ctrl+X in the body box, nothing selected") << "body" << x << 3 << 3 << "alpha beta"
                                                            << "";
}

void ClipboardTest::shortcutsActOnTheBodyFromEitherBox() {
  QFETCH(QString, focus);
  QFETCH(int, key);
  QFETCH(int, start);
  QFETCH(int, end);
  QFETCH(QString, expectedBody);
  QFETCH(QString, expectedClipboard);
  // Key events reach shortcuts only in the active window, so the test waits for activation and
  // fails if it never comes.
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  // The cast gives both branches of the conditional the same type.
  QWidget* box = focus == QLatin1String("name") ? static_cast<QWidget*>(nameBox()) : bodyBox();
  box->setFocus();
  // Focus arrives through the event loop, so the check is retried until it holds.
  QTRY_VERIFY(box->hasFocus());
  bodyBox()->setPlainText(QStringLiteral("alpha beta"));
  selectInBody(bodyBox(), start, end);
  nameBox()->selectAll();
  setClipboard(QStringLiteral("old"));

  // The key goes to the chosen box, so the form's shortcut handling, not the test, decides that
  // the body is acted on.
  QTest::keyClick(box, static_cast<Qt::Key>(key), Qt::ControlModifier);

  QCOMPARE(bodyBox()->toPlainText(), expectedBody);
  QCOMPARE(QGuiApplication::clipboard()->text(), expectedClipboard);
  QCOMPARE(nameBox()->text(), QStringLiteral("the name"));
}

// ---------------------------------------------------------------------------
// Copy all.

void ClipboardTest::copyAll_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("body");
  QTest::addColumn<QString>("titleSetting");  // null: not set
  QTest::addColumn<QString>("window");        // the other window's title; null: none
  QTest::addColumn<bool>("acceptsActivation");
  // How many times the fake reports the window inactive before it reports it active.
  QTest::addColumn<int>("inactivePolls");
  // Which send fails, counted from 0: 0 is the Ctrl+V, 1 is Enter, and -1 means none fails.
  QTest::addColumn<int>("failingSend");
  QTest::addColumn<QStringList>("expectedLog");
  QTest::addColumn<QString>("expectedStatus");  // empty: none

  // The title sought when the settings name no window.
  const QString vb = kDefaultTargetTitle;
  const QString body = QStringLiteral("Sub Main()\n  MsgBox \"[x]\"\nEnd Sub");
  const QString none;
  // The window is asked again before each key; Enter waits for the fetch.
  const QStringList pasted = {"windows",     "activate", "active", "watch",
                              "send Ctrl+v", "fetched",  "active", "send Enter"};
  // The ending shared by every failure that leaves the code only on the clipboard.
  const QString onClipboard = QStringLiteral("; the code is on the clipboard.");
  // With no matching window, the log stops at the listing of windows and nothing is activated.
  QTest::newRow("no window: the clipboard only")
      << "mnu_edit_copy_all" << body << none << none << true << 0 << -1 << QStringList{"windows"}
      << "Copy all: no window titled \"" + vb + "\"" + onClipboard;
  QTest::newRow("window: activate, wait, Ctrl+V, Enter")
      << "mnu_edit_copy_all" << body << none << vb << true << 0 << -1 << pasted << "";
  QTest::newRow("from the toolbar")
      << "copyall" << body << none << vb << true << 0 << -1 << pasted << "";
  // A window that turns active only after three inactive answers gives the same log as one active
  // at once.
  QTest::newRow("window active after a while")
      << "mnu_edit_copy_all" << body << none << vb << true << 3 << -1 << pasted << "";
  QTest::newRow("a non-breaking space is carried")
      << "mnu_edit_copy_all" << QStringLiteral("Dim\u00a0a") << none << vb << true << 0 << -1
      << pasted << "";
  // An empty body still runs the whole sequence, Enter included.
  QTest::newRow("an empty body is still pasted")
      << "mnu_edit_copy_all"
      << "" << none << vb << true << 0 << -1 << pasted << "";
  // When activation is refused, the log stops at "activate" and no key is sent.
  QTest::newRow("activation refused: nothing sent")
      << "mnu_edit_copy_all" << body << none << vb << false << 0 << -1
      << QStringList{"windows", "activate"}
      << "Copy all: the window titled \"" + vb + "\" did not take the keyboard" + onClipboard;
  // With the Ctrl+V send failing, the log ends at that send, with no "fetched" and no Enter.
  QTest::newRow("Ctrl+V not sent: no Enter")
      << "mnu_edit_copy_all" << body << none << vb << true << 0 << 0
      << QStringList{"windows", "activate", "active", "watch", "send Ctrl+v"}
      << "Copy all: the paste keys could not be typed into the window titled \"" + vb + "\"" +
             onClipboard;
  // The Enter send is still logged when it fails, so the log is the full sequence and only the
  // status tells the difference.
  QTest::newRow("Enter not sent")
      << "mnu_edit_copy_all" << body << none << vb << true << 0 << 1 << pasted
      << "Copy all: Enter could not be typed into the window titled \"" + vb +
             "\"; the code was pasted without it.";
  QTest::newRow("another window named in the settings")
      << "mnu_edit_copy_all" << body << "notes.txt - Editor"
      << "notes.txt - Editor" << true << 0 << -1 << pasted << "";
  // A title from the settings replaces the default, so a window showing the default title is not
  // used.
  QTest::newRow("the settings name a window that is not there")
      << "mnu_edit_copy_all" << body << "notes.txt - Editor" << vb << true << 0 << -1
      << QStringList{"windows"}
      << "Copy all: no window titled \"notes.txt - Editor\"" + onClipboard;
  // Editors mark a changed file in their title.
  QTest::newRow("a pattern for a title that changes")
      << "mnu_edit_copy_all" << body << "*notes.txt - Mousepad"
      << "*/home/me/notes.txt - Mousepad" << true << 0 << -1 << pasted << "";
  // The setting has no "*", so it must equal the whole title; the window's title, which begins
  // with "*", is not matched.
  QTest::newRow("a title without wildcards is matched whole")
      << "mnu_edit_copy_all" << body << "notes.txt - Mousepad"
      << "*notes.txt - Mousepad" << true << 0 << -1 << QStringList{"windows"}
      << "Copy all: no window titled \"notes.txt - Mousepad\"" + onClipboard;
  // An empty title stops the command before any window is listed: the log stays empty.
  QTest::newRow("an empty title in the settings names no window")
      << "mnu_edit_copy_all" << body << ""
      << "" << true << 0 << -1 << QStringList{}
      << "Copy all: no target window is set (Edit > Copy all Target...)" + onClipboard;
}

void ClipboardTest::copyAll() {
  QFETCH(QString, command);
  QFETCH(QString, body);
  QFETCH(QString, titleSetting);
  QFETCH(QString, window);
  QFETCH(bool, acceptsActivation);
  QFETCH(int, inactivePolls);
  QFETCH(int, failingSend);
  QFETCH(QStringList, expectedLog);
  QFETCH(QString, expectedStatus);
  // A null setting leaves the key unwritten, so those rows use the default title.
  if (!titleSetting.isNull()) {
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    settings.setValue(kCopyAllSection + u'/' + kTargetTitleKey, titleSetting);
  }
  // A null title means no window is shown to the command.
  if (!window.isNull()) desktopWindows_->showWindow(window);
  desktopWindows_->acceptsActivation = acceptsActivation;
  desktopWindows_->inactivePolls = inactivePolls;
  desktopWindows_->failingSend = failingSend;
  bodyBox()->setPlainText(body);
  selectInBody(bodyBox(), 0, qMin(3, body.size()));  // the whole body goes, not the selection
  setClipboard(QStringLiteral("old"));

  run(command);

  QCOMPARE(desktopWindows_->log, expectedLog);
  // In every row, failures included, the whole body ends up on the clipboard and the box keeps its
  // text.
  QCOMPARE(QGuiApplication::clipboard()->text(), body);
  QVERIFY(clipboardHoldsText());
  // The body is handed to the fake exactly once.
  QCOMPARE(desktopWindows_->published, QStringList{body});
  // The keys are sent while the clipboard holds the body.
  for (const QString& atSend : desktopWindows_->clipboardAtSend) QCOMPARE(atSend, body);
  QCOMPARE(typedText(*bodyBox()), body);
  QCOMPARE(form_->statusBar()->currentMessage(), expectedStatus);
}

void ClipboardTest::copyAllSendsNothingUnlessTheWindowIsReady_data() {
  QTest::addColumn<int>("inactivePolls");
  QTest::addColumn<bool>("keyHeld");
  QTest::addColumn<QString>("expectedStatus");
  // The phrase each status of these rows builds on.
  const QString window = QStringLiteral("the window titled \"%1\"").arg(kDefaultTargetTitle);
  // -1 inactive polls: the window never turns active.
  QTest::newRow("the window never becomes active")
      << -1 << false
      << "Copy all: " + window + " did not take the keyboard; the code is on the clipboard.";
  // Keys sent now would mix with the one held down.
  QTest::newRow("active, but a key is held down all the while")
      << 0 << true
      << "Copy all: a key was held down, so nothing was typed into " + window +
             "; the code is on the clipboard.";
}

void ClipboardTest::copyAllSendsNothingUnlessTheWindowIsReady() {
  QFETCH(int, inactivePolls);
  QFETCH(bool, keyHeld);
  QFETCH(QString, expectedStatus);
  // The window is shown under the default title, so it is the one found.
  desktopWindows_->showWindow(kDefaultTargetTitle);
  desktopWindows_->inactivePolls = inactivePolls;
  desktopWindows_->keyHeld = keyHeld;
  bodyBox()->setPlainText(QStringLiteral("body"));

  trigger("mnu_edit_copy_all");

  // Asked again and again, then given up on (after about a second): no
  // key reached whatever window happened to be active.
  QVERIFY(!desktopWindows_->log.join(u' ').contains(QLatin1String("send")));
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("body"));
  QCOMPARE(form_->statusBar()->currentMessage(), expectedStatus);
}

void ClipboardTest::copyAllWaitsForTheKeysThatRanIt() {
  // The shortcut's keys are still down when the command starts: the target
  // is activated only once they are let go.
  desktopWindows_->showWindow(kDefaultTargetTitle);
  // The fake reports a key down for the next five keyboard reads.
  desktopWindows_->busyKeyboardReads = 5;
  bodyBox()->setPlainText(QStringLiteral("body"));

  trigger("mnu_edit_copy_all");

  // Every busy read was used up before the log begins with "activate", so the command kept reading
  // until the keys were let go.
  QCOMPARE(desktopWindows_->busyKeyboardReads, 0);
  QCOMPARE(desktopWindows_->log, QStringList({"windows", "activate", "active", "watch",
                                              "send Ctrl+v", "fetched", "active", "send Enter"}));
}

void ClipboardTest::copyAllSendsEnterOnlyAfterTheFetch_data() {
  // How many fetch polls report no fetch before one reports it; -1 means it never comes.
  QTest::addColumn<int>("unfetchedPolls");
  QTest::addColumn<int>("activeReads");
  QTest::addColumn<int>("keyHeldFromSend");
  QTest::addColumn<bool>("fetchUnknown");
  QTest::addColumn<QStringList>("expectedLog");
  QTest::addColumn<QString>("expectedStatus");
  const QStringList pasted = {"windows", "activate", "active", "watch", "send Ctrl+v"};
  // The full sequence: a seen fetch, one more check that the window is active, then Enter.
  const QStringList entered = pasted + QStringList{"fetched", "active", "send Enter"};
  const QString window = QStringLiteral("the window titled \"%1\"").arg(kDefaultTargetTitle);
  const QString heldBack = "Copy all: " + window +
                           " lost the keyboard, or a key was pressed, before Enter; the code was "
                           "pasted without it.";
  // A fetch seen at once gives the whole sequence and no status message.
  QTest::newRow("fetched at once") << 0 << -1 << -1 << false << entered << "";
  // A program that reads the clipboard asynchronously (GTK) takes a while.
  QTest::newRow("fetched after a while") << 8 << -1 << -1 << false << entered << "";
  // It never asks for text: Enter would come before, or without, the text.
  QTest::newRow("never fetched: no Enter")
      << -1 << -1 << -1 << false << pasted
      << "Copy all: " + window +
             " did not fetch the code in time (are its paste keys right?); the code is on the "
             "clipboard.";
  // When the desktop cannot report a fetch, the log stops after Ctrl+V and Enter is held back.
  QTest::newRow("the fetch cannot be seen: no Enter")
      << 0 << -1 << -1 << true << pasted
      << "Copy all: this desktop cannot tell when " + window +
             " has fetched the code, so no Enter was typed.";
  // Another window took the focus after Ctrl+V: Enter would land there.
  QTest::newRow("the focus moved after Ctrl+V: no Enter")
      << 0 << 1 << -1 << false << pasted + QStringList{"fetched"} << heldBack;
  // A person pressed a key after Ctrl+V: Enter would mix with it.
  QTest::newRow("a key held after Ctrl+V: no Enter")
      << 0 << -1 << 1 << false << pasted + QStringList{"fetched", "active"} << heldBack;
}

void ClipboardTest::copyAllSendsEnterOnlyAfterTheFetch() {
  QFETCH(int, unfetchedPolls);
  QFETCH(int, activeReads);
  QFETCH(int, keyHeldFromSend);
  QFETCH(bool, fetchUnknown);
  QFETCH(QStringList, expectedLog);
  QFETCH(QString, expectedStatus);
  desktopWindows_->showWindow(kDefaultTargetTitle);
  desktopWindows_->unfetchedPolls = unfetchedPolls;
  desktopWindows_->activeReads = activeReads;
  desktopWindows_->keyHeldFromSend = keyHeldFromSend;
  desktopWindows_->fetchUnknown = fetchUnknown;
  // A tab and characters beyond ASCII show that the body goes whole onto the clipboard.
  const QString body = QStringLiteral("Sub Main()\n\tMsgBox \"\u00e9\u20ac\"\nEnd Sub");
  bodyBox()->setPlainText(body);

  trigger("mnu_edit_copy_all");

  QCOMPARE(desktopWindows_->log, expectedLog);
  // For 8 unfetched polls this expects 9: eight that see nothing and the one that sees the fetch.
  if (unfetchedPolls > 0) QCOMPARE(desktopWindows_->fetchPolls, unfetchedPolls + 1);
  // Never fetched: asked again and again until given up on (about two
  // seconds), and the text stays on the clipboard for a paste by hand.
  if (unfetchedPolls < 0) QVERIFY(desktopWindows_->fetchPolls > 1);
  QCOMPARE(QGuiApplication::clipboard()->text(), body);
  QCOMPARE(form_->statusBar()->currentMessage(), expectedStatus);
}

void ClipboardTest::copyAllPasteKeysAndEnterFromTheSettingsFile_data() {
  QTest::addColumn<QString>("lines");  // of section [CopyAll], as a person writes them
  QTest::addColumn<int>("unfetchedPolls");
  QTest::addColumn<QStringList>("expectedKeys");
  QTest::addColumn<QString>("expectedStatus");
  // Every row's lines follow this TargetTitle line, so the target is the Mousepad window the test
  // shows.
  const QString title = QStringLiteral("TargetTitle=\"*notes.txt - Mousepad\"\n");
  const QString noFetch = QStringLiteral(
      "Copy all: the window titled \"*notes.txt - Mousepad\" did not fetch the code in time "
      "(are its paste keys right?); the code is on the clipboard.");
  // Worked rows: "shift+Insert" and "SHIFT+insert" both send "Shift+Insert"; "0" and "1" read as
  // false and true; unknown values fall back to Ctrl+V with Enter and are named in the status; a
  // failed fetch is reported in place of an unknown setting.
  const struct {
    const char* what;
    QString lines;
    int unfetchedPolls;
    QStringList keys;
    QString status;
  } cases[] = {
      {"nothing set: Ctrl+V, Enter", "", 0, {"Ctrl+v", "Enter"}, ""},
      {"as the issue writes them",
       "PasteKeys=shift+Insert      ; ctrl+v (default), shift+Insert, ctrl+shift+v\n"
       "EnterAfterPaste=true        ; default true\n",
       0,
       {"Shift+Insert", "Enter"},
       ""},
      {"Shift+Insert in other letter case",
       "PasteKeys=SHIFT+insert\n",
       0,
       {"Shift+Insert", "Enter"},
       ""},
      {"Ctrl+Shift+V, no Enter",
       "PasteKeys=ctrl+shift+v\nEnterAfterPaste=false\n",
       0,
       {"Ctrl+Shift+v"},
       ""},
      {"quoted with blanks",
       "PasteKeys=\" Ctrl+Shift+V \"\nEnterAfterPaste=FALSE\n",
       0,
       {"Ctrl+Shift+v"},
       ""},
      {"Enter off as 0", "EnterAfterPaste=0\n", 0, {"Ctrl+v"}, ""},
      {"Enter on as 1", "EnterAfterPaste=1\n", 0, {"Ctrl+v", "Enter"}, ""},
      {"no Enter still waits for the fetch, and says when none came",
       "EnterAfterPaste=false\n",
       -1,
       {"Ctrl+v"},
       noFetch},
      {"unknown paste keys: Ctrl+V, and said",
       "PasteKeys=alt+v\n",
       0,
       {"Ctrl+v", "Enter"},
       "Copy all: the setting PasteKeys \"alt+v\" is none of ctrl+v, shift+Insert, "
       "ctrl+shift+v, so Ctrl+V was typed."},
      {"paste keys as a list: Ctrl+V, and said",
       "PasteKeys=ctrl, v\n",
       0,
       {"Ctrl+v", "Enter"},
       "Copy all: the setting PasteKeys \"ctrl, v\" is none of ctrl+v, shift+Insert, "
       "ctrl+shift+v, so Ctrl+V was typed."},
      {"unknown Enter setting: Enter, and said",
       "EnterAfterPaste=maybe\nPasteKeys=nope\n",
       0,
       {"Ctrl+v", "Enter"},
       "Copy all: the setting PasteKeys \"nope\" is none of ctrl+v, shift+Insert, "
       "ctrl+shift+v, so Ctrl+V was typed; the setting EnterAfterPaste \"maybe\" is neither "
       "true nor false, so Enter followed the paste."},
      {"a failure is told before an unknown setting", "PasteKeys=nope\n", -1, {"Ctrl+v"}, noFetch},
  };
  // Each row's name is its description, and its settings text gets the title line in front.
  for (const auto& c : cases) {
    QTest::newRow(c.what) << title + c.lines << c.unfetchedPolls << c.keys << c.status;
  }
}

void ClipboardTest::copyAllPasteKeysAndEnterFromTheSettingsFile() {
  QFETCH(QString, lines);
  QFETCH(int, unfetchedPolls);
  QFETCH(QStringList, expectedKeys);
  QFETCH(QString, expectedStatus);
  // The path comes from QSettings itself, so the file written is the one the program reads.
  const QString path = QSettings(kSettingsOrganization, kSettingsApplication).fileName();
  // The settings folder may not exist yet in the test's settings location, so it is made first.
  QVERIFY(QDir().mkpath(QFileInfo(path).path()));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  // The text is written by hand, as a person would, so the program's own reading of quotes,
  // blanks, case and semicolons is what gets tested.
  file.write(("[CopyAll]\n" + lines).toUtf8());
  // Closing flushes the file before the command reads it.
  file.close();
  desktopWindows_->showWindow(QStringLiteral("*/home/me/notes.txt - Mousepad"));
  desktopWindows_->unfetchedPolls = unfetchedPolls;
  bodyBox()->setPlainText(QStringLiteral("body"));

  trigger("mnu_edit_copy_all");

  // Keeps only the sent keys: mid(5) drops the five characters of "send ".
  QStringList sent;
  for (const QString& entry : desktopWindows_->log) {
    if (entry.startsWith(QLatin1String("send "))) sent << entry.mid(5);
  }
  QCOMPARE(sent, expectedKeys);
  QCOMPARE(form_->statusBar()->currentMessage(), expectedStatus);
}

void ClipboardTest::copyAllChoosesTheMostRecentlyActiveMatch_data() {
  QTest::addColumn<QList<quint64>>("order");  // of the three windows below, most recent first
  QTest::addColumn<quint64>("expectedWindow");
  // 0x2a answers; 7 matches too, 9 does not.
  const quint64 answering = FakeDesktopWindows::kWindow;
  QTest::newRow("the answering window is the most recent match")
      << QList<quint64>{9, answering, 7} << answering;
  QTest::newRow("another match is more recent") << QList<quint64>{7, 9, answering} << quint64{7};
}

void ClipboardTest::copyAllChoosesTheMostRecentlyActiveMatch() {
  QFETCH(QList<quint64>, order);
  QFETCH(quint64, expectedWindow);
  {
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    settings.setValue(kCopyAllSection + u'/' + kTargetTitleKey, "*notes.txt - Mousepad");
  }
  // The first two titles match "*notes.txt - Mousepad"; the third ends in " (2)" and does not.
  const QHash<quint64, QString> titles = {
      {FakeDesktopWindows::kWindow, "*/home/me/notes.txt - Mousepad"},
      {7, "/home/me/notes.txt - Mousepad"},
      {9, "notes.txt - Mousepad (2)"}};
  // Shown in the row's order, most recent first.
  for (const quint64 id : order) desktopWindows_->shown.push_back({id, titles[id]});
  bodyBox()->setPlainText(QStringLiteral("body"));

  trigger("mnu_edit_copy_all");

  // The chosen window is the first match in that order, whether or not it is the answering one.
  QCOMPARE(quint64{desktopWindows_->activatedWindow}, expectedWindow);
}

void ClipboardTest::copyAllWhereTheDesktopForbidsTyping() {
  // With typing forbidden, nothing is logged, not even the listing of windows, and only the
  // clipboard is filled.
  desktopWindows_->canType = false;
  desktopWindows_->showWindow(kDefaultTargetTitle);
  bodyBox()->setPlainText(QStringLiteral("body"));

  trigger("mnu_edit_copy_all");

  QCOMPARE(desktopWindows_->log, QStringList());
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("body"));
  QCOMPARE(form_->statusBar()->currentMessage(),
           QStringLiteral("Copy all: this desktop does not let programs type into other windows; "
                          "the code is on the clipboard."));
}

void ClipboardTest::copyAllLeavesTheClipboardToAPlatformThatServesIt() {
  // Here the fake serves the clipboard itself: it receives the body while the application's
  // clipboard keeps "old", and the keys are still sent.
  desktopWindows_->publishesItself = true;
  desktopWindows_->showWindow(kDefaultTargetTitle);
  bodyBox()->setPlainText(QStringLiteral("body"));
  setClipboard(QStringLiteral("old"));

  trigger("mnu_edit_copy_all");

  QCOMPARE(desktopWindows_->published, QStringList{"body"});
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("old"));
  QVERIFY(desktopWindows_->log.contains(QStringLiteral("send Enter")));
}

void ClipboardTest::copyAllRunsFromItsShortcut() {
  QVERIFY(activate());
  bodyBox()->setFocus();
  QTRY_VERIFY(bodyBox()->hasFocus());
  bodyBox()->setPlainText(QStringLiteral("body"));

  // Ctrl+Shift+V in the body box runs Copy all rather than the box's own paste: no window is
  // shown, so the log stops at the listing and the body is unchanged.
  QTest::keyClick(bodyBox(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);

  QCOMPARE(desktopWindows_->log, QStringList{"windows"});
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("body"));
  QCOMPARE(bodyBox()->toPlainText(), QStringLiteral("body"));
}

void ClipboardTest::aTitleThatReadsAsAListNamesNoWindow() {
  // An unquoted title with a comma in the settings file reads as a list.
  {
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    // A list value is what the settings file holds when an unquoted title has a comma in it.
    settings.setValue(kCopyAllSection + u'/' + kTargetTitleKey,
                      QStringList{QStringLiteral("Project1"), QStringLiteral("Form1")});
  }
  // An untitled window is present, and the log stays empty all the same, not even listing windows.
  desktopWindows_->showWindow(QString());  // an untitled window
  bodyBox()->setPlainText(QStringLiteral("body"));

  trigger("mnu_edit_copy_all");

  QCOMPARE(desktopWindows_->log, QStringList());
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("body"));
  QCOMPARE(form_->statusBar()->currentMessage(),
           QStringLiteral("Copy all: the TargetTitle setting has a comma outside double quotes "
                          "and names no window; the code is on the clipboard."));
}

// ---------------------------------------------------------------------------
// Layout.

void ClipboardTest::layoutRule_data() {
  QTest::addColumn<double>("innerWidth");
  QTest::addColumn<double>("innerHeight");
  QTest::addColumn<double>("left");
  QTest::addColumn<double>("top");
  QTest::addColumn<double>("statusBar");
  QTest::addColumn<double>("expectedWidth");  // -1: left as it was
  QTest::addColumn<double>("expectedHeight");
  // Height is inner height less top less status bar: 6000 - 1560 - 255 = 4185; width is inner
  // width less left: 9000 - 120 = 8880.
  QTest::newRow("down to the status bar")
      << 9000.0 << 6000.0 << 0.0 << 1560.0 << 255.0 << 9000.0 << 4185.0;
  QTest::newRow("from the left edge")
      << 9000.0 << 6000.0 << 120.0 << 1560.0 << 255.0 << 8880.0 << 4185.0;
  // Each term is rounded, halves to even: 1560.5 gives 1560 and 254.5 gives 254, so 6000 - 1560 -
  // 254 = 4186.
  QTest::newRow("halves down to even")
      << 9000.0 << 6000.0 << 0.0 << 1560.5 << 254.5 << 9000.0 << 4186.0;
  // 1561.5 gives 1562 and 255.5 gives 256, so 6000 - 1562 - 256 = 4182.
  QTest::newRow("halves up to even")
      << 9000.0 << 6000.0 << 0.0 << 1561.5 << 255.5 << 9000.0 << 4182.0;
  // 1560.4 gives 1560 and 254.6 gives 255, so the height is again 4185.
  QTest::newRow("other fractions to the nearest")
      << 9000.0 << 6000.0 << 0.0 << 1560.4 << 254.6 << 9000.0 << 4185.0;
  // 1815 - 1560 - 255 = 0, so a height of 0 is still set.
  QTest::newRow("exactly the body's top and the status bar")
      << 9000.0 << 1815.0 << 0.0 << 1560.0 << 255.0 << 9000.0 << 0.0;
  // 1700 - 1560 - 255 is below 0, so no height is given; in the same way 100 - 120 leaves the
  // width unset.
  QTest::newRow("lower than that: the height stays")
      << 9000.0 << 1700.0 << 0.0 << 1560.0 << 255.0 << 9000.0 << -1.0;
  QTest::newRow("narrower than the left edge: the width stays")
      << 100.0 << 6000.0 << 120.0 << 1560.0 << 255.0 << -1.0 << 4185.0;
}

void ClipboardTest::layoutRule() {
  QFETCH(double, innerWidth);
  QFETCH(double, innerHeight);
  QFETCH(double, left);
  QFETCH(double, top);
  QFETCH(double, statusBar);
  QFETCH(double, expectedWidth);
  QFETCH(double, expectedHeight);
  const BodySize size = bodySizeFor({innerWidth, innerHeight, left, top, statusBar});
  // value_or(-1) turns a size left unset into -1, matching the table's marker.
  QCOMPARE(size.width.value_or(-1), expectedWidth);
  QCOMPARE(size.height.value_or(-1), expectedHeight);
}

void ClipboardTest::bodyFollowsTheWindowsSize() {
  // The body is placed within the central widget, below the name box.
  QWidget* client = form_->centralWidget();
  QPlainTextEdit* body = bodyBox();
  const auto fillsTheWindow = [&] {
    return body->geometry() ==
           QRect(0, 104, client->width(), client->height() - 104);  // top 1560 twips at 96 DPI
  };
  QVERIFY(fillsTheWindow());

  form_->resize(900, 600);
  QTRY_VERIFY(fillsTheWindow());
  // The central widget and the status bar share the window's height less the menu bar's.
  QCOMPARE(client->height() + form_->statusBar()->height(), 600 - form_->menuBar()->height());
  const QSize enlarged = body->size();

  // Lower than the window's minimum size: the window stops there, which
  // still shows the body below the name box (the rule for a client lower
  // than the body's top is in layoutRule).
  form_->resize(700, form_->menuBar()->height() + 100);
  QTRY_COMPARE(client->width(), 700);
  // The window stops at its minimum height, not the height asked for.
  QCOMPARE(form_->height(), form_->minimumHeight());
  QTRY_VERIFY(fillsTheWindow());
  QVERIFY(body->height() > 0);
  // The body is smaller than after the enlarging resize, though never gone.
  QVERIFY(body->height() < enlarged.height());

  form_->resize(800, 500);
  QTRY_VERIFY(fillsTheWindow());
  // Each resize also sets the body's width to the full client width.
  QCOMPARE(body->width(), 800);
}

// QTEST_MAIN makes a full application here, since the tests build widgets.
QTEST_MAIN(ClipboardTest)
#include "clipboard_test.moc"
