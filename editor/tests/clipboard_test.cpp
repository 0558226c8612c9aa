// Cut, Copy, Paste, Copy all and the body box's layout, on the offscreen
// platform: the clipboard is the application's own, and other programs'
// windows are a fake that logs what Copy all asks of them.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include "app/app_identity.h"
#include "copyall/copy_all_target.h"
#include "editor_fixture.h"
#include "record/body_text.h"
#include "window/body_layout.h"
#include "window/form1.h"

using namespace clipcase;

namespace {

// Selects body[start, end) of the body box, the cursor ending at `end`.
void selectInBody(QPlainTextEdit* body, int start, int end) {
  QTextCursor cursor = body->textCursor();
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  body->setTextCursor(cursor);
}

// A null text stands for a clipboard with no text on it.
void setClipboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  if (!text.isNull()) clipboard->setText(text);
}

bool clipboardHoldsText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data != nullptr && data->hasText();
}

}  // namespace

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
  void copyAllSendsEnterOnlyAfterTheFetch_data();
  void copyAllSendsEnterOnlyAfterTheFetch();
  void aTitleThatReadsAsAListNamesNoWindow();

  void layoutRule_data();
  void layoutRule();
  void bodyFollowsTheWindowsSize();

 private:
  void run(const QString& command);
};

void ClipboardTest::init() {
  initFixture();
  writeRecords({{"the name", "stored body"}});
  form_ = startForm();
  QVERIFY(form_);
  nameBox()->setText(QStringLiteral("the name"));
}

void ClipboardTest::cleanup() {
  cleanupFixture();
}

// A menu item by name, or a toolbar button by key.
void ClipboardTest::run(const QString& command) {
  if (command.startsWith(QLatin1String("mnu_"))) {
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
  const QString none;
  const QString nbsp = QStringLiteral("a\u00a0b");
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
  bodyBox()->setPlainText(body);
  selectInBody(bodyBox(), start, end);
  nameBox()->selectAll();  // never the source or the target
  setClipboard(clipboard);

  run(command);

  QCOMPARE(typedText(*bodyBox()), expectedBody);
  QCOMPARE(QGuiApplication::clipboard()->text(), expectedClipboard);
  // Cut and Copy leave a text on the clipboard even when it is empty.
  if (!command.contains(QLatin1String("paste"))) QVERIFY(clipboardHoldsText());
  QCOMPARE(nameBox()->text(), QStringLiteral("the name"));
}

void ClipboardTest::shortcutsActOnTheBodyFromEitherBox_data() {
  QTest::addColumn<QString>("focus");  // "name" or "body"
  QTest::addColumn<int>("key");        // with Ctrl
  QTest::addColumn<int>("start");      // the body's selection
  QTest::addColumn<int>("end");
  QTest::addColumn<QString>("expectedBody");
  QTest::addColumn<QString>("expectedClipboard");
  // The body "alpha beta", "old" on the clipboard, the name box's text
  // selected.
  const int c = Qt::Key_C, x = Qt::Key_X, v = Qt::Key_V;
  QTest::newRow("Ctrl+C in the name box") << "name" << c << 6 << 10 << "alpha beta"
                                          << "beta";
  QTest::newRow("Ctrl+X in the name box") << "name" << x << 6 << 10 << "alpha "
                                          << "beta";
  QTest::newRow("Ctrl+V in the name box") << "name" << v << 6 << 10 << "alpha old"
                                          << "old";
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
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  QWidget* box = focus == QLatin1String("name") ? static_cast<QWidget*>(nameBox()) : bodyBox();
  box->setFocus();
  QTRY_VERIFY(box->hasFocus());
  bodyBox()->setPlainText(QStringLiteral("alpha beta"));
  selectInBody(bodyBox(), start, end);
  nameBox()->selectAll();
  setClipboard(QStringLiteral("old"));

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
  QTest::addColumn<int>("inactivePolls");
  QTest::addColumn<int>("failingSend");
  QTest::addColumn<QStringList>("expectedLog");

  const QString vb = kDefaultTargetTitle;
  const QString body = QStringLiteral("Sub Main()\n  MsgBox \"[x]\"\nEnd Sub");
  const QString none;
  const QString find = QStringLiteral("find ") + vb;
  // The window is asked again before each key; Enter waits for the fetch.
  const QStringList pasted = {find,          "activate", "active", "watch",
                              "send Ctrl+v", "fetched",  "active", "send Enter"};
  QTest::newRow("no window: the clipboard only")
      << "mnu_edit_copy_all" << body << none << none << true << 0 << -1 << QStringList{find};
  QTest::newRow("window: activate, wait, Ctrl+V, Enter")
      << "mnu_edit_copy_all" << body << none << vb << true << 0 << -1 << pasted;
  QTest::newRow("from the toolbar") << "copyall" << body << none << vb << true << 0 << -1 << pasted;
  QTest::newRow("window active after a while")
      << "mnu_edit_copy_all" << body << none << vb << true << 3 << -1 << pasted;
  QTest::newRow("a non-breaking space is carried")
      << "mnu_edit_copy_all" << QStringLiteral("Dim\u00a0a") << none << vb << true << 0 << -1
      << pasted;
  QTest::newRow("an empty body is still pasted") << "mnu_edit_copy_all"
                                                 << "" << none << vb << true << 0 << -1 << pasted;
  QTest::newRow("activation refused: nothing sent")
      << "mnu_edit_copy_all" << body << none << vb << false << 0 << -1
      << QStringList{find, "activate"};
  QTest::newRow("Ctrl+V not sent: no Enter")
      << "mnu_edit_copy_all" << body << none << vb << true << 0 << 0
      << QStringList{find, "activate", "active", "watch", "send Ctrl+v"};
  QTest::newRow("another window named in the settings")
      << "mnu_edit_copy_all" << body << "notes.txt - Editor"
      << "notes.txt - Editor" << true << 0 << -1
      << QStringList{"find notes.txt - Editor",
                     "activate",
                     "active",
                     "watch",
                     "send Ctrl+v",
                     "fetched",
                     "active",
                     "send Enter"};
  QTest::newRow("the settings name a window that is not there")
      << "mnu_edit_copy_all" << body << "notes.txt - Editor" << vb << true << 0 << -1
      << QStringList{"find notes.txt - Editor"};
  QTest::newRow("an empty title in the settings names no window")
      << "mnu_edit_copy_all" << body << ""
      << "" << true << 0 << -1 << QStringList{};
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
  if (!titleSetting.isNull()) {
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    settings.setValue(kCopyAllSection + u'/' + kTargetTitleKey, titleSetting);
  }
  if (!window.isNull()) desktopWindows_->windowTitle = window;
  desktopWindows_->acceptsActivation = acceptsActivation;
  desktopWindows_->inactivePolls = inactivePolls;
  desktopWindows_->failingSend = failingSend;
  bodyBox()->setPlainText(body);
  selectInBody(bodyBox(), 0, qMin(3, body.size()));  // the whole body goes, not the selection
  setClipboard(QStringLiteral("old"));

  run(command);

  QCOMPARE(desktopWindows_->log, expectedLog);
  QCOMPARE(QGuiApplication::clipboard()->text(), body);
  QVERIFY(clipboardHoldsText());
  // The keys are sent while the clipboard holds the body.
  for (const QString& atSend : desktopWindows_->clipboardAtSend) QCOMPARE(atSend, body);
  QCOMPARE(typedText(*bodyBox()), body);
}

void ClipboardTest::copyAllSendsNothingUnlessTheWindowIsReady_data() {
  QTest::addColumn<int>("inactivePolls");
  QTest::addColumn<bool>("keyHeld");
  QTest::newRow("the window never becomes active") << -1 << false;
  // Keys sent now would mix with the one held down.
  QTest::newRow("active, but a key is held down all the while") << 0 << true;
}

void ClipboardTest::copyAllSendsNothingUnlessTheWindowIsReady() {
  QFETCH(int, inactivePolls);
  QFETCH(bool, keyHeld);
  desktopWindows_->windowTitle = kDefaultTargetTitle;
  desktopWindows_->inactivePolls = inactivePolls;
  desktopWindows_->keyHeld = keyHeld;
  bodyBox()->setPlainText(QStringLiteral("body"));

  trigger("mnu_edit_copy_all");

  // Asked again and again, then given up on (after about a second): no
  // key reached whatever window happened to be active.
  QVERIFY(desktopWindows_->polls > 1);
  QVERIFY(!desktopWindows_->log.join(u' ').contains(QLatin1String("send")));
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("body"));
}

void ClipboardTest::copyAllSendsEnterOnlyAfterTheFetch_data() {
  QTest::addColumn<int>("unfetchedPolls");
  QTest::addColumn<int>("activeReads");
  QTest::addColumn<int>("keyHeldFromSend");
  QTest::addColumn<QStringList>("expectedLog");
  const QString find = QStringLiteral("find ") + kDefaultTargetTitle;
  const QStringList pasted = {find, "activate", "active", "watch", "send Ctrl+v"};
  const QStringList entered = pasted + QStringList{"fetched", "active", "send Enter"};
  QTest::newRow("fetched at once") << 0 << -1 << -1 << entered;
  // A program that reads the clipboard asynchronously (GTK) takes a while.
  QTest::newRow("fetched after a while") << 8 << -1 << -1 << entered;
  // It never asks for text: Enter would come before, or without, the text.
  QTest::newRow("never fetched: no Enter") << -1 << -1 << -1 << pasted;
  // Another window took the focus after Ctrl+V: Enter would land there.
  QTest::newRow("the focus moved after Ctrl+V: no Enter")
      << 0 << 1 << -1 << pasted + QStringList{"fetched"};
  // A person pressed a key after Ctrl+V: Enter would mix with it.
  QTest::newRow("a key held after Ctrl+V: no Enter")
      << 0 << -1 << 1 << pasted + QStringList{"fetched", "active"};
}

void ClipboardTest::copyAllSendsEnterOnlyAfterTheFetch() {
  QFETCH(int, unfetchedPolls);
  QFETCH(int, activeReads);
  QFETCH(int, keyHeldFromSend);
  QFETCH(QStringList, expectedLog);
  desktopWindows_->windowTitle = kDefaultTargetTitle;
  desktopWindows_->unfetchedPolls = unfetchedPolls;
  desktopWindows_->activeReads = activeReads;
  desktopWindows_->keyHeldFromSend = keyHeldFromSend;
  const QString body = QStringLiteral("Sub Main()\n\tMsgBox \"\u00e9\u20ac\"\nEnd Sub");
  bodyBox()->setPlainText(body);

  trigger("mnu_edit_copy_all");

  QCOMPARE(desktopWindows_->log, expectedLog);
  if (unfetchedPolls > 0) QCOMPARE(desktopWindows_->fetchPolls, unfetchedPolls + 1);
  // Never fetched: asked again and again until given up on (about two
  // seconds), and the text stays on the clipboard for a paste by hand.
  if (unfetchedPolls < 0) QVERIFY(desktopWindows_->fetchPolls > 1);
  QCOMPARE(QGuiApplication::clipboard()->text(), body);
}

void ClipboardTest::aTitleThatReadsAsAListNamesNoWindow() {
  // An unquoted title with a comma in the settings file reads as a list.
  {
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    settings.setValue(kCopyAllSection + u'/' + kTargetTitleKey,
                      QStringList{QStringLiteral("Project1"), QStringLiteral("Form1")});
  }
  desktopWindows_->windowTitle = QString();  // an untitled window
  bodyBox()->setPlainText(QStringLiteral("body"));

  trigger("mnu_edit_copy_all");

  QCOMPARE(desktopWindows_->log, QStringList());
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("body"));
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
  QTest::newRow("down to the status bar")
      << 9000.0 << 6000.0 << 0.0 << 1560.0 << 255.0 << 9000.0 << 4185.0;
  QTest::newRow("from the left edge")
      << 9000.0 << 6000.0 << 120.0 << 1560.0 << 255.0 << 8880.0 << 4185.0;
  QTest::newRow("halves down to even")
      << 9000.0 << 6000.0 << 0.0 << 1560.5 << 254.5 << 9000.0 << 4186.0;
  QTest::newRow("halves up to even")
      << 9000.0 << 6000.0 << 0.0 << 1561.5 << 255.5 << 9000.0 << 4182.0;
  QTest::newRow("other fractions to the nearest")
      << 9000.0 << 6000.0 << 0.0 << 1560.4 << 254.6 << 9000.0 << 4185.0;
  QTest::newRow("exactly the body's top and the status bar")
      << 9000.0 << 1815.0 << 0.0 << 1560.0 << 255.0 << 9000.0 << 0.0;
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
  QCOMPARE(size.width.value_or(-1), expectedWidth);
  QCOMPARE(size.height.value_or(-1), expectedHeight);
}

void ClipboardTest::bodyFollowsTheWindowsSize() {
  QWidget* client = form_->centralWidget();
  QPlainTextEdit* body = bodyBox();
  const auto fillsTheWindow = [&] {
    return body->geometry() ==
           QRect(0, 104, client->width(), client->height() - 104);  // top 1560 twips at 96 DPI
  };
  QVERIFY(fillsTheWindow());

  form_->resize(900, 600);
  QTRY_VERIFY(fillsTheWindow());
  QCOMPARE(client->height() + form_->statusBar()->height(), 600 - form_->menuBar()->height());
  const QSize enlarged = body->size();

  // Lower than the window's minimum size: the window stops there, which
  // still shows the body below the name box (the rule for a client lower
  // than the body's top is in layoutRule).
  form_->resize(700, form_->menuBar()->height() + 100);
  QTRY_COMPARE(client->width(), 700);
  QCOMPARE(form_->height(), form_->minimumHeight());
  QTRY_VERIFY(fillsTheWindow());
  QVERIFY(body->height() > 0);
  QVERIFY(body->height() < enlarged.height());

  form_->resize(800, 500);
  QTRY_VERIFY(fillsTheWindow());
  QCOMPARE(body->width(), 800);
}

QTEST_MAIN(ClipboardTest)
#include "clipboard_test.moc"
