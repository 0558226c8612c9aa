// The search dialog and the find commands on the offscreen platform: the
// dialog's controls and checks, what is sent to the store, and how Find
// First, Find Next and Find Previous present what they found.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <optional>

#include "app/app_identity.h"
#include "dialogs/message_box.h"
#include "editor_fixture.h"
#include "search/form2.h"

using namespace clipcase;
using tessel32::FieldValue;

namespace {

// What a person fills in: the captions of the options to choose (empty for
// none) and the phrase.
struct Entries {
  // The caption of the field option to click, Name or Clipling; when empty fillIn clicks nothing,
  // so whatever option the dialog already had checked stays checked.
  QString field;
  QString comparison;
  QString phrase;
};

// Matches on the visible caption, not the object name, and returns the first button in
// findChildren order; null when no option has that caption, which fillIn reports with the caption.
QRadioButton* option(QDialog& dialog, const QString& caption) {
  for (QRadioButton* button : dialog.findChildren<QRadioButton*>()) {
    if (button->text() == caption) return button;
  }
  return nullptr;
}

// The phrase box is looked up by its object name; callers use the result directly without checking
// it.
QLineEdit* phraseBox(QDialog& dialog) {
  return dialog.findChild<QLineEdit*>(QStringLiteral("Text1"));
}

// Finds the push button by object name (Command1 is Search, Command2 is Cancel, as the control
// table shows) and clicks it with the mouse, so it is pressed through its clicked signal.
void press(QDialog& dialog, const char* button) {
  QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
}

// Clicks the options' round indicators, as a person would, and puts in the phrase.
void fillIn(QDialog& dialog, const Entries& entries) {
  // The field is chosen before the comparison; either is skipped when its caption is empty, which
  // lets a row leave one unchosen.
  for (const QString& caption : {entries.field, entries.comparison}) {
    if (caption.isEmpty()) continue;
    QRadioButton* button = option(dialog, caption);
    QVERIFY2(button, qPrintable(caption));
    // The point six pixels in from the left and halfway down falls on the round indicator rather
    // than the caption text; a 17-pixel-high option is clicked at (6, 8).
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    // A click that missed the button would leave it unchecked, so this proves the indicator lies
    // inside the button's clickable area.
    QVERIFY2(button->isChecked(), qPrintable(caption));
  }
  // setText replaces the whole phrase, so a dialog reused with an earlier phrase gets exactly the
  // new one.
  phraseBox(dialog)->setText(entries.phrase);
}

// The entries are captured by value because the answer runs later, when the dialog is shown, after
// the caller's Entries may be gone.
ScriptedDialogs::Answer searchFor(const Entries& entries) {
  return [entries](QDialog& dialog) {
    fillIn(dialog, entries);
    press(dialog, "Command1");
  };
}

}  // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the slot of the
// same name; EditorFixture provides the form, the scripted dialogs, the records file and the store
// faults.
class SearchTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  // Runs before every test function and before each of its data rows, so each row starts from a
  // fresh fixture.
  void init();
  void cleanup();

  void dialogHasEveryControl_data();
  void dialogHasEveryControl();
  void dialogTabOrderAndPlace();
  void captionsFitTheirControls();
  void enterAndEscapePressNeitherButton();
  void phraseBoxSelectsItsTextOnFocus();
  void checksComeInOrder_data();
  void checksComeInOrder();
  void phraseIsSentAsTyped();
  void cancelKeepsEverything_data();
  void cancelKeepsEverything();
  void foundRecordIsShownWithItsStatus();
  void noMatchKeepsRecordBoxesAndSelection();
  void findNextAndPreviousStepThroughTheMatches_data();
  void findNextAndPreviousStepThroughTheMatches();
  void typedEditsSurviveAFind_data();
  void typedEditsSurviveAFind();
  void commandsDoNothingWhileTheStoreIsClosed();
  void storeErrorDuringAFindIsReported();
  void foundPhraseIsSelected_data();
  void foundPhraseIsSelected();
  void everyComparisonOnBothFields_data();
  void everyComparisonOnBothFields();
  void shortcuts_data();
  void shortcuts();

 private:
  // Null until Find First has first shown the search dialog; after that the same Form2 stays a
  // child of the form and is shown again on each Find First.
  Form2* dialog() const { return form_->findChild<Form2*>(); }
  // A dynamic_cast to a reference throws std::bad_cast when the store is not a FailingStore; the
  // tests read the recorded FindFirst calls from it.
  FailingStore& store() const { return dynamic_cast<FailingStore&>(form_->storeReference().get()); }
  // The answer must be queued before the menu item is triggered: exec takes the queued answer at
  // the moment the dialog is shown, and an empty queue counts as an unexpected dialog.
  void findFirst(const Entries& entries);
  // Takes and clears every message box recorded so far and fails unless there was exactly one.
  ShownMessage takeOneMessage();
};

void SearchTest::init() {
  initFixture();
}

void SearchTest::cleanup() {
  cleanupFixture();
}

void SearchTest::findFirst(const Entries& entries) {
  dialogs_->answerNext(searchFor(entries));
  trigger("mnu_find_first");
}

// Zero boxes here usually means a search found a record it should not have; two means a message
// was left over from an earlier step.
ShownMessage SearchTest::takeOneMessage() {
  const QList<ShownMessage> shown = dialogs_->takeShown();
  if (shown.size() != 1) {
    QTest::qFail(qPrintable(QStringLiteral("%1 message boxes").arg(shown.size())), __FILE__,
                 __LINE__);
    // Returns an empty message after the failure so the caller still has something to compare.
    return {};
  }
  return shown.first();
}

// The text of the plain message shown whenever a find reaches no matching record.
const QString kNoMatch = QStringLiteral("No matching records");

// ---------------------------------------------------------------------------
// The dialog itself.

void SearchTest::dialogHasEveryControl_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QRect>("pixels");  // at 96 DPI, 15 twips a pixel
  // One entry per named control of the dialog with its parent and design rectangle; Frame1 at (8,
  // 8) stands for 120 twips from each edge.
  const struct {
    const char* name;
    const char* parent;
    const char* caption;
    QRect pixels;
  } controls[] = {
      {"Frame1", "Form2", "Field to Search", {8, 8, 129, 97}},
      {"Option1(0)", "Frame1", "Name", {8, 32, 105, 17}},
      {"Option1(1)", "Frame1", "Clipling", {8, 56, 105, 17}},
      {"Frame2", "Form2", "Comparison", {144, 8, 113, 217}},
      {"Option7(0)", "Frame2", "=", {8, 24, 41, 13}},
      {"Option7(1)", "Frame2", ">=", {8, 40, 41, 13}},
      {"Option7(2)", "Frame2", "<=", {8, 56, 41, 13}},
      {"Option7(3)", "Frame2", "<>", {8, 72, 41, 13}},
      {"Option7(4)", "Frame2", "Has", {8, 96, 41, 13}},
      {"Option7(5)", "Frame2", "StartsLike", {8, 112, 81, 13}},
      {"Option7(6)", "Frame2", "EndsLike", {8, 128, 73, 13}},
      {"Option7(7)", "Frame2", "StartLess", {8, 144, 89, 13}},
      {"Option7(8)", "Frame2", "EndLess", {8, 160, 97, 13}},
      {"Option7(9)", "Frame2", "StartGreater", {8, 176, 97, 13}},
      {"Option7(10)", "Frame2", "EndGreater", {8, 192, 89, 13}},
      {"Label1", "Form2", "Search Phrase:", {8, 120, 129, 17}},
      {"Text1", "Form2", "", {8, 136, 129, 19}},
      {"Line1(1)", "Form2", "", {8, 171, 128, 1}},
      {"Line1(0)", "Form2", "", {8, 172, 128, 1}},
      {"Command1", "Form2", "Search", {8, 192, 65, 25}},
      {"Command2", "Form2", "Cancel", {72, 192, 65, 25}},
  };
  // Each row is named after its control, so a failure says which control differs.
  for (const auto& c : controls) {
    QTest::newRow(c.name) << QString::fromLatin1(c.name) << QString::fromLatin1(c.parent)
                          << QString::fromLatin1(c.caption) << c.pixels;
  }
}

// Every row opens the dialog afresh through Find First and closes it with Cancel, so no search is
// run and no message is shown.
void SearchTest::dialogHasEveryControl() {
  QFETCH(QString, name);
  QFETCH(QString, parent);
  QFETCH(QString, caption);
  QFETCH(QRect, pixels);
  form_ = startForm();
  // Capturing by reference holds because exec runs the answer within trigger; a QVERIFY or
  // QCOMPARE failing here returns only from the answer, leaving the dialog open, which
  // ScriptedDialogs then hides and counts.
  dialogs_->answerNext([&](QDialog& shown) {
    QCOMPARE(shown.windowTitle(), QStringLiteral("Search"));
    QWidget* control = shown.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    // The design place; a control whose caption needs more room grows from
    // it, keeping its left edge and vertical centre, and a frame grows to
    // hold its options.
    const QRect placed = control->geometry();
    // Frames keep their design top and may move right or grow, but never shrink.
    if (qobject_cast<QGroupBox*>(control)) {
      // The comparison frame moves right when the left column grew.
      QCOMPARE(placed.y(), pixels.y());
      QVERIFY(placed.x() >= pixels.x());
      // The size expanded to the design size equals the placed size only when neither dimension is
      // below design: 140 x 97 against 129 x 97 passes, 120 x 97 would not.
      QCOMPARE(placed.size().expandedTo(pixels.size()), placed.size());
    } else if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control)) {
      // Cancel stands right of Search, however wide Search grew.
      if (name == QLatin1String("Command2")) {
        // Search may grow to the right, so Cancel's left edge is only required to be at 72 or
        // beyond.
        QVERIFY(placed.left() >= pixels.left());
      } else {
        QCOMPARE(placed.left(), pixels.left());
      }
      // A control that grows by an odd number of pixels cannot keep its centre exactly, so one
      // pixel either way is allowed.
      QVERIFY(qAbs(placed.center().y() - pixels.center().y()) <= 1);
      // Exactly the design size grown to the size hint, no larger: a 65 x 25 button with a hint of
      // 80 x 23 must be 80 x 25.
      QCOMPARE(placed.size(), pixels.size().expandedTo(control->sizeHint()));
    } else {
      // The phrase box and the two lines have no caption to fit and keep their design rectangle
      // exactly.
      QCOMPARE(placed, pixels);
    }
    // Stays empty for the lines, whose expected caption is empty in the table.
    QString text;
    if (auto* frame = qobject_cast<QGroupBox*>(control)) text = frame->title();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) text = button->text();
    if (auto* label = qobject_cast<QLabel*>(control)) text = label->text();
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
      text = box->text();
      QCOMPARE(box->maxLength(), 32767);  // Qt's own limit: none of the dialog's
    }
    QCOMPARE(text, caption);
    // No option starts checked, which is what lets the field and comparison checks of the Search
    // button be reached.
    if (auto* button = qobject_cast<QRadioButton*>(control)) QVERIFY(!button->isChecked());
    // The lines are plain widgets drawn by their filled background: Line1(1) grey and Line1(0)
    // white, one pixel below it.
    if (name.startsWith(QLatin1String("Line1"))) {
      const QColor colour =
          name == QLatin1String("Line1(1)") ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white);
      QCOMPARE(control->palette().color(QPalette::Window), colour);
      QVERIFY(control->autoFillBackground());
    }
    // Cancel closes the dialog without a search, so the row ends with no store call and no
    // message.
    press(shown, "Command2");
  });
  trigger("mnu_find_first");
}

void SearchTest::dialogTabOrderAndPlace() {
  form_ = startForm();
  dialogs_->answerNext([](QDialog& shown) {
    // The inside is 3975 x 3480 twips; the window is centred across the
    // 800 x 800 screen and a quarter of the free height down:
    // (12000 - 3975) / 2 and (12000 - 3480) / 4 twips.
    QCOMPARE(shown.screen()->geometry(), QRect(0, 0, 800, 800));
    // The design size, or larger where a caption needed more room (see
    // captionsFitTheirControls): then centred by its own size.
    const QSize size = shown.size();
    // 3975 x 3480 twips divided by 15 gives the design size 265 x 232; the check passes only when
    // the dialog is at least that in both dimensions.
    QCOMPARE(size.expandedTo(QSize(265, 232)), size);
    if (size == QSize(265, 232)) {
      // (800 - 265) / 2 is 267.5 pixels, rounded to 268; (800 - 232) / 4 is 142, matching 2130
      // twips.
      QCOMPARE(shown.frameGeometry().topLeft(), QPoint(268, 142));
    } else {
      // Integer division against the window's own rounding can differ by one pixel, so one is
      // allowed.
      QVERIFY(qAbs(shown.frameGeometry().x() - (800 - size.width()) / 2) <= 1);
      QVERIFY(qAbs(shown.frameGeometry().y() - (800 - size.height()) / 4) <= 1);
    }
    // The phrase box holds the focus as the dialog opens.
    QCOMPARE(shown.focusWidget(), phraseBox(shown));
    QStringList chain;
    // Walks the whole focus chain from the dialog back round to itself, keeping only widgets that
    // take Tab focus, so frames, the label and the lines drop out.
    for (QWidget* w = shown.nextInFocusChain(); w != &shown; w = w->nextInFocusChain()) {
      if (w->focusPolicy() & Qt::TabFocus) chain << w->objectName();
    }
    // The phrase box, Search, Cancel and the two field options come first, then the eleven
    // comparison options Option7(0) to Option7(10).
    QStringList expected = {"Text1", "Command1", "Command2", "Option1(0)", "Option1(1)"};
    for (int i = 0; i <= 10; ++i) expected << QStringLiteral("Option7(%1)").arg(i);
    QCOMPARE(chain, expected);
    // The frames and the label must take no focus at all, not merely be left out of the Tab order.
    for (const char* name : {"Frame1", "Frame2", "Label1"}) {
      QCOMPARE(shown.findChild<QWidget*>(QLatin1String(name))->focusPolicy(), Qt::NoFocus);
    }
    press(shown, "Command2");
  });
  trigger("mnu_find_first");
}

// Run again by ctest at QT_SCALE_FACTOR 1.5 and 2.
void SearchTest::captionsFitTheirControls() {
  form_ = startForm();
  dialogs_->answerNext([](QDialog& shown) {
    const QImage image = shown.grab().toImage();
    QVERIFY(!image.isNull());
    // When the variable names a folder, one picture per device pixel ratio is saved there, such as
    // search-1.5.png at scale factor 1.5.
    const QByteArray shots = qgetenv("CLIPCASE_SHOT_DIR");
    if (!shots.isEmpty()) {
      image.save(QString::fromLocal8Bit(shots) +
                 QStringLiteral("/search-%1.png").arg(shown.devicePixelRatioF()));
    }
    // Unnamed children, such as widgets a control builds for itself, are skipped, and so are the
    // lines, which have no caption.
    for (QWidget* control : shown.findChildren<QWidget*>()) {
      const QString name = control->objectName();
      if (name.isEmpty() || name.startsWith(QLatin1String("Line1"))) continue;
      QSize needed;
      // A frame needs its minimum size hint to show its title and options; buttons and labels need
      // their size hint; anything else keeps the default QSize of -1 x -1, which every width and
      // height passes.
      if (qobject_cast<QGroupBox*>(control)) {
        needed = control->minimumSizeHint();
      } else if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control)) {
        needed = control->sizeHint();
      }
      const QRect placed = control->geometry();
      QVERIFY2(placed.width() >= needed.width() && placed.height() >= needed.height(),
               qPrintable(QStringLiteral("%1 is %2 x %3, its caption needs %4 x %5")
                              .arg(name)
                              .arg(placed.width())
                              .arg(placed.height())
                              .arg(needed.width())
                              .arg(needed.height())));
      // Nothing is cut off by its frame or the dialog's edge.
      QVERIFY2(control->parentWidget()->rect().contains(placed), qPrintable(name));
    }
    // Nor does the left column, grown, run into the comparison frame.
    const QWidget* comparison = shown.findChild<QWidget*>(QStringLiteral("Frame2"));
    // Only the dialog's direct children are compared, since options inside a frame are placed in
    // the frame's own coordinates.
    for (QWidget* other : shown.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other == comparison) continue;
      QVERIFY2(!other->geometry().intersects(comparison->geometry()),
               qPrintable(other->objectName()));
    }
    press(shown, "Command2");
  });
  trigger("mnu_find_first");
}

void SearchTest::enterAndEscapePressNeitherButton() {
  // A single record named a, so the search for zzz made at the end runs and finds nothing.
  writeRecords({{"a", ""}});
  form_ = startForm();
  dialogs_->answerNext([this](QDialog& shown) {
    fillIn(shown, {"Name", "=", "zzz"});
    for (const char* name : {"Command1", "Command2"}) {
      auto* button = shown.findChild<QPushButton*>(QLatin1String(name));
      // Neither button is default or auto-default, so Return and Enter have no button to press.
      QVERIFY(!button->isDefault());
      QVERIFY(!button->autoDefault());
      button->setFocus();
      // Escape is sent to each button too, and the dialog must stay visible after it as well.
      for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(button, key);
        QVERIFY2(shown.isVisible(), name);
      }
    }
    // None of the keys ran a search or marked the search cancelled.
    QVERIFY(store().findFirstCalls.empty());
    QVERIFY(!dialog()->SearchCancelled());
    // The keyboard presses a focused button with the space bar.
    QTest::keyClick(shown.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::Key_Space);
    // The space bar pressed Search, which hid the dialog after running the search.
    QVERIFY(!shown.isVisible());
  });
  trigger("mnu_find_first");
  // Exactly one search was sent, and it ended in the no-match message.
  QCOMPARE(store().findFirstCalls.size(), size_t{1});
  QCOMPARE(takeOneMessage().text, kNoMatch);
}

void SearchTest::phraseBoxSelectsItsTextOnFocus() {
  form_ = startForm();
  dialogs_->answerNext([](QDialog& shown) {
    // Focus changes only take effect in the active window, so the dialog is made active first.
    QApplication::setActiveWindow(&shown);
    QLineEdit* box = phraseBox(shown);
    box->setText(QStringLiteral("old phrase"));
    // Clearing the selection first means any selection seen later came from gaining focus.
    box->deselect();
    // Focus moves away so that the next setFocus is a real focus-in for the box.
    shown.findChild<QWidget*>(QStringLiteral("Option1(0)"))->setFocus();
    QVERIFY(!box->hasSelectedText());
    // A focus reason other than Tab or a mouse click: the box still selects all its text.
    box->setFocus(Qt::OtherFocusReason);
    QCOMPARE(box->selectedText(), QStringLiteral("old phrase"));
    // Typing over the selection replaces the old phrase instead of adding to it.
    QTest::keyClicks(box, QStringLiteral("new"));
    QCOMPARE(box->text(), QStringLiteral("new"));
    press(shown, "Command2");
  });
  trigger("mnu_find_first");
}

// ---------------------------------------------------------------------------
// The Search button.

void SearchTest::checksComeInOrder_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("comparison");
  QTest::addColumn<QString>("phrase");
  QTest::addColumn<QString>("message");  // empty: the search ran
  QTest::addColumn<QString>("title");
  // The blank at the end is part of the expected text.
  const QString noField = QStringLiteral("Please select a field to search ");
  const QString noComparison = QStringLiteral("Please select a comparison operator");
  const QString noPhrase = QStringLiteral("Please enter a search parameter");
  // The rows follow the order of the checks: field, then comparison, then phrase; the second row
  // shows a missing field is reported even when the comparison and phrase are given.
  QTest::newRow("nothing chosen") << ""
                                  << ""
                                  << "" << noField << "No field specified";
  QTest::newRow("comparison and phrase, no field") << ""
                                                   << "Has"
                                                   << "x" << noField << "No field specified";
  QTest::newRow("field, no comparison")
      << "Clipling"
      << ""
      << "x" << noComparison << "No comparison operator specified";
  QTest::newRow("no phrase") << "Name"
                             << "="
                             << "" << noPhrase << "No search parameter specified";
  // A phrase of only spaces counts as no phrase.
  QTest::newRow("a phrase of blanks") << "Name"
                                      << "Has"
                                      << "   " << noPhrase << "No search parameter specified";
  // A tab is not trimmed away, so the search runs: an empty message means no check failed and the
  // store got the tab.
  QTest::newRow("a tab is no blank") << "Name"
                                     << "Has"
                                     << "\t"
                                     << ""
                                     << "";
}

void SearchTest::checksComeInOrder() {
  QFETCH(QString, field);
  QFETCH(QString, comparison);
  QFETCH(QString, phrase);
  QFETCH(QString, message);
  QFETCH(QString, title);
  // One record whose name holds no tab, so the tab row ends in the no-match message.
  writeRecords({{"a", "b"}});
  form_ = startForm();
  dialogs_->answerNext([&](QDialog& shown) {
    fillIn(shown, {field, comparison, phrase});
    press(shown, "Command1");
    // A search that ran hides the dialog, and the answer has nothing more to do.
    if (message.isEmpty()) {
      QVERIFY(!shown.isVisible());
      return;
    }
    // The check's message box is taken while the dialog is still open, as it would be on screen
    // over it.
    const ShownMessage shownMessage = takeOneMessage();
    QCOMPARE(shownMessage.text, message);
    QCOMPARE(shownMessage.style, int(MessageBox::kExclamation));
    QCOMPARE(shownMessage.title, title);
    // The dialog stays open with its entries, and nothing was searched.
    QVERIFY(shown.isVisible());
    QCOMPARE(phraseBox(shown)->text(), phrase);
    // Only the field is checked here because some rows choose no comparison.
    if (!field.isEmpty()) QVERIFY(option(shown, field)->isChecked());
    QVERIFY(store().findFirstCalls.empty());
    // Cancel closes the dialog that stayed open after the failed check.
    press(shown, "Command2");
  });
  trigger("mnu_find_first");
  // One FindFirst call when every check passed, none when a check stopped the search.
  QCOMPARE(store().findFirstCalls.size(), message.isEmpty() ? size_t{1} : size_t{0});
  if (message.isEmpty()) QCOMPARE(takeOneMessage().text, kNoMatch);
}

void SearchTest::phraseIsSentAsTyped() {
  // The second name holds a byte of the store's code page, shown in the name box as the capital E
  // with acute accent.
  writeRecords({{"tea", ""}, {"Caf\xc9 au lait", ""}});
  form_ = startForm();
  // Two leading blanks, one trailing and a small accented e; StartsLike still finds the second
  // record, since the store trims and upper-cases both sides.
  findFirst({"Name", "StartsLike", QString::fromUtf8("  caf\u00e9 ")});
  const std::vector<FindFirstCall>& calls = store().findFirstCalls;
  QCOMPARE(calls.size(), size_t{1});
  QCOMPARE(calls[0].fieldName, std::string("Name"));
  QCOMPARE(calls[0].comparison, std::string("StartsLike"));
  // Blanks and letter case as typed, in the store's code page.
  QCOMPARE(calls[0].searchfor, FieldValue::Text("  caf\xe9 "));
  QCOMPARE(nameBox()->text(), QString::fromUtf8("Caf\u00c9 au lait"));
  // A successful search hides the dialog without marking it cancelled.
  QVERIFY(!dialog()->isVisible());
  QVERIFY(!dialog()->SearchCancelled());
}

void SearchTest::cancelKeepsEverything_data() {
  // The two ways out without searching: the Cancel button and closing the window.
  QTest::addColumn<bool>("closeThroughFrame");
  QTest::newRow("Cancel") << false;
  QTest::newRow("closed through the window frame") << true;
}

void SearchTest::cancelKeepsEverything() {
  QFETCH(bool, closeThroughFrame);
  writeRecords({{"a", "first"}, {"b", "second"}});
  form_ = startForm();
  // Moving to record 1, counted from 0, so a cancel that moved the store would show.
  trigger("mnu_move_next");
  // Typed text that the cancelled search must leave as it is in both boxes.
  nameBox()->setText(QStringLiteral("typed"));
  bodyBox()->setPlainText(QStringLiteral("typed body"));
  // Record number, record total and character count, compared again after the cancel.
  const QStringList status = {panel(1), panel(2), panel(6)};
  const QPoint movedTo(40, 30);
  dialogs_->answerNext([&](QDialog& shown) {
    fillIn(shown, {"Clipling", "EndsLike", "first"});
    shown.move(movedTo);
    if (closeThroughFrame) {
      // Closes the dialog as the window frame's close button would.
      shown.close();
    } else {
      press(shown, "Command2");
    }
    QVERIFY(!shown.isVisible());
  });
  trigger("mnu_find_first");
  QVERIFY(store().findFirstCalls.empty());
  QCOMPARE(nameBox()->text(), QStringLiteral("typed"));
  QCOMPARE(bodyBox()->toPlainText(), QStringLiteral("typed body"));
  QCOMPARE((QStringList{panel(1), panel(2), panel(6)}), status);
  // The store is still on record 1.
  QCOMPARE(form_->storeReference().get().Record(), 1);
  QVERIFY(!dialog()->SearchCancelled());
  // The same dialog comes back where it was left, with its entries.
  Form2* first = dialog();
  dialogs_->answerNext([&](QDialog& shown) {
    QCOMPARE(&shown, first);
    QCOMPARE(shown.pos(), movedTo);
    QVERIFY(option(shown, "Clipling")->isChecked());
    QVERIFY(option(shown, "EndsLike")->isChecked());
    QCOMPARE(phraseBox(shown)->text(), QStringLiteral("first"));
    // Searching with the remembered entries finds the first record, whose body is first, so the
    // name box shows a.
    press(shown, "Command1");
  });
  trigger("mnu_find_first");
  // Still a single search dialog under the form after two Find First commands.
  QCOMPARE(form_->findChildren<Form2*>().size(), 1);
  QCOMPARE(nameBox()->text(), QStringLiteral("a"));
}

// ---------------------------------------------------------------------------
// Presenting the outcome.

void SearchTest::foundRecordIsShownWithItsStatus() {
  // Only the third record's body starts with AB once upper-cased, so it is found at record 2,
  // counted from 0.
  writeRecords({{"one", "x"}, {"two", "xy"}, {"three", "ab\r\ncd"}, {"four", "ab"}});
  form_ = startForm();
  findFirst({"Clipling", "StartsLike", "AB"});
  QCOMPARE(nameBox()->text(), QStringLiteral("three"));
  // The stored CR LF shows as a single line break in the body box.
  QCOMPARE(bodyBox()->toPlainText(), QStringLiteral("ab\ncd"));
  QCOMPARE(panel(1), QStringLiteral("Record:  2"));
  QCOMPARE(panel(2), QStringLiteral(" 4  Total Records"));
  // Six is the length of the body as stored, CR LF counted as two, though the box shows five
  // characters.
  QCOMPARE(panel(6), QStringLiteral("6 characters"));
  // Find First leaves the pointer alone.
  QCOMPARE(form_->cursor().shape(), Qt::ArrowCursor);
}

void SearchTest::noMatchKeepsRecordBoxesAndSelection() {
  writeRecords({{"one", "first body"}, {"two", "second body"}});
  form_ = startForm();
  trigger("mnu_move_next");
  nameBox()->setText(QStringLiteral("typed"));
  bodyBox()->setPlainText(QStringLiteral("typed body"));
  // Selects positions 2 to 5 of typed body, which is ped, so the test can show a failed find keeps
  // the selection.
  QTextCursor cursor = bodyBox()->textCursor();
  cursor.setPosition(2);
  cursor.setPosition(5, QTextCursor::KeepAnchor);
  bodyBox()->setTextCursor(cursor);
  const QStringList status = {panel(1), panel(2), panel(6)};
  findFirst({"Clipling", "Has", "missing"});
  const ShownMessage message = takeOneMessage();
  QCOMPARE(message.text, kNoMatch);
  // A no-match message is plain and carries the program's title, unlike the exclamation boxes of
  // the dialog's checks.
  QCOMPARE(message.style, int(MessageBox::kPlain));
  QCOMPARE(message.title, kAppTitle);
  QCOMPARE(nameBox()->text(), QStringLiteral("typed"));
  QCOMPARE(bodyBox()->toPlainText(), QStringLiteral("typed body"));
  QCOMPARE(bodyBox()->textCursor().selectedText(), QStringLiteral("ped"));
  QCOMPARE((QStringList{panel(1), panel(2), panel(6)}), status);
  // The store stays on record 1 as well.
  QCOMPARE(form_->storeReference().get().Record(), 1);
}

void SearchTest::findNextAndPreviousStepThroughTheMatches_data() {
  QTest::addColumn<QString>("next");  // a menu item or a toolbar key
  QTest::addColumn<QString>("previous");
  // Object names of menu items; toolbar keys go through toolbarButtonClicked instead.
  QTest::newRow("menu") << "mnu_find_next"
                        << "mnu_find_previous";
  QTest::newRow("toolbar") << "findnext"
                           << "findprevious";
}

void SearchTest::findNextAndPreviousStepThroughTheMatches() {
  QFETCH(QString, next);
  QFETCH(QString, previous);
  // Names with an x sit at records 1, 3 and 4; X3 matches because the comparison upper-cases both
  // sides.
  writeRecords({{"a", ""}, {"x1", ""}, {"b", ""}, {"X3", ""}, {"x4", ""}, {"c", ""}});
  form_ = startForm();
  QList<Qt::CursorShape> pointerAtMessage;
  // Records the form's pointer shape at the moment each message box is shown.
  dialogs_->setWhenShown([&](const ShownMessage&) { pointerAtMessage << form_->cursor().shape(); });
  findFirst({"Name", "Has", "x"});
  QCOMPARE(panel(1), QStringLiteral("Record:  1"));
  const struct {
    bool forwards;
    int record;  // the record shown afterwards
    bool noMatch;
  } steps[] = {{true, 3, false},  {true, 4, false}, {true, 4, true}, {false, 3, false},
               {false, 1, false}, {false, 1, true}, {true, 3, false}};
  for (const auto& step : steps) {
    const QString& command = step.forwards ? next : previous;
    if (command.startsWith(QLatin1String("mnu_"))) {
      trigger(command.toLatin1().constData());
    } else {
      form_->toolbarButtonClicked(command);
    }
    QCOMPARE(panel(1), QStringLiteral("Record:  %1").arg(step.record));
    // The record number doubles as the digit in the matching name, lower-cased so X3 compares as
    // x3.
    QCOMPARE(nameBox()->text().toLower(), QStringLiteral("x%1").arg(step.record));
    // The pointer is back to the arrow after every step, found or not.
    QCOMPARE(form_->cursor().shape(), Qt::ArrowCursor);
    if (step.noMatch) {
      QCOMPARE(takeOneMessage().text, kNoMatch);
      // A failed Find Next or Find Previous shows its message with the hourglass still up; the
      // list is cleared after each check so each failure records exactly one shape.
      QCOMPARE(pointerAtMessage, QList<Qt::CursorShape>{Qt::WaitCursor});
      pointerAtMessage.clear();
    }
  }
}

// The third row reaches Find Previous through its toolbar key rather than the menu.
void SearchTest::typedEditsSurviveAFind_data() {
  QTest::addColumn<QString>("command");
  QTest::newRow("Find First") << "mnu_find_first";
  QTest::newRow("Find Next") << "mnu_find_next";
  QTest::newRow("Find Previous") << "findprevious";
}

void SearchTest::typedEditsSurviveAFind() {
  QFETCH(QString, command);
  writeRecords({{"x0", "b0"}, {"x1", "b1"}, {"x2", "b2"}});
  form_ = startForm();
  // Lands on record 1, where the edits will be typed.
  findFirst({"Name", "=", "x1"});
  if (command == QLatin1String("mnu_find_first")) {
    // Only queued here: the trigger below shows the dialog, searching for x2.
    dialogs_->answerNext(searchFor({"Name", "=", "x2"}));
  } else {
    // Next and Previous both land on a record with "x" in its name.
    findFirst({"Name", "StartsLike", "x"});
    // Back on record 1 after a StartsLike x search, so Find Next goes to 2 and Find Previous to 0,
    // as checked below.
    trigger("mnu_move_next");
  }
  nameBox()->setText(QStringLiteral("typed name"));
  // Typed edits on record 1, which the find must store before it leaves the record.
  bodyBox()->setPlainText(QStringLiteral("typed\nbody"));
  if (command.startsWith(QLatin1String("mnu_"))) {
    trigger(command.toLatin1().constData());
  } else {
    form_->toolbarButtonClicked(command);
  }
  QCOMPARE(form_->storeReference().get().Record(), command == "findprevious" ? 0 : 2);
  const std::vector<Record> records = readRecords();
  QCOMPARE(records[1].name, std::string("typed name"));
  // The body box's line break is stored as CR LF.
  QCOMPARE(records[1].body, std::string("typed\r\nbody"));
}

void SearchTest::commandsDoNothingWhileTheStoreIsClosed() {
  writeRecords({{"a", "b"}});
  form_ = startForm();
  // Closes the store; every find command after this must do nothing.
  form_->storeReference().get().StopDb();
  nameBox()->setText(QStringLiteral("typed"));
  const QString status = panel(1);
  for (const char* item : {"mnu_find_first", "mnu_find_next", "mnu_find_previous"}) {
    trigger(item);
  }
  // The toolbar keys include find, which would otherwise open the search dialog.
  for (const char* key : {"find", "findnext", "findprevious"}) {
    form_->toolbarButtonClicked(QLatin1String(key));
    QCOMPARE(form_->cursor().shape(), Qt::ArrowCursor);
  }
  // No dialog was shown, and none was ever built.
  QVERIFY(dialogs_->shownTitles().isEmpty());
  QVERIFY(dialog() == nullptr);
  QCOMPARE(nameBox()->text(), QStringLiteral("typed"));
  QCOMPARE(panel(1), status);
}

void SearchTest::storeErrorDuringAFindIsReported() {
  writeRecords({{"a", "one"}, {"b", "two"}});
  form_ = startForm();
  QList<Qt::CursorShape> pointerAtMessage;
  dialogs_->setWhenShown([&](const ShownMessage&) { pointerAtMessage << form_->cursor().shape(); });
  // Typed text makes the find save the record first.
  nameBox()->setText(QStringLiteral("typed"));
  // Reads fail once the typed text is saved: the find's, not the save's.
  faults_.readsAfterWrite = true;
  // The save succeeds and the search's read fails, so the error comes from the find.
  findFirst({"Name", "=", "b"});
  QVERIFY(!dialog()->isVisible());
  QCOMPARE(takeOneMessage().text, QStringLiteral("Run-time error '57':\n\nDevice I/O error"));
  // The failed find shows no record, leaving the typed text in the name box.
  QCOMPARE(nameBox()->text(), QStringLiteral("typed"));
  // Find Next's error leaves no hourglass behind.
  trigger("mnu_find_next");
  QCOMPARE(takeOneMessage().text, QStringLiteral("Run-time error '57':\n\nDevice I/O error"));
  // Both error messages are shown with the arrow pointer, unlike the no-match message of Find
  // Next, which is shown under the hourglass.
  QCOMPARE(pointerAtMessage, (QList<Qt::CursorShape>{Qt::ArrowCursor, Qt::ArrowCursor}));
  QCOMPARE(form_->cursor().shape(), Qt::ArrowCursor);
  // The program goes on, with the dialog as it was left.
  faults_ = {};
  dialogs_->answerNext([](QDialog& shown) {
    QCOMPARE(phraseBox(shown)->text(), QStringLiteral("b"));
    press(shown, "Command1");
  });
  trigger("mnu_find_first");
  QCOMPARE(nameBox()->text(), QStringLiteral("b"));
}

void SearchTest::foundPhraseIsSelected_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("comparison");
  QTest::addColumn<QString>("phrase");
  QTest::addColumn<QByteArray>("body");  // as stored
  QTest::addColumn<int>("start");        // -1: nothing selected
  QTest::addColumn<QString>("selected");
  // In the box the body is Hello, a line break and big World, world; W is at 10, the line break
  // counting as one character, and the body's own capital letter is selected.
  QTest::newRow("Has, after a line break")
      << "Clipling"
      << "Has"
      << "world" << QByteArray("Hello\r\nbig World, world") << 10 << "World";
  // The phrase trimmed is o w, whose first place in foo  wo o w is 8, since o followed by two
  // blanks at 2 does not match.
  QTest::newRow("Has, blanks inside") << "Clipling"
                                      << "Has"
                                      << " o w " << QByteArray("foo  wo o w") << 8 << "o w";
  // The capital accented E matches the body's small one, and the selection shows the body's
  // letter.
  QTest::newRow("Has, code page letters")
      << "Clipling"
      << "Has" << QString::fromUtf8("\u00c9") << QByteArray("Caf\xe9 au lait") << 3
      << QString::fromUtf8("\u00e9");
  // The first three characters of the body are selected, in the body's own case.
  QTest::newRow("StartsLike") << "Clipling"
                              << "StartsLike"
                              << "HEL" << QByteArray("Hello\r\nthere") << 0 << "Hel";
  QTest::newRow("EndsLike") << "Clipling"
                            << "EndsLike"
                            << "ere" << QByteArray("Hello\r\nthere") << 8 << "ere";
  // EndsLike selects the last o, at 12 of the 13 characters in the box, not the o of Hello at 4.
  QTest::newRow("EndsLike across a line break")
      << "Clipling"
      << "EndsLike"
      << "o" << QByteArray("Hello\r\nthere o") << 12 << "o";
  // A hundred and fifty lines put the match far below the box's visible part.
  QByteArray longBody;
  for (int i = 0; i < 150; ++i) longBody += "line " + QByteArray::number(i) + "\r\n";
  longBody += "the end";
  QTest::newRow("Has, far down") << "Clipling"
                                 << "Has"
                                 << "end" << longBody << int(longBody.size()) - 150 - 3 << "end";
  // Whole-body and ordering comparisons select nothing and leave the cursor at 0.
  QTest::newRow("=") << "Clipling"
                     << "="
                     << "hello" << QByteArray("hello") << -1 << "";
  QTest::newRow("StartLess") << "Clipling"
                             << "StartLess"
                             << "i" << QByteArray("hello") << -1 << "";
  // The match is in the name, so nothing in the body is selected even though it holds an n.
  QTest::newRow("the name field") << "Name"
                                  << "Has"
                                  << "n" << QByteArray("name in body") << -1 << "";
}

void SearchTest::foundPhraseIsSelected() {
  QFETCH(QString, field);
  QFETCH(QString, comparison);
  QFETCH(QString, phrase);
  QFETCH(QByteArray, body);
  QFETCH(int, start);
  QFETCH(QString, selected);
  // The matching record lies between two others; the last one's body gives Find Next a second
  // match only for the Has end row.
  writeRecords({{"other", "nothing"}, {"name", body.toStdString()}, {"after", "the end"}});
  form_ = startForm();
  // A fixed form size gives the body box a known visible height for the scroll check.
  form_->resize(600, 300);
  findFirst({field, comparison, phrase});
  QCOMPARE(nameBox()->text(), QStringLiteral("name"));
  const QTextCursor cursor = bodyBox()->textCursor();
  QCOMPARE(cursor.selectedText(), selected);
  if (start >= 0) {
    QCOMPARE(cursor.selectionStart(), start);
    // The selection is scrolled into view.
    QVERIFY(bodyBox()->viewport()->rect().contains(bodyBox()->cursorRect()));
  } else {
    QCOMPARE(cursor.position(), 0);
  }
  // Find Next marks its match too, and a failed one leaves the mark alone.
  if (start < 0) return;
  trigger("mnu_find_next");
  if (comparison == QLatin1String("Has") && phrase == QLatin1String("end")) {
    QCOMPARE(nameBox()->text(), QStringLiteral("after"));
    QCOMPARE(bodyBox()->textCursor().selectedText(), QStringLiteral("end"));
  } else {
    // A failed Find Next keeps the selection made by Find First.
    QCOMPARE(takeOneMessage().text, kNoMatch);
    QCOMPARE(bodyBox()->textCursor().selectedText(), selected);
  }
}

// Each comparison, on each field, from the first record on: the record the
// store's rules give (both sides trimmed and upper-cased, character codes).
void SearchTest::everyComparisonOnBothFields_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("comparison");
  QTest::addColumn<QString>("phrase");
  QTest::addColumn<int>("found");  // -1: no match
  const struct {
    const char* field;
    const char* comparison;
    const char* phrase;
    int found;
  } rows[] = {
      // Names: ZUCCHINI, MANGO, KIWI, BANANA, CHERRY PIE, APPLE.
      {"Name", "=", "kiwi", 2},
      {"Name", ">=", "zucchinis", -1},
      {"Name", ">=", "l", 0},
      {"Name", "<=", "c", 3},
      {"Name", "<>", "zucchini", 1},
      {"Name", "Has", "err", 4},
      {"Name", "StartsLike", "ki", 2},
      {"Name", "EndsLike", "pie", 4},
      {"Name", "StartLess", "b", 5},
      {"Name", "EndLess", "c", 3},
      {"Name", "StartGreater", "zt", 0},
      {"Name", "EndGreater", "n", 1},
      // Bodies: PRINT X, DIM A AS LONG, FOR I = 1 TO 10 / NEXT I, PRINT Y,
      // END SUB, MSGBOX "DONE".
      {"Clipling", "=", "print y", 3},
      {"Clipling", ">=", "n", 0},
      {"Clipling", "<=", "e", 1},
      {"Clipling", "<>", "print x", 1},
      {"Clipling", "Has", "next", 2},
      {"Clipling", "StartsLike", "dim", 1},
      {"Clipling", "EndsLike", "sub", 4},
      {"Clipling", "StartLess", "e", 1},
      {"Clipling", "EndLess", "b", 5},
      {"Clipling", "StartGreater", "q", -1},
      {"Clipling", "EndGreater", "x", 3},
  };
  for (const auto& r : rows) {
    // Row names are built from the field, comparison and phrase so each row is unique.
    QTest::addRow("%s %s %s", r.field, r.comparison, r.phrase)
        << QString::fromLatin1(r.field) << QString::fromLatin1(r.comparison)
        << QString::fromLatin1(r.phrase) << r.found;
  }
}

void SearchTest::everyComparisonOnBothFields() {
  QFETCH(QString, field);
  QFETCH(QString, comparison);
  QFETCH(QString, phrase);
  QFETCH(int, found);
  // With both sides upper-cased, Name <= c first matches BANANA at 3, and StartsLike dim finds
  // record 1 because the leading blanks of its body are trimmed.
  writeRecords({{"zucchini", "Print x"},
                {"Mango", "  Dim a As Long"},
                {"kiwi", "For i = 1 To 10\r\nNext i"},
                {"banana", "print y"},
                {"cherry pie", "End Sub"},
                {"apple", "MsgBox \"done\""}});
  form_ = startForm();
  // Although the form starts on the last record, Find First still searches from record 0, so Name
  // = kiwi gives 2.
  trigger("mnu_move_last");
  findFirst({field, comparison, phrase});
  if (found < 0) {
    QCOMPARE(takeOneMessage().text, kNoMatch);
    // A search with no match leaves record 5, where the form was.
    found = 5;  // the record shown before
  }
  QCOMPARE(panel(1), QStringLiteral("Record:  %1").arg(found));
}

// ---------------------------------------------------------------------------
// Shortcuts.

void SearchTest::shortcuts_data() {
  QTest::addColumn<QKeySequence>("keys");
  QTest::addColumn<QString>("box");  // where the focus is
  QTest::addColumn<int>("record");   // the record shown afterwards
  const QKeySequence findNext(Qt::Key_F3);
  const QKeySequence findPrevious(Qt::SHIFT | Qt::Key_F3);
  // F3 steps from record 1 to 2 and Shift+F3 back to 0; Ctrl+F opens the dialog, answered with
  // Name = X2, which also ends on 2.
  QTest::newRow("F3 in the name box") << findNext << "Text2(0)" << 2;
  QTest::newRow("F3 in the body box") << findNext << "Text2(1)" << 2;
  QTest::newRow("Shift+F3 in the body box") << findPrevious << "Text2(1)" << 0;
  QTest::newRow("Ctrl+F in the name box") << QKeySequence(Qt::CTRL | Qt::Key_F) << "Text2(0)" << 2;
}

void SearchTest::shortcuts() {
  QFETCH(QKeySequence, keys);
  QFETCH(QString, box);
  QFETCH(int, record);
  // Empty bodies, so any key that typed a character into the body box would show in the last
  // check.
  writeRecords({{"x0", ""}, {"x1", ""}, {"x2", ""}});
  form_ = startForm();
  // The search F3 and Shift+F3 repeat, landing on record 0, then the form moves to record 1.
  findFirst({"Name", "StartsLike", "x"});
  trigger("mnu_move_next");
  // Shortcuts are delivered only to the active window, so the test waits until the form is active.
  QApplication::setActiveWindow(form_.get());
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  // Text2(0) is the name box and Text2(1) the body box.
  QWidget* focus = form_->findChild<QWidget*>(box);
  focus->setFocus();
  // Only Ctrl+F opens the dialog, whose answer must be queued before the keys are sent.
  if (keys == QKeySequence(Qt::CTRL | Qt::Key_F)) {
    dialogs_->answerNext([](QDialog& shown) {
      fillIn(shown, {"Name", "=", "X2"});
      press(shown, "Command1");
    });
  }
  // The keys go to the focused box, so each shortcut must work while a text box has the focus.
  QTest::keySequence(focus, keys);
  QCOMPARE(panel(1), QStringLiteral("Record:  %1").arg(record));
  QCOMPARE(nameBox()->text(), QStringLiteral("x%1").arg(record));
  // The keys typed nothing into the boxes.
  QCOMPARE(bodyBox()->toPlainText(), QString());
}

// Creates the application and runs every slot; the moc include below is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(SearchTest)
#include "search_test.moc"
