// Copy all's target: title patterns, the choice among several matching
// windows, the settings as the program writes and reads them, and the
// dialog of Edit > Copy all Target..., driven through the scripted dialogs
// over fake windows of other programs.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include "app/app_identity.h"
#include "copyall/copy_all_messages.h"
#include "copyall/copy_all_settings.h"
#include "copyall/target_windows.h"
#include "copyall/title_pattern.h"
#include "editor_fixture.h"

using namespace clipcase;

namespace {

const QString kMousepad = QStringLiteral("*notes.txt - Mousepad");

// Uses a temporary QSettings object only for its fileName(). This gives the path of the program's
// settings file, so tests can write or read its raw text.
QString settingsFile() {
  return QSettings(kSettingsOrganization, kSettingsApplication).fileName();
}

// QFile::open cannot create missing folders, so the folder is made first. The file is then
// truncated and refilled with the UTF-8 bytes of text. A failed QVERIFY here returns from this
// helper only, and QTest marks the calling test failed.
void writeSettingsText(const QString& text) {
  QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).path()));
  QFile file(settingsFile());
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text.toUtf8());
}

// Finds a descendant of the given type by object name. It returns null when none exists, and the
// warning names the missing control so a later failed check or crash can be traced.
template <typename T>
T* child(QWidget& parent, const char* name) {
  T* widget = parent.findChild<T*>(QLatin1String(name));
  if (widget == nullptr) qWarning("no control %s", name);
  return widget;
}

// Collects the texts of rows that are not hidden, in list order. The filter hides rows rather than
// removing them: after filtering, item(2) is still "notes.txt - Mousepad". So count() alone would
// include filtered-out windows.
QStringList shownRows(QListWidget* list) {
  QStringList rows;
  for (int row = 0; row < list->count(); ++row) {
    if (!list->isRowHidden(row)) rows << list->item(row)->text();
  }
  return rows;
}

// The access key of a caption: the letter after a single '&'.
QChar accessKey(const QString& caption) {
  // The lookbehind skips an '&' that follows another '&', and [^&] skips one followed by '&', so
  // "&&" is a literal ampersand. For example, "Fi&lter" gives 'l' and "A && B" gives none. The key
  // is lower-cased so 'T' and 't' count as the same. A caption with no key gives a null QChar.
  static const QRegularExpression key(QStringLiteral("(?<!&)&([^&])"));
  const QRegularExpressionMatch match = key.match(caption);
  return match.hasMatch() ? match.captured(1).at(0).toLower() : QChar();
}

}  // namespace

// QTest runs each private slot as a test, with init() before and cleanup() after each one. Each
// xxx_data() slot supplies the rows that xxx() fetches by column name.
class CopyAllTargetTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void titlePattern_data();
  void titlePattern();
  void aLongPatternOverALongTitleEnds();
  void theMostRecentlyActiveMatchIsChosen();

  void settingsReadBackAsWritten_data();
  void settingsReadBackAsWritten();
  void settingsAsAPersonReadsThem();

  void dialogListsWindowsAndCountsMatches();
  void dialogOkWritesWhatCopyAllThenUses();
  void dialogCancelWritesNothing();
  void dialogShowsSettingsItCouldNotRead();
  void dialogWhereTheDesktopForbidsTyping();
  void dialogAccessKeysAreUnique();
  void settingsThatCannotBeWrittenAreReported();
};

// Every test starts from a fresh fixture holding one stored record and a started form. If the form
// does not start, the QVERIFY fails the current test before it runs.
void CopyAllTargetTest::init() {
  initFixture();
  writeRecords({{"the name", "stored body"}});
  form_ = startForm();
  QVERIFY(form_);
}

void CopyAllTargetTest::cleanup() {
  cleanupFixture();
}

// ---------------------------------------------------------------------------
// Patterns.

void CopyAllTargetTest::titlePattern_data() {
  // Each row is a pattern, a title, and whether the whole title must match.
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<QString>("title");
  QTest::addColumn<bool>("matches");
  // The default title used as a pattern has no wildcard, so its "[design]" is plain text. The
  // second row shows that the brackets do not act as a character class matching 'd'.
  const QString vb = kDefaultTargetTitle;
  // A literal '*' in a title is matched by '*' itself, because '*' takes any run, the empty one
  // included. The emoji is a surrogate pair, two UTF-16 units in a QString, so '?' must take one
  // whole character, not one unit. An empty pattern matches only the empty title.
  const struct {
    const char* what;
    QString pattern, title;
    bool matches;
  } cases[] = {
      {"no wildcard: the same title", vb, vb, true},
      {"no wildcard: brackets are plain characters", vb, "Project1 - Microsoft Visual Basic d",
       false},
      {"no wildcard: letter case counts", vb, "project1 - Microsoft Visual Basic [design]", false},
      {"no wildcard: the whole title", "notes.txt - Mousepad", "notes.txt - Mousepad (2)", false},
      {"no wildcard: a changed file's mark", "notes.txt - Mousepad", "*notes.txt - Mousepad",
       false},
      {"* before: the title unmarked", kMousepad, "notes.txt - Mousepad", true},
      {"* before: the title marked", kMousepad, "*notes.txt - Mousepad", true},
      {"* before: a path and the mark", kMousepad, "*/home/me/notes.txt - Mousepad", true},
      {"* before: still the whole title", kMousepad, "notes.txt - Mousepad (2)", false},
      {"* before: letter case counts", kMousepad, "Notes.txt - Mousepad", false},
      {"a literal * matches itself", "*notes*", "*notes*", true},
      {"* alone matches any title", "*", "anything at all", true},
      {"* alone matches the empty title", "*", "", true},
      {"runs of * are one", "***", "abc", true},
      {"* in the middle", "a*b*c", "aXXbYc", true},
      {"* in the middle, the end must match", "a*b*c", "abcab", false},
      {"* takes the shortest, then more", "*a*b", "aab", true},
      {"? is one character", "x?z", "x.z", true},
      {"? is not none", "x?z", "xz", false},
      {"? is not two", "x?z", "x..z", false},
      {"? is one letter beyond ASCII", "?", "\u00e9", true},
      {"? is one character outside the BMP", "?x", "\U0001F600x", true},
      {"a backslash is itself", "C:\\*", "C:\\dir", true},
      {"an empty pattern, an empty title", "", "", true},
      {"an empty pattern, a title", "", "a", false},
  };
  // The description string names each row in QTest's output.
  for (const auto& c : cases) QTest::newRow(c.what) << c.pattern << c.title << c.matches;
}

void CopyAllTargetTest::titlePattern() {
  QFETCH(QString, pattern);
  QFETCH(QString, title);
  QFETCH(bool, matches);
  // A TitlePattern is built per row and tested against the whole title.
  QCOMPARE(TitlePattern(pattern).matches(title), matches);
}

void CopyAllTargetTest::aLongPatternOverALongTitleEnds() {
  // Every `*` could take up any part of the title; tried as a tree of
  // choices, this would not end in a lifetime.
  QString pattern;
  // "*a" repeated 2000 times is a 4000-character pattern; the title is 20000 'a's.
  for (int i = 0; i < 2000; ++i) pattern += QStringLiteral("*a");
  const QString title(20000, u'a');
  // The title holds no 'b', so no way of splitting the title among the stars can match. Only a
  // matcher that does not try every split finishes this check in time.
  QVERIFY(TitlePattern(pattern + u'b').matches(title) == false);
  // Without the 'b' the pattern ends in 'a', as the title does, and 2000 'a's fit within 20000, so
  // it matches.
  QVERIFY(TitlePattern(pattern).matches(title));
}

// The vector's order stands for the desktop's order, most recently active first, as the dialog
// test's comment states.
void CopyAllTargetTest::theMostRecentlyActiveMatchIsChosen() {
  const std::vector<DesktopWindow> windows = {{1, "Terminal"},
                                              {2, "*/home/me/notes.txt - Mousepad"},
                                              {3, "notes.txt - Mousepad"},
                                              {4, "todo.txt - Mousepad"}};
  // Windows 2 and 3 both match "*notes.txt - Mousepad", so count is 2. The chosen one is window 2,
  // the earlier in the list; window 4's file name differs.
  const TargetMatches two = matchTargets(windows, TitlePattern(kMousepad));
  QCOMPARE(two.count, 2);
  QCOMPARE(two.chosen, (DesktopWindow{2, "*/home/me/notes.txt - Mousepad"}));
  // With no wildcard, "notes.txt" must equal a whole title and matches none, so chosen tests
  // false.
  const TargetMatches none = matchTargets(windows, TitlePattern("notes.txt"));
  QCOMPARE(none.count, 0);
  QVERIFY(!none.chosen);
}

// ---------------------------------------------------------------------------
// Settings.

void CopyAllTargetTest::settingsReadBackAsWritten_data() {
  QTest::addColumn<QString>("title");
  QTest::addColumn<int>("pasteKeys");
  QTest::addColumn<bool>("enter");
  // The rows carry the paste keys as int, and the test casts them back to PasteKeys.
  const int ctrlV = static_cast<int>(PasteKeys::kCtrlV);
  const int shiftInsert = static_cast<int>(PasteKeys::kShiftInsert);
  const int ctrlShiftV = static_cast<int>(PasteKeys::kCtrlShiftV);
  // The titles hold characters that mean something in a settings file's text: commas, semicolons,
  // '#', blanks at either end, quotes, backslashes, brackets, '=' and letters beyond ASCII. Each
  // must come back unchanged.
  QTest::newRow("a pattern") << kMousepad << shiftInsert << false;
  QTest::newRow("a comma") << "Form1, Project1" << ctrlV << true;
  QTest::newRow("a semicolon and a hash") << "a;b #c" << ctrlShiftV << true;
  QTest::newRow("blanks around") << "  spaced  " << ctrlV << false;
  QTest::newRow("quotes and a backslash") << "say \"hi\" C:\\dir" << shiftInsert << true;
  QTest::newRow("brackets and an equals sign") << "[design] a=b" << ctrlV << true;
  QTest::newRow("Windows-1252 letters") << "Gr\u00f6\u00dfe \u2013 \u20ac" << ctrlV << true;
  // An empty title is kept as written, not replaced by the default.
  QTest::newRow("empty: no window") << "" << ctrlShiftV << false;
}

// The whole struct must come back equal, and the read must report no problems.
void CopyAllTargetTest::settingsReadBackAsWritten() {
  QFETCH(QString, title);
  QFETCH(int, pasteKeys);
  QFETCH(bool, enter);
  const CopyAllSettings written{title, static_cast<PasteKeys>(pasteKeys), enter};

  QVERIFY(writeCopyAllSettings(written));

  const CopyAllSettingsRead read = readCopyAllSettings();
  QCOMPARE(read.settings, written);
  QVERIFY(!read.hasProblems());
}

// Unlike the round trip, this pins the text a person sees in the file. It must have a [CopyAll]
// section, the spelling "shift+Insert", "false" for the check box, and the title unquoted with its
// leading '*'.
void CopyAllTargetTest::settingsAsAPersonReadsThem() {
  QVERIFY(writeCopyAllSettings({kMousepad, PasteKeys::kShiftInsert, false}));
  QFile file(settingsFile());
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  QVERIFY2(text.contains(QLatin1String("[CopyAll]")), qPrintable(text));
  QVERIFY2(text.contains(QLatin1String("PasteKeys=shift+Insert")), qPrintable(text));
  QVERIFY2(text.contains(QLatin1String("EnterAfterPaste=false")), qPrintable(text));
  QVERIFY2(text.contains(QLatin1String("TargetTitle=*notes.txt - Mousepad")), qPrintable(text));
}

// ---------------------------------------------------------------------------
// The dialog.

void CopyAllTargetTest::dialogListsWindowsAndCountsMatches() {
  // The first window in this list is the most recently active, and the dialog must show the
  // windows in this order.
  desktopWindows_->shown = {{1, "Terminal"},
                            {2, "*/home/me/notes.txt - Mousepad"},
                            {3, "notes.txt - Mousepad"},
                            {4, "todo.txt - Mousepad"}};
  // answerNext runs this lambda against the next dialog shown. The checks happen inside it, and
  // rejecting at the end writes nothing. A failed QVERIFY returns from the lambda only.
  dialogs_->answerNext([](QDialog& dialog) {
    auto* list = child<QListWidget>(dialog, "windows");
    auto* filter = child<QLineEdit>(dialog, "filter");
    auto* pattern = child<QLineEdit>(dialog, "pattern");
    auto* count = child<QLabel>(dialog, "matchCount");
    auto* chosen = child<QLabel>(dialog, "chosenWindow");
    QVERIFY(list && filter && pattern && count && chosen);
    // In the desktop's order, most recently active first.
    QCOMPARE(shownRows(list), QStringList({"Terminal", "*/home/me/notes.txt - Mousepad",
                                           "notes.txt - Mousepad", "todo.txt - Mousepad"}));
    // The default title matches none of the four windows. The count text reads "0 open windows",
    // plural, and "1 open window" only for one.
    QCOMPARE(pattern->text(), kDefaultTargetTitle);
    QCOMPARE(count->text(), QStringLiteral("matches 0 open windows"));
    QCOMPARE(chosen->text(), QStringLiteral("Copy all would find no window now."));

    // Typing "NOTES" still shows both notes windows, so the filter ignores letter case, unlike the
    // pattern. Filtering changes which rows show but not the pattern.
    QTest::keyClicks(filter, QStringLiteral("NOTES"));
    QCOMPARE(shownRows(list),
             QStringList({"*/home/me/notes.txt - Mousepad", "notes.txt - Mousepad"}));
    QCOMPARE(pattern->text(), kDefaultTargetTitle);  // filtering picks nothing

    // Row 2 of the full list, "notes.txt - Mousepad", is still visible. Clicking it copies that
    // exact title into the pattern. Having no wildcard, the pattern then matches only that window,
    // not the marked one.
    const QRect row = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(pattern->text(), QStringLiteral("notes.txt - Mousepad"));
    QCOMPARE(count->text(), QStringLiteral("matches 1 open window"));
    QCOMPARE(chosen->text(), QStringLiteral("Copy all would use \"notes.txt - Mousepad\"."));

    // selectAll makes the typed text replace the pattern. With kMousepad the count is 2, and the
    // chosen window is the earlier of the two matches in list order.
    pattern->selectAll();
    QTest::keyClicks(pattern, kMousepad);
    QCOMPARE(count->text(), QStringLiteral("matches 2 open windows"));
    QCOMPARE(chosen->text(),
             QStringLiteral("Copy all would use \"*/home/me/notes.txt - Mousepad\"."));

    // "*" matches all four titles; the empty pattern matches only empty titles, of which there are
    // none.
    pattern->setText(QStringLiteral("*"));
    QCOMPARE(count->text(), QStringLiteral("matches 4 open windows"));
    pattern->clear();
    QCOMPARE(count->text(), QStringLiteral("matches 0 open windows"));
    dialog.reject();
  });

  trigger("mnu_edit_copy_all_target");

  // Exactly one dialog was shown. The fake desktop's log shows its window list was asked for once,
  // though the pattern changed many times.
  QCOMPARE(dialogs_->shownTitles(), QList<QString>{"Copy all Target"});
  QCOMPARE(desktopWindows_->log, QStringList{"windows"});
}

void CopyAllTargetTest::dialogOkWritesWhatCopyAllThenUses() {
  // FakeDesktopWindows::kWindow is the id that later shows which window Copy all activated; the
  // xterm must not match.
  desktopWindows_->shown = {{FakeDesktopWindows::kWindow, "*/home/me/notes.txt - Mousepad"},
                            {5, "xterm"}};
  dialogs_->answerNext([](QDialog& dialog) {
    auto* list = child<QListWidget>(dialog, "windows");
    auto* pattern = child<QLineEdit>(dialog, "pattern");
    auto* keys = child<QComboBox>(dialog, "pasteKeys");
    auto* enter = child<QCheckBox>(dialog, "enterAfterPaste");
    QVERIFY(list && pattern && keys && enter);
    // With no settings stored yet, the dialog starts with Ctrl+V and Enter after the paste
    // checked.
    QCOMPARE(keys->currentText(), QStringLiteral("Ctrl+V"));
    QVERIFY(enter->isChecked());
    // Selecting a row in code fills the pattern just as a click does.
    list->setCurrentRow(0);
    QCOMPARE(pattern->text(), QStringLiteral("*/home/me/notes.txt - Mousepad"));
    pattern->setText(kMousepad);
    keys->setCurrentIndex(keys->findText(QStringLiteral("Shift+Insert")));
    enter->setChecked(false);
    dialog.accept();
  });

  trigger("mnu_edit_copy_all_target");

  // The values read back are exactly those set in the dialog before OK.
  const CopyAllSettingsRead read = readCopyAllSettings();
  QCOMPARE(read.settings, (CopyAllSettings{kMousepad, PasteKeys::kShiftInsert, false}));

  // The log is cleared so that only Copy all's calls remain. Copy all then asks for the windows,
  // activates the match, and sends the keys the dialog stored, Shift+Insert, in this order.
  desktopWindows_->log.clear();
  bodyBox()->setPlainText(QStringLiteral("echo hi"));
  trigger("mnu_edit_copy_all");
  QCOMPARE(desktopWindows_->log,
           QStringList({"windows", "activate", "active", "watch", "send Shift+Insert", "fetched"}));
  // The window activated is the one whose title fits the stored pattern.
  QCOMPARE(desktopWindows_->activatedWindow, FakeDesktopWindows::kWindow);
}

void CopyAllTargetTest::dialogCancelWritesNothing() {
  desktopWindows_->showWindow(QStringLiteral("xterm"));
  dialogs_->answerNext([](QDialog& dialog) {
    child<QLineEdit>(dialog, "pattern")->setText(QStringLiteral("xterm"));
    child<QCheckBox>(dialog, "enterAfterPaste")->setChecked(false);
    dialog.reject();
  });

  trigger("mnu_edit_copy_all_target");

  // After Cancel the CopyAll group has no keys at all, not even values left unchanged in the
  // dialog.
  QSettings settings(kSettingsOrganization, kSettingsApplication);
  settings.beginGroup(kCopyAllSection);
  QCOMPARE(settings.childKeys(), QStringList());
}

void CopyAllTargetTest::dialogShowsSettingsItCouldNotRead() {
  // A valid title, plus paste keys and an Enter value the reader cannot use.
  writeSettingsText(
      QStringLiteral("[CopyAll]\nTargetTitle=xterm\nPasteKeys=alt+v\nEnterAfterPaste=maybe\n"));
  dialogs_->answerNext([](QDialog& dialog) {
    auto* note = child<QLabel>(dialog, "note");
    QVERIFY(note);
    // The note names each unusable value and the choice shown instead. The fallbacks are Ctrl+V
    // and Enter checked, the same as with no settings, while the valid title is still shown.
    QCOMPARE(note->text(),
             QStringLiteral("The setting PasteKeys \"alt+v\" is none of ctrl+v, shift+Insert, "
                            "ctrl+shift+v, so Ctrl+V is chosen below; the setting "
                            "EnterAfterPaste \"maybe\" is neither true nor false, so Enter after "
                            "the paste is chosen below."));
    QCOMPARE(child<QLineEdit>(dialog, "pattern")->text(), QStringLiteral("xterm"));
    QCOMPARE(child<QComboBox>(dialog, "pasteKeys")->currentText(), QStringLiteral("Ctrl+V"));
    QVERIFY(child<QCheckBox>(dialog, "enterAfterPaste")->isChecked());
    dialog.reject();
  });

  trigger("mnu_edit_copy_all_target");
}

void CopyAllTargetTest::dialogWhereTheDesktopForbidsTyping() {
  // With typing forbidden, the dialog shows a note, lists no windows, and never asks the desktop
  // for its windows, so the log stays empty.
  desktopWindows_->canType = false;
  desktopWindows_->showWindow(QStringLiteral("xterm"));
  dialogs_->answerNext([](QDialog& dialog) {
    auto* note = child<QLabel>(dialog, "note");
    QVERIFY(note);
    QCOMPARE(note->text(), cannotTypeNote());
    QCOMPARE(child<QListWidget>(dialog, "windows")->count(), 0);
    dialog.reject();
  });

  trigger("mnu_edit_copy_all_target");

  QCOMPARE(desktopWindows_->log, QStringList());
}

// Collects the caption of every label and button in the dialog. Each access key may appear at most
// once, and exactly five captions must have one.
void CopyAllTargetTest::dialogAccessKeysAreUnique() {
  dialogs_->answerNext([](QDialog& dialog) {
    QStringList captions;
    for (QLabel* label : dialog.findChildren<QLabel*>()) captions << label->text();
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
      captions << button->text();
    }
    QString keys;
    for (const QString& caption : captions) {
      const QChar key = accessKey(caption);
      if (key.isNull()) continue;
      QVERIFY2(!keys.contains(key), qPrintable(caption));
      keys += key;
    }
    QCOMPARE(keys.size(), 5);  // filter, list, pattern, paste keys, Enter
    dialog.reject();
  });
  trigger("mnu_edit_copy_all_target");

  // The new item's key is its own within the Edit menu.
  auto* edit = form_->findChild<QMenu*>(QStringLiteral("mnu_edit"));
  QVERIFY(edit);
  // Exactly one item of the Edit menu may have 't' as its access key.
  int sharing = 0;
  for (QAction* item : edit->actions()) {
    if (accessKey(item->text()) == u't') ++sharing;
  }
  QCOMPARE(sharing, 1);
}

void CopyAllTargetTest::settingsThatCannotBeWrittenAreReported() {
  // A file where the settings' folder would be: nothing can be written.
  const QString folder = QFileInfo(settingsFile()).path();
  // The folder is removed and a plain file made at its path, so neither the folder nor the
  // settings file in it can be created.
  QVERIFY(QDir(folder).removeRecursively());
  QFile blocker(folder);
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // OK is pressed with a new pattern, so the program tries to write.
  dialogs_->answerNext([](QDialog& dialog) {
    child<QLineEdit>(dialog, "pattern")->setText(QStringLiteral("xterm"));
    dialog.accept();
  });

  trigger("mnu_edit_copy_all_target");

  // Exactly one message reports the failure. Reading back gives the default title, since no
  // settings file can exist there.
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QCOMPARE(shown[0].text, QStringLiteral("The Copy all settings could not be written to the "
                                         "settings file; Copy all keeps its former target."));
  QCOMPARE(readCopyAllSettings().settings.targetTitle, kDefaultTargetTitle);
}

// QTEST_MAIN creates the application object and runs the slots. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(CopyAllTargetTest)
#include "copy_all_target_test.moc"
