// The main window on the offscreen platform: start-up, shut-down, the record
// view and the record commands, each test with its own program directory
// and settings.
#include "window/form1.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "app/app_identity.h"
#include "commands/command_context.h"
#include "datafile/data_file_schema.h"
#include "dialogs/message_box.h"
#include "editor_fixture.h"
#include "record/ansi_text.h"
#include "toolbar/toolbar_arrangement.h"

using namespace clipcase;
using tessel32::FieldValue;

namespace {

// The first start's width in pixels, where no width is saved: the built-in
// 445 (6675 twips), widened to the toolbar's 460 in the offscreen
// platform's style; and as shut-down writes it, in twips.
constexpr int kFirstStartWidth = 460;
// 460 pixels at 15 twips a pixel: 460 × 15 = 6900.
const QString kFirstStartWidthTwips = QStringLiteral("6900");

}  // namespace

// Inherits the fixture as protected so the slots can use its helpers and fields. QTest calls init
// and cleanup around every test function and around every data row.
class Form1Test : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void firstStartMakesOneBlankRecord();
  void startUsesStoredPosition_data();
  void startUsesStoredPosition();
  void shutDownWritesRecordAndSettingsOnce();
  void shutDownWithClosedStoreWritesNothing();
  void unsavedSettingsAreToldOnce_data();
  void unsavedSettingsAreToldOnce();
  void moves_data();
  void moves();
  void newShowsTheNewRecordInTheStatusBar();
  void newTwiceAppendsTwoBlankRecords();
  void saveTrimsAndCutsTheBody();
  void lineBreaksCountAsTwoCharacters();
  void typingLeavesTheStatusBarAlone();
  void textsAreStoredAsWindows1252();
  void uncaughtErrorIsShownAndTheProgramGoesOn();
  void commandsDoNothingWhileTheStoreIsClosed();
  void windowHasEveryControlByName();
  void toolbarArrangementComesBack();
  void keyPanelsFollowTheKeys();
  void pointerPair();
  void dataFileMovesWhenTheProgramDirectoryIsReadOnly();
  void failingWritesKeepTheTypedText_data();
  void failingWritesKeepTheTypedText();
  void failingShutDownAsksBeforeClosing_data();
  void failingShutDownAsksBeforeClosing();
  void toolbarMovesPassOverAllButAFailedWrite_data();
  void toolbarMovesPassOverAllButAFailedWrite();
  void aFailedLoadNeverWritesOneRecordsTextIntoAnother();
  void textTypedAfterAFailedLoadIsDroppedOnlyWhenAgreed_data();
  void textTypedAfterAFailedLoadIsDroppedOnlyWhenAgreed();
  void everyCommandRunsOnceFromItsMenuItemAndButton_data();
  void everyCommandRunsOnceFromItsMenuItemAndButton();

 private:
  // Starts the window on `records`, edits record 0's name to "edited a" and
  // moves on: the move saves record 0, lands on record 1 and cannot read it,
  // so the boxes keep record 0's text.  Returns the messages the failure
  // showed.
  qsizetype moveOntoAnUnreadableRecord(const std::vector<Record>& records);
};

// Fresh directories, settings paths and fakes for every test and every data row.
void Form1Test::init() {
  initFixture();
}

// Fails the test on any message or dialog left untaken, after the window's shut-down has run.
void Form1Test::cleanup() {
  cleanupFixture();
}

// ---------------------------------------------------------------------------

void Form1Test::firstStartMakesOneBlankRecord() {
  // The program directory is new and empty, so start-up has to create the data file itself.
  form_ = startForm();
  QVERIFY(form_);
  // The header and three field descriptors, then the one record.
  QCOMPARE(QFileInfo(dataFile()).size(), 168 + kRecordLength);
  QCOMPARE(readRecords().size(), size_t{1});
  QCOMPARE(nameBox()->text(), QString());
  QCOMPARE(bodyBox()->toPlainText(), QString());
  // Panel 1 counts records from 0 and panel 2 counts them from 1, so the only record reads as
  // record 0 of 1.
  QCOMPARE(panel(1), QStringLiteral("Record:  0"));
  QCOMPARE(panel(2), QStringLiteral(" 1  Total Records"));
  QCOMPARE(panel(6), QStringLiteral("0 characters"));
  QCOMPARE(form_->windowTitle(), kAppTitle);
  // The built-in place and size at 96 DPI: 15 twips a pixel; the width as
  // wide as the toolbar (window_screens_test shows every button).
  QCOMPARE(form_->logicalDpiX(), 96);
  // The built-in place in twips divided by 15: 1995 / 15 = 133, 2175 / 15 = 145, 4020 / 15 = 268.
  QCOMPARE(form_->frameGeometry(), QRect(133, 145, kFirstStartWidth, 268));
}

void Form1Test::startUsesStoredPosition_data() {
  // An empty entry leaves that key unwritten, so the window finds it absent.
  QTest::addColumn<QStringList>("stored");  // Left, Top, Width, Height; empty: not stored
  QTest::addColumn<QRect>("expected");
  // Only the size is stored: 7500 / 15 = 500 and 4500 / 15 = 300, while the place stays at the
  // built-in 133, 145.
  QTest::newRow("only the size") << QStringList{"", "", "7500", "4500"}
                                 << QRect(133, 145, 500, 300);
  // Every key is divided by 15: 1500 → 100, 3000 → 200, 9000 → 600, 6000 → 400.
  QTest::newRow("all four") << QStringList{"1500", "3000", "9000", "6000"}
                            << QRect(100, 200, 600, 400);
  // Each key is read on its own. The two "Unknown" keys keep 133 and 460, while Top 1500 and
  // Height 6000 still give 100 and 400.
  QTest::newRow("Unknown keeps the default") << QStringList{"Unknown", "1500", "Unknown", "6000"}
                                             << QRect(133, 100, kFirstStartWidth, 400);
  // Left is not a number and keeps 133; Top gives 100; the width and height are absent and keep
  // their defaults.
  QTest::newRow("no number keeps the default")
      << QStringList{"left", "1500", "", ""} << QRect(133, 100, kFirstStartWidth, 268);
  // The offscreen platform's one screen is 800 x 800 pixels.
  QTest::newRow("off every screen comes back onto it")
      << QStringList{"-150000", "-150000", "6675", "4020"} << QRect(0, 0, 445, 268);
  // 30000 / 15 = 2000 is far past the 800-pixel screen. The window keeps its 445 width and moves
  // in to 800 − 445 = 355.
  QTest::newRow("past the right edge moves in")
      << QStringList{"30000", "1500", "6675", "4020"} << QRect(355, 100, 445, 268);
  // −3000 / 15 = −200 would hide 200 pixels on the left, so the window moves to 0.
  QTest::newRow("partly off the screen moves onto it")
      << QStringList{"-3000", "1500", "6675", "4020"} << QRect(0, 100, 445, 268);
  // 30000 / 15 = 2000 pixels in each direction: the size shrinks to the 800 × 800 screen and the
  // window sits at its corner.
  QTest::newRow("larger than the screen is made to fit")
      << QStringList{"-150000", "0", "30000", "30000"} << QRect(0, 0, 800, 800);
  // The corner at 100, 100 is on the screen, but 2000 × 900 pixels will not fit there, so the
  // window fills the screen from 0, 0.
  QTest::newRow("larger than the screen, its corner on it")
      << QStringList{"1500", "1500", "30000", "13500"} << QRect(0, 0, 800, 800);
  // 4500 / 15 = 300 plus 9750 / 15 = 650 ends at 950. The window keeps its width and moves left to
  // 800 − 650 = 150.
  QTest::newRow("wider than the rest of the screen")
      << QStringList{"4500", "1500", "9750", "4020"} << QRect(150, 100, 650, 268);
  // NaN and infinities are refused key by key, so every value falls back to the built-in one.
  QTest::newRow("not finite keeps the default")
      << QStringList{"nan", "inf", "-inf", "nan"} << QRect(133, 145, kFirstStartWidth, 268);
  // Values of 1e300 twips are refused like non-numbers, leaving the built-in place and size.
  QTest::newRow("absurd numbers keep the default")
      << QStringList{"1e300", "-1e300", "1e300", "1e300"} << QRect(133, 145, kFirstStartWidth, 268);
  // A zero width and a negative height are not a usable size, so both defaults stay.
  QTest::newRow("no size keeps the default")
      << QStringList{"", "", "0", "-4000"} << QRect(133, 145, kFirstStartWidth, 268);
}

void Form1Test::startUsesStoredPosition() {
  QFETCH(QStringList, stored);
  QFETCH(QRect, expected);
  {
    // The block ends this QSettings before startForm, and its destructor writes the values out so
    // the window can read them.
    QSettings settings = positionSettings();
    settings.beginGroup(kPositionSection);
    const char* keys[] = {"Left", "Top", "Width", "Height"};
    for (int i = 0; i < 4; ++i) {
      if (!stored[i].isEmpty()) settings.setValue(QLatin1String(keys[i]), stored[i]);
    }
  }
  form_ = startForm();
  QCOMPARE(form_->frameGeometry(), expected);
}

void Form1Test::shutDownWritesRecordAndSettingsOnce() {
  form_ = startForm();
  nameBox()->setText(QStringLiteral("first"));
  bodyBox()->setPlainText(QStringLiteral("body"));
  // Closing runs shut-down: it saves the record on screen and writes the window's place and size
  // in twips.
  form_->close();
  QCOMPARE(readRecords()[0].name, std::string("first"));
  QCOMPARE(readRecords()[0].body, std::string("body"));
  QSettings settings = positionSettings();
  settings.beginGroup(kPositionSection);
  // 133 × 15 = 1995, and 145 × 15 = 2175 below; the height is 268 × 15 = 4020.
  QCOMPARE(settings.value("Left").toString(), QStringLiteral("1995"));
  QCOMPARE(settings.value("Top").toString(), QStringLiteral("2175"));
  QCOMPARE(settings.value("Width").toString(), kFirstStartWidthTwips);
  QCOMPARE(settings.value("Height").toString(), QStringLiteral("4020"));
  // A second close finds the store released and writes nothing more.
  settings.setValue("Left", "1");
  // Typed after the first close; it must not reach the file, since the store is already released.
  nameBox()->setText(QStringLiteral("second"));
  form_->close();
  QCOMPARE(readRecords()[0].name, std::string("first"));
  // The "1" written by the test survived, so the second close wrote no settings either.
  QCOMPARE(settings.value("Left").toString(), QStringLiteral("1"));
}

void Form1Test::shutDownWithClosedStoreWritesNothing() {
  form_ = startForm();
  // Closes the window's own store behind its back, as if the file had already been released.
  form_->storeReference().get().StopDb();
  nameBox()->setText(QStringLiteral("typed"));
  form_->close();
  QCOMPARE(readRecords()[0].name, std::string());
  // The settings file does not exist at all, so shut-down skipped the settings as well as the
  // record.
  QVERIFY(!QFileInfo::exists(positionSettings().fileName()));
}

void Form1Test::unsavedSettingsAreToldOnce_data() {
  // Each flag blocks one settings file; the rows cover each file alone and both together.
  QTest::addColumn<bool>("position");  // its settings file cannot be written
  QTest::addColumn<bool>("toolbar");
  QTest::addColumn<QString>("how");  // "close", or "exit": the toolbar's Exit, which saves it first
  QTest::newRow("the place, closed") << true << false << "close";
  QTest::newRow("the toolbar, closed") << false << true << "close";
  QTest::newRow("the toolbar, toolbar Exit") << false << true << "exit";
  QTest::newRow("both, toolbar Exit") << true << true << "exit";
}

void Form1Test::unsavedSettingsAreToldOnce() {
  QFETCH(bool, position);
  QFETCH(bool, toolbar);
  QFETCH(QString, how);
  form_ = startForm();
  nameBox()->setText(QStringLiteral("typed"));
  // A folder where a settings file goes: no one, root included, writes it.
  const QString positionFile = positionSettings().fileName();
  // The toolbar arrangement lives in a separate settings file under this application name.
  const QString toolbarFile =
      QSettings(kSettingsOrganization, QStringLiteral("Toolbar Test")).fileName();
  if (position) QVERIFY(QDir().mkpath(positionFile));
  if (toolbar) QVERIFY(QDir().mkpath(toolbarFile));
  if (how == QLatin1String("exit")) {
    // The toolbar's Exit saves the arrangement and then closes the window.
    form_->toolbarButtonClicked(how);
  } else {
    form_->close();
  }
  QVERIFY(!form_->isVisible());
  const QList<ShownMessage> shown = dialogs_->takeShown();
  // One message even when both files fail; it names the position file if that one failed, and
  // otherwise the toolbar file.
  QCOMPARE(shown.size(), 1);
  QCOMPARE(shown[0].text,
           QStringLiteral("The window's place and the toolbar could not be saved to "
                          "\"%1\". The program will start with the ones saved "
                          "before.")
               .arg(QDir::toNativeSeparators(position ? positionFile : toolbarFile)));
  QCOMPARE(shown[0].style, int(MessageBox::kExclamation));
  // The record was saved all the same, and what could be written was.
  QCOMPARE(readRecords()[0].name, std::string("typed"));
  // With only the toolbar file blocked, the place was still written: 460 pixels as 6900 twips.
  if (!position) {
    QSettings settings = positionSettings();
    settings.beginGroup(kPositionSection);
    QCOMPARE(settings.value("Width").toString(), kFirstStartWidthTwips);
  }
}

void Form1Test::moves_data() {
  QTest::addColumn<int>("records");
  QTest::addColumn<int>("start");
  QTest::addColumn<QString>("command");  // a menu item or a toolbar key
  QTest::addColumn<int>("expected");
  // Each command has a menu item and a toolbar key; expected[i] in the table below follows this
  // order: first, previous, next, last.
  const struct {
    const char* menu;
    const char* key;
  } commands[] = {{"mnu_move_first", "first"},
                  {"mnu_move_previous", "previous"},
                  {"mnu_move_next", "next"},
                  {"mnu_move_last", "last"}};
  // For example, in the "last" case the start is 4 of 5: First goes to 0, Previous to 3, and Next
  // and Last stay at 4.
  const struct {
    int records, start, expected[4];
    const char* what;
  } cases[] = {
      {5, 2, {0, 1, 3, 4}, "middle"},
      {5, 4, {0, 3, 4, 4}, "last"},
      {5, 0, {0, 0, 1, 4}, "first"},
      {1, 0, {0, 0, 0, 0}, "single"},
  };
  // 4 cases × 4 commands × 2 origins give 32 rows, each named after its case and command.
  for (const auto& c : cases) {
    for (int i = 0; i < 4; ++i) {
      for (const char* command : {commands[i].menu, commands[i].key}) {
        QTest::addRow("%s %s", c.what, command)
            << c.records << c.start << QString::fromLatin1(command) << c.expected[i];
      }
    }
  }
}

void Form1Test::moves() {
  QFETCH(int, records);
  QFETCH(int, start);
  QFETCH(QString, command);
  QFETCH(int, expected);
  std::vector<Record> fixture;
  // Records are named r0, r1 and so on, so the name box tells which record is shown.
  for (int i = 0; i < records; ++i) fixture.push_back({"r" + std::to_string(i), "body"});
  writeRecords(fixture);
  form_ = startForm();
  // Reaches the start record by Move Next from record 0, which also checks that Move Next steps
  // one record at a time.
  for (int i = 0; i < start; ++i) trigger("mnu_move_next");
  QCOMPARE(nameBox()->text(), QStringLiteral("r%1").arg(start));
  // Every move writes the edited record shown first.
  nameBox()->setText(QStringLiteral("edited"));
  if (command.startsWith(QLatin1String("mnu_"))) {
    trigger(command.toLatin1().constData());
  } else {
    form_->toolbarButtonClicked(command);
  }
  // The record that was left holds "edited", whatever the move did next.
  QCOMPARE(readRecords()[static_cast<size_t>(start)].name, std::string("edited"));
  QCOMPARE(panel(1), QStringLiteral("Record:  %1").arg(expected));
  // A move never changes the record count.
  QCOMPARE(panel(2), QStringLiteral(" %1  Total Records").arg(records));
  // A move that stays (blocked, or Move First on the first record) shows the
  // record as written.
  const QString shown =
      expected == start ? QStringLiteral("edited") : QStringLiteral("r%1").arg(expected);
  QCOMPARE(nameBox()->text(), shown);
}

void Form1Test::newShowsTheNewRecordInTheStatusBar() {
  // Record 3 has the body "four", so panel 6 reads 4 characters once it is shown.
  writeRecords({{"a", ""}, {"b", ""}, {"c", ""}, {"d", "four"}, {"e", ""}});
  form_ = startForm();
  // Focus follows only in the active window, offscreen too.
  QVERIFY(activate());
  // Three moves from record 0 land on record 3.
  trigger("mnu_move_next");
  trigger("mnu_move_next");
  trigger("mnu_move_next");
  QCOMPARE(panel(1), QStringLiteral("Record:  3"));
  QCOMPARE(panel(6), QStringLiteral("4 characters"));
  // The focus starts in the body box, so the check after New shows that New moved it.
  bodyBox()->setFocus();
  QCOMPARE(QApplication::focusWidget(), bodyBox());
  trigger("mnu_file_new");
  // The record appended, the count with it, and its empty body.
  QCOMPARE(panel(1), QStringLiteral("Record:  5"));
  QCOMPARE(panel(2), QStringLiteral(" 6  Total Records"));
  QCOMPARE(panel(6), QStringLiteral("0 characters"));
  QCOMPARE(nameBox()->text(), QString());
  // New puts the focus into the name box, ready for the new record's name.
  QCOMPARE(QApplication::focusWidget(), nameBox());
  // Saving the new record neither appends another record nor moves away from it.
  trigger("mnu_file_save");
  QCOMPARE(panel(1), QStringLiteral("Record:  5"));
  QCOMPARE(panel(2), QStringLiteral(" 6  Total Records"));
}

void Form1Test::newTwiceAppendsTwoBlankRecords() {
  writeRecords({{"only", "x"}});
  form_ = startForm();
  trigger("mnu_file_new");
  nameBox()->setText(QStringLiteral("typed into the first new record"));
  // The second New, from the toolbar, first saves the text typed into the first new record and
  // then appends a blank one: 1 + 2 records.
  form_->toolbarButtonClicked(QStringLiteral("new"));
  const std::vector<Record> records = readRecords();
  QCOMPARE(records.size(), size_t{3});
  QCOMPARE(records[1].name, std::string("typed into the first new record"));
  QCOMPARE(records[2].name, std::string());
}

void Form1Test::saveTrimsAndCutsTheBody() {
  form_ = startForm();
  // Ten characters with the blanks; the stored text is trimmed to six.
  bodyBox()->setPlainText(QStringLiteral("  padded  "));
  trigger("mnu_file_save");
  QCOMPARE(bodyBox()->toPlainText(), QStringLiteral("padded"));
  QCOMPARE(panel(6), QStringLiteral("10 characters"));  // counted as typed
  // Cut to the field's length (the x's and five blanks), then trimmed.
  const QString xs(kBodyLength - 5, QLatin1Char('x'));
  // kBodyLength − 5 + 10 + 3 characters, which is 8 more than the field holds; the cut drops five
  // blanks and "yyy".
  bodyBox()->setPlainText(xs + QString(10, QLatin1Char(' ')) + QStringLiteral("yyy"));
  // Cutting loses typed text: Save says so first.
  dialogs_->setNextAnswer(MessageBox::kYes);
  form_->toolbarButtonClicked(QStringLiteral("save"));
  QCOMPARE(dialogs_->takeShown().size(), 1);
  // Five blanks survived the cut, and the trim then removed them, leaving only the x's.
  QCOMPARE(bodyBox()->toPlainText(), xs);
  // The panel told how far the text ran over until the reload cut it.
  QCOMPARE(panel(6), QStringLiteral("%1 characters").arg(kBodyLength - 5));
}

void Form1Test::lineBreaksCountAsTwoCharacters() {
  form_ = startForm();
  // Five characters in the box; the store gets CR LF for the break, so the text is saved as six.
  bodyBox()->setPlainText(QStringLiteral("ab\ncd"));
  trigger("mnu_file_save");
  QCOMPARE(panel(6), QStringLiteral("6 characters"));
  QCOMPARE(readRecords()[0].body, std::string("ab\r\ncd"));
  // The reload turns CR LF back into a single line break in the box.
  QCOMPARE(bodyBox()->toPlainText(), QStringLiteral("ab\ncd"));
}

void Form1Test::typingLeavesTheStatusBarAlone() {
  writeRecords({{"a", "body"}});
  form_ = startForm();
  // Panels 1, 2 and 6 before any typing.
  const QString before[] = {panel(1), panel(2), panel(6)};
  // keyClicks sends real key events, so the boxes' change handling runs as it would for a user's
  // typing.
  QTest::keyClicks(bodyBox(), QStringLiteral("more text"));
  QTest::keyClicks(nameBox(), QStringLiteral("x"));
  QCOMPARE(panel(1), before[0]);
  QCOMPARE(panel(2), before[1]);
  QCOMPARE(panel(6), before[2]);
}

void Form1Test::textsAreStoredAsWindows1252() {
  form_ = startForm();
  // é and € have places in Windows-1252, but the snowman does not.
  nameBox()->setText(QString::fromUtf8("caf\u00e9 \u20ac \u2603"));
  // The snowman has no place in the code page: Save says so first.
  dialogs_->setNextAnswer(MessageBox::kYes);
  trigger("mnu_file_save");
  QCOMPARE(dialogs_->takeShown().size(), 1);
  // é is stored as byte E9, € as byte 80, and the snowman as '?'.
  QCOMPARE(readRecords()[0].name, std::string("caf\xe9 \x80 ?"));
  // The box is reloaded from the stored text, so it shows the '?' too.
  QCOMPARE(nameBox()->text(), QString::fromUtf8("caf\u00e9 \u20ac ?"));
}

void Form1Test::uncaughtErrorIsShownAndTheProgramGoesOn() {
  writeRecords({{"a", ""}, {"b", ""}});
  form_ = startForm();
  // A reference to the window's own store, so changing it affects what the window's commands do.
  tessel32::ITessel32& store = form_->storeReference().get();
  // A record length that steps before the file: Move Next lands at a
  // position below 1 and its flag read fails.
  store.RecordLength(INT32_MIN);
  trigger("mnu_move_next");
  QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  // The error is shown as a run-time error with its number and text, titled with the program's
  // title.
  QCOMPARE(shown[0].text, QStringLiteral("Run-time error '63':\n\nBad record number"));
  QCOMPARE(shown[0].style, int(MessageBox::kCritical));
  QCOMPARE(shown[0].title, kAppTitle);
  // The program goes on, and a failing Save keeps what was typed.
  nameBox()->setText(QStringLiteral("still typed"));
  trigger("mnu_file_save");
  // The failing Save shows its own single message.
  QCOMPARE(dialogs_->takeShown().size(), 1);
  QCOMPARE(nameBox()->text(), QStringLiteral("still typed"));
  QVERIFY(form_->isVisible());
  // Puts the record length back and returns to record 0 before cleanup closes the window.
  store.RecordLength(kRecordLength);
  store.MoveFirst();
}

void Form1Test::commandsDoNothingWhileTheStoreIsClosed() {
  writeRecords({{"a", ""}, {"b", ""}});
  form_ = startForm();
  // The store is closed after start-up, while the window still shows record 0.
  form_->storeReference().get().StopDb();
  const QString status = panel(1);
  nameBox()->setText(QStringLiteral("typed"));
  // Every record menu item is triggered while the store is closed.
  for (const char* item : {"mnu_file_new", "mnu_file_save", "mnu_move_next", "mnu_move_last",
                           "mnu_move_previous", "mnu_move_first"}) {
    trigger(item);
  }
  // Every record key, plus "delete" and "nokey", which are not among the toolbar's keys, must do
  // nothing too.
  for (const char* key : {"new", "save", "next", "last", "previous", "first", "delete", "nokey"}) {
    form_->toolbarButtonClicked(QLatin1String(key));
  }
  QCOMPARE(nameBox()->text(), QStringLiteral("typed"));
  QCOMPARE(panel(1), status);
  QCOMPARE(readRecords().size(), size_t{2});
  // Nothing was appended and record 0 keeps its stored name.
  QCOMPARE(readRecords()[0].name, std::string("a"));
}

void Form1Test::windowHasEveryControlByName() {
  form_ = startForm();
  // An empty QKeySequence means the item must have no shortcut.
  const struct {
    const char* name;
    const char* caption;
    QKeySequence shortcut;
  } items[] = {
      {"mnu_file_new", "&New", QKeySequence(QStringLiteral("Ctrl+N"))},
      {"mnu_launch_assist", "&Customize toolbar", {}},
      {"mnu_file_save", "&Save", QKeySequence(QStringLiteral("Ctrl+S"))},
      {"mnu_file_print_setup", "Print Set&up", {}},
      {"mnu_file_print", "&Print", QKeySequence(QStringLiteral("Ctrl+P"))},
      {"mnu_file_exit", "E&xit", {}},
      {"mnu_edit_undo", "Un&do", QKeySequence(QStringLiteral("Ctrl+Z"))},
      {"mnu_edit_redo", "&Redo", QKeySequence(QStringLiteral("Ctrl+Y"))},
      {"mnu_edit_cut", "C&ut", QKeySequence(QStringLiteral("Ctrl+X"))},
      {"mnu_edit_copy", "&Copy", QKeySequence(QStringLiteral("Ctrl+C"))},
      {"mnu_edit_paste", "&Paste", QKeySequence(QStringLiteral("Ctrl+V"))},
      {"mnu_edit_copy_all_target", "Copy all &Target...", {}},
      {"mnu_edit_copy_all", "Copy &all", QKeySequence(QStringLiteral("Ctrl+Shift+V"))},
      {"mnu_move_next", "Move &Next", QKeySequence(QStringLiteral("Ctrl+PgDown"))},
      {"mnu_move_previous", "Move &Previous", QKeySequence(QStringLiteral("Ctrl+PgUp"))},
      {"mnu_move_first", "Move &First", QKeySequence(QStringLiteral("Ctrl+Shift+PgUp"))},
      {"mnu_move_last", "Move &Last", QKeySequence(QStringLiteral("Ctrl+Shift+PgDown"))},
      {"mnu_move_library", "Li&brary list", QKeySequence(QStringLiteral("Ctrl+L"))},
      {"mnu_find_first", "Find &First", QKeySequence(QStringLiteral("Ctrl+F"))},
      {"mnu_find_next", "Find &Next", QKeySequence(QStringLiteral("F3"))},
      {"mnu_find_previous", "Find &Previous", QKeySequence(QStringLiteral("Shift+F3"))},
      {"mnu_help_contents", "&Contents", QKeySequence(QStringLiteral("F1"))},
      {"mnu_help_search", "&Search for help on...", {}},
      {"mnu_help_about", "&About DERO Rivaveder", {}},
      {"mnu_help_tech", "&Obtaining technical support", {}},
  };
  for (const auto& item : items) {
    QAction* action = form_->findChild<QAction*>(QLatin1String(item.name));
    // A missing action fails with its object name, before its text and shortcut are compared.
    QVERIFY2(action, item.name);
    QCOMPARE(action->text(), QLatin1String(item.caption));
    QCOMPARE(action->shortcut(), item.shortcut);
  }
  for (const char* line :
       {"mnu_line", "mnu_line1", "mnu_line2", "mnu_line3", "mnu_line4", "mnu_line5"}) {
    // The six separators are actions named mnu_line to mnu_line5.
    QVERIFY2(form_->findChild<QAction*>(QLatin1String(line))->isSeparator(), line);
  }
  const char* menus[][2] = {{"mnu_file", "&File"},
                            {"mnu_edit", "&Edit"},
                            {"mnu_view", "&View"},
                            {"mnu_move", "&Navigate"},
                            {"mnu_find", "&Search"},
                            {"mnu_help", "&Help"}};
  for (const auto& m : menus) {
    // Each menu is found by object name and its title is compared, accelerator ampersand included.
    QCOMPARE(form_->findChild<QMenu*>(QLatin1String(m[0]))->title(), QLatin1String(m[1]));
  }

  auto* toolbar = form_->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
  QVERIFY(toolbar);
  QStringList keys, tooltips;
  int separators = 0;
  // Separators are only counted; each button's "key" property and tooltip are collected in toolbar
  // order.
  for (QAction* action : toolbar->actions()) {
    if (action->isSeparator()) {
      ++separators;
      continue;
    }
    keys << action->property("key").toString();
    tooltips << action->toolTip();
    QVERIFY(!action->icon().isNull());
  }
  // 16 buttons in groups set apart by 7 separators.
  QCOMPARE(separators, 7);
  QCOMPARE(keys, QStringList({"new", "save", "print", "cut", "copy", "paste", "copyall", "first",
                              "previous", "next", "last", "find", "findnext", "findprevious",
                              "help", "exit"}));
  // Tooltips follow the same order as the keys above.
  QCOMPARE(tooltips,
           QStringList({"New record", "Save record", "Print", "Cut", "copy", "Paste",
                        "Paste into VB code window", "Move first", "Move previous", "Move next",
                        "Move last", "Find", "Find next", "Find previous", "Help", "Exit"}));
  for (const char* name :
       {"Line1(0)", "Line1(1)", "Line1(2)", "Line1(3)", "Label1(10)", "Label1(11)", "StatusBar1"}) {
    QVERIFY2(form_->findChild<QWidget*>(QLatin1String(name)), name);
  }
  // The name box holds no more characters than the name field stores.
  QCOMPARE(nameBox()->maxLength(), kNameLength);
  QCOMPARE(nameBox()->geometry(), QRect(8, 56, 201, 19));
  QCOMPARE(form_->findChild<QLabel*>(QStringLiteral("Label1(10)"))->text(),
           QStringLiteral("Code Clipling"));
}

void Form1Test::toolbarArrangementComesBack() {
  form_ = startForm();
  auto* toolbar = form_->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
  // The toolbar button is found by its key as its object name.
  QAction* help = form_->findChild<QAction*>(QStringLiteral("help"));
  toolbar->removeAction(help);
  // Moves Help to the front, so the restored toolbar can only match if the arrangement was saved
  // and read back.
  toolbar->insertAction(toolbar->actions().first(), help);
  QStringList arrangement;
  // Buttons are recorded by object name and separators as "|".
  for (QAction* a : toolbar->actions()) arrangement << (a->isSeparator() ? "|" : a->objectName());
  // The toolbar's "exit" saves the arrangement before the window closes.
  form_->toolbarButtonClicked(QStringLiteral("exit"));
  QVERIFY(!form_->isVisible());
  // Replacing form_ destroys the closed window; the new one starts on the same directories and
  // settings.
  form_ = startForm();
  toolbar = form_->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
  QStringList restored;
  for (QAction* a : toolbar->actions()) restored << (a->isSeparator() ? "|" : a->objectName());
  QCOMPARE(restored, arrangement);
  QCOMPARE(restored.first(), QStringLiteral("help"));
}

void Form1Test::keyPanelsFollowTheKeys() {
  form_ = startForm();
  // Panels 3, 4 and 5 show CAPS, NUM and INS; a panel is enabled while its state is on.
  auto* caps = form_->findChild<QLabel*>(QStringLiteral("Panel(3)"));
  auto* num = form_->findChild<QLabel*>(QStringLiteral("Panel(4)"));
  auto* ins = form_->findChild<QLabel*>(QStringLiteral("Panel(5)"));
  QCOMPARE(caps->text(), QStringLiteral("CAPS"));
  QVERIFY(!caps->isEnabled());
  indicators_->caps = true;
  indicators_->num = true;
  // QTRY_VERIFY retries for a while, because the window picks up the new indicator state some time
  // after the assignment.
  QTRY_VERIFY(caps->isEnabled());
  QVERIFY(num->isEnabled());
  QVERIFY(!ins->isEnabled());
  // Insert switches the body box to overwrite mode, and the INS panel follows that mode.
  QTest::keyClick(bodyBox(), Qt::Key_Insert);
  QVERIFY(bodyBox()->overwriteMode());
  QVERIFY(ins->isEnabled());
  QTest::keyClick(bodyBox(), Qt::Key_Insert);
  QVERIFY(!ins->isEnabled());
}

void Form1Test::pointerPair() {
  form_ = startForm();
  // SetHourglass shows the wait cursor, and ResetPointer puts the arrow back.
  form_->SetHourglass();
  QCOMPARE(form_->cursor().shape(), Qt::WaitCursor);
  form_->ResetPointer();
  QCOMPARE(form_->cursor().shape(), Qt::ArrowCursor);
}

void Form1Test::dataFileMovesWhenTheProgramDirectoryIsReadOnly() {
  // The fake reports the program directory as not writable, so start-up must place the data file
  // elsewhere.
  fileAccess_->readOnly << programDir_->path();
  form_ = startForm();
  QVERIFY(form_);
  const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  // The per-user location falls under dataHome_ because initFixture set XDG_DATA_HOME.
  QVERIFY(perUser.startsWith(dataHome_->path()));
  QCOMPARE(form_->dataFilePath(), QDir(perUser).filePath(kDataFileName));
  QCOMPARE(readRecordsAt(form_->dataFilePath()).size(), size_t{1});
  // Nothing was written into the program directory.
  QVERIFY(!QFileInfo::exists(dataFile()));
}

void Form1Test::failingWritesKeepTheTypedText_data() {
  QTest::addColumn<QString>("command");  // a menu item or a toolbar key
  QTest::addColumn<bool>("message");
  QTest::newRow("Save") << "mnu_file_save" << true;
  QTest::newRow("New") << "mnu_file_new" << true;
  QTest::newRow("Move Next") << "mnu_move_next" << true;
  QTest::newRow("Move First") << "mnu_move_first" << true;
  QTest::newRow("toolbar new") << "new" << true;
  // A toolbar move passes its errors over, but not a write that failed.
  QTest::newRow("toolbar next") << "next" << true;
  QTest::newRow("toolbar first") << "first" << true;
}

void Form1Test::failingWritesKeepTheTypedText() {
  QFETCH(QString, command);
  QFETCH(bool, message);
  writeRecords({{"a", "first"}, {"b", "second"}});
  form_ = startForm();
  nameBox()->setText(QStringLiteral("typed name"));
  bodyBox()->setPlainText(QStringLiteral("typed\nbody"));
  // Set after start-up: from here on every append, delete and field write fails as a full disk.
  faults_.writes = true;
  if (command.startsWith(QLatin1String("mnu_"))) {
    trigger(command.toLatin1().constData());
  } else {
    form_->toolbarButtonClicked(command);
  }
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), message ? 1 : 0);
  if (message) QCOMPARE(shown[0].text, QStringLiteral("Run-time error '61':\n\nDisk full"));
  // Nothing typed is lost, the record on screen stays, the program goes on.
  QCOMPARE(nameBox()->text(), QStringLiteral("typed name"));
  QCOMPARE(bodyBox()->toPlainText(), QStringLiteral("typed\nbody"));
  QVERIFY(form_->isVisible());
  // With the faults cleared, the next Save stores what was typed, with the line break as CR LF.
  faults_.writes = false;
  trigger("mnu_file_save");
  QCOMPARE(readRecords()[0].name, std::string("typed name"));
  QCOMPARE(readRecords()[0].body, std::string("typed\r\nbody"));
}

void Form1Test::failingShutDownAsksBeforeClosing_data() {
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("closes");
  QTest::newRow("close anyway") << int(MessageBox::kYes) << true;
  QTest::newRow("go back to the text") << int(MessageBox::kNo) << false;
}

void Form1Test::failingShutDownAsksBeforeClosing() {
  QFETCH(int, answer);
  QFETCH(bool, closes);
  form_ = startForm();
  nameBox()->setText(QStringLiteral("typed"));
  faults_.writes = true;
  // The answer goes to the question that a failing shut-down asks.
  dialogs_->setNextAnswer(answer);
  // close returns whether the window actually closed.
  QCOMPARE(form_->close(), closes);
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QVERIFY2(shown[0].text.startsWith(QStringLiteral("Run-time error '61':\n\nDisk full\n\n")),
           qPrintable(shown[0].text));
  // A Yes/No question with an exclamation icon and the second button, No, as the default.
  QCOMPARE(shown[0].style,
           MessageBox::kYesNo | MessageBox::kExclamation | MessageBox::kDefaultButton2);
  QCOMPARE(form_->isVisible(), !closes);
  QSettings settings = positionSettings();
  settings.beginGroup(kPositionSection);
  if (closes) {
    // Closing anyway still writes the place: 460 pixels as 6900 twips.
    QCOMPARE(settings.value("Width").toString(), kFirstStartWidthTwips);
    // The file was closed: a second close writes nothing and shows nothing.
    form_->close();
    QVERIFY(dialogs_->takeShown().isEmpty());
    return;
  }
  // Back in the window: the text is still there, the file still open, and
  // nothing of shut-down has happened.
  QVERIFY(!settings.contains("Width"));
  QCOMPARE(nameBox()->text(), QStringLiteral("typed"));
  faults_.writes = false;
  // With writes working again, a second close saves the text and closes.
  QVERIFY(form_->close());
  QCOMPARE(readRecords()[0].name, std::string("typed"));
}

void Form1Test::toolbarMovesPassOverAllButAFailedWrite_data() {
  QTest::addColumn<QString>("command");    // a menu item or a toolbar key
  QTest::addColumn<bool>("failingWrite");  // else the record moved to cannot be read
  QTest::addColumn<QString>("message");    // empty for none
  const QString diskFull = QStringLiteral("Run-time error '61':\n\nDisk full");
  const QString ioError = QStringLiteral("Run-time error '57':\n\nDevice I/O error");
  // A menu move reports both kinds of failure, while a toolbar move reports only a failed write.
  QTest::newRow("menu, write") << "mnu_move_next" << true << diskFull;
  QTest::newRow("toolbar, write") << "next" << true << diskFull;
  QTest::newRow("menu, read") << "mnu_move_next" << false << ioError;
  QTest::newRow("toolbar, read") << "next" << false << QString();
  QTest::newRow("toolbar last, read") << "last" << false << QString();
}

void Form1Test::toolbarMovesPassOverAllButAFailedWrite() {
  QFETCH(QString, command);
  QFETCH(bool, failingWrite);
  QFETCH(QString, message);
  writeRecords({{"a", "first"}, {"b", "second"}});
  form_ = startForm();
  nameBox()->setText(QStringLiteral("edited"));
  // A read fails only once the record is written: the save's own check
  // of the record passes, the load of the record moved to does not.
  (failingWrite ? faults_.writes : faults_.readsAfterWrite) = true;
  if (command.startsWith(QLatin1String("mnu_"))) {
    trigger(command.toLatin1().constData());
  } else {
    form_->toolbarButtonClicked(command);
  }
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), message.isEmpty() ? 0 : 1);
  if (!message.isEmpty()) QCOMPARE(shown[0].text, message);
  // Clears all faults so that the record helpers and shut-down work normally.
  faults_ = {};
  // A failed write ends the move before it leaves the record; a failed
  // read comes after the record was written.
  QCOMPARE(readRecords()[0].name, failingWrite ? std::string("a") : std::string("edited"));
  QCOMPARE(nameBox()->text(), QStringLiteral("edited"));
}

qsizetype Form1Test::moveOntoAnUnreadableRecord(const std::vector<Record>& records) {
  writeRecords(records);
  form_ = startForm();
  nameBox()->setText(QStringLiteral("edited a"));
  // The save of record 0 succeeds, and the load of record 1 that follows fails.
  faults_.readsAfterWrite = true;
  trigger("mnu_move_next");
  // Cleared after the move, so later commands in the caller run on a working store.
  faults_ = {};
  return dialogs_->takeShown().size();
}

void Form1Test::aFailedLoadNeverWritesOneRecordsTextIntoAnother() {
  QCOMPARE(moveOntoAnUnreadableRecord({{"a", "first"}, {"b", "second"}}), 1);
  // The boxes still show record 0's text: a Save must not put it into record 1.
  trigger("mnu_file_save");
  const std::vector<Record> records = readRecords();
  QCOMPARE(records[0].name, std::string("edited a"));
  QCOMPARE(records[1].name, std::string("b"));
  // Record 1 keeps its own name and body despite the stale boxes.
  QCOMPARE(records[1].body, std::string("second"));
  // Save reloaded record 1, so the boxes and the record are in step again.
  QCOMPARE(nameBox()->text(), QStringLiteral("b"));
  nameBox()->setText(QStringLiteral("edited b"));
  trigger("mnu_file_save");
  // Once the boxes are back in step, an edit lands in record 1.
  QCOMPARE(readRecords()[1].name, std::string("edited b"));
}

void Form1Test::textTypedAfterAFailedLoadIsDroppedOnlyWhenAgreed_data() {
  QTest::addColumn<int>("answer");
  QTest::newRow("back to editing") << static_cast<int>(MessageBox::kNo);
  QTest::newRow("drop it") << static_cast<int>(MessageBox::kYes);
}

void Form1Test::textTypedAfterAFailedLoadIsDroppedOnlyWhenAgreed() {
  QFETCH(int, answer);
  QCOMPARE(moveOntoAnUnreadableRecord({{"a", "first"}, {"b", "second"}, {"c", "third"}}), 1);
  nameBox()->setText(QStringLiteral("typed after the failure"));
  // The answer goes to the question the next move asks about the text typed since the failed load.
  dialogs_->setNextAnswer(answer);
  trigger("mnu_move_next");
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QVERIFY2(shown[0].text.startsWith(QStringLiteral("The record could not be read")),
           qPrintable(shown[0].text));
  // Written nowhere either way; kept on screen, and the move not made,
  // unless the user agreed to drop it.
  const std::vector<Record> records = readRecords();
  QCOMPARE(records[0].name, std::string("edited a"));
  QCOMPARE(records[1].name, std::string("b"));
  QCOMPARE(records[2].name, std::string("c"));
  if (answer == MessageBox::kNo) {
    QCOMPARE(nameBox()->text(), QStringLiteral("typed after the failure"));
    // On No the store stays on record 1, the record that could not be read.
    QCOMPARE(form_->storeReference().get().Record(), 1);
  } else {
    // On Yes the typed text is dropped and the move goes on to record 2.
    QCOMPARE(nameBox()->text(), QStringLiteral("c"));
  }
}

void Form1Test::everyCommandRunsOnceFromItsMenuItemAndButton_data() {
  QTest::addColumn<bool>("restored");  // whether start-up restored a saved arrangement
  QTest::newRow("built-in toolbar") << false;
  QTest::newRow("restored toolbar") << true;
}

void Form1Test::everyCommandRunsOnceFromItsMenuItemAndButton() {
  QFETCH(bool, restored);
  if (restored) {
    form_ = startForm();
    // The close saves the built-in arrangement, so the next start restores buttons from settings.
    form_->close();  // saves the built-in arrangement
  }
  form_ = startForm();
  // 900 pixels wide is enough for all 16 buttons.
  form_->resize(900, 400);  // every button on the toolbar, none in its overflow menu
  // Lay the toolbar out, as the running program would; the buttons a restore
  // replaced are still waiting for their deferred deletion, as they can be
  // in the running program.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  auto* toolbar = form_->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
  // A reference into the window's table, so replacing a handler changes what the menu items and
  // buttons run.
  CommandTable& commands = form_->commands();
  QList<QPair<int, CommandOrigin>> ran;
  for (size_t i = 0; i < commands.size(); ++i) {
    // Each handler only logs its row and origin, so no real command runs during the test.
    commands[i].handler = [&ran, i](CommandContext&, CommandOrigin origin) {
      ran.append({static_cast<int>(i), origin});
    };
  }
  QStringList keysWithCommands;
  for (size_t i = 0; i < commands.size(); ++i) {
    const Command& command = commands[i];
    const int row = static_cast<int>(i);
    ran.clear();
    trigger(command.menuItem);
    // Exactly one entry: a second connection to the same menu item would log the row twice.
    QCOMPARE(ran, (QList<QPair<int, CommandOrigin>>{{row, CommandOrigin::kMenu}}));
    // Some commands have no toolbar button; for those only the menu item is checked.
    if (command.toolbarKey == nullptr) continue;
    keysWithCommands << QLatin1String(command.toolbarKey);
    QAction* button = form_->findChild<QAction*>(QLatin1String(command.toolbarKey));
    QVERIFY2(button, command.toolbarKey);
    QWidget* widget = toolbar->widgetForAction(button);
    // A button hidden in the overflow menu, or one with no widget, fails here.
    QVERIFY2(widget && widget->isVisible(), command.toolbarKey);
    ran.clear();
    QTest::mouseClick(widget, Qt::LeftButton);
    // A real mouse click must run the same row once; a replaced button still connected would add a
    // second entry.
    QCOMPARE(ran, (QList<QPair<int, CommandOrigin>>{{row, CommandOrigin::kToolbar}}));
  }
  // Every button of the toolbar runs a command of the table.
  QStringList buttonKeys = ToolbarArrangement::current(*toolbar);
  buttonKeys.removeAll(ToolbarArrangement::kSeparator);
  buttonKeys.sort();
  keysWithCommands.sort();
  QCOMPARE(buttonKeys, keysWithCommands);
}

// Creates the application and runs every private slot as a test, with init and cleanup around
// each.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
