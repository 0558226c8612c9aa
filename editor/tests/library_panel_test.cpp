// The Library panel in the window: Ctrl+L, typing to filter, the keys of the
// filter box, going to a record (which saves the one shown first, as a move
// does), following New, and the panel's settings.
#include "library/library_panel.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include "datafile/data_file.h"
#include "datafile/data_file_schema.h"
#include "dialogs/message_box.h"
#include "editor_fixture.h"
#include "library/library_list_model.h"
#include "tessel32/factory.h"

using namespace clipcase;

class LibraryPanelTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void init() { initFixture(); }
  void cleanup() { cleanupFixture(); }

  void ctrlLShowsThePanelWithTheFilterSelected();
  void typingFiltersAndEnterGoesThereSavingFirst();
  void escapeClearsThenReturnsToTheBody();
  void clearButtonAndTheListFromTheKeyboard();
  void listFollowsNewAndSave();
  void shownWidthAndSideAreKept();
  void ctrlLHidesThePanelFromItsFilterAndTheItemIsChecked();
  void escapeKeepsTheShownRecordSelected();
  void aMatchInTheBodyIsSelectedThere();
  void titleIsNeverCutAndThePanelGivesWay();
  void theListFollowsTheFileTheProgramGoesOnWith_data();
  void theListFollowsTheFileTheProgramGoesOnWith();

 private:
  LibraryPanel& panel() { return form_->libraryPanel(); }
  QLineEdit* filter() { return panel().filterBox(); }
  bool waitForRows(int rows) {
    return QTest::qWaitFor([&] { return panel().model().rowCount() == rows; }, 5000);
  }
  int currentRow() { return panel().list()->currentIndex().row(); }
};

void LibraryPanelTest::ctrlLShowsThePanelWithTheFilterSelected() {
  writeRecords({{"alpha", "a"}, {"beta", "b"}});
  form_ = startForm();
  QVERIFY(activate());
  QVERIFY(panel().isHidden());  // the first start looks as it always has
  bodyBox()->setFocus();
  QTest::keyClick(bodyBox(), Qt::Key_L, Qt::ControlModifier);
  QVERIFY(panel().isVisible());
  QCOMPARE(QApplication::focusWidget(), filter());
  QVERIFY(waitForRows(2));
  QCOMPARE(panel().windowTitle(), QStringLiteral("Library: 2 of 2"));
  QCOMPARE(panel().model().currentRecord(), 0);

  QTest::keyClicks(filter(), QStringLiteral("be"));
  bodyBox()->setFocus();
  trigger("mnu_move_library");
  QCOMPARE(QApplication::focusWidget(), filter());
  QCOMPARE(filter()->selectedText(), QStringLiteral("be"));
}

void LibraryPanelTest::typingFiltersAndEnterGoesThereSavingFirst() {
  writeRecords(
      {{"alpha", "first"}, {"beta", "has ALPine in it"}, {"gamma", "g"}, {"alphabet", "z"}});
  form_ = startForm();
  QVERIFY(activate());
  bodyBox()->setPlainText(QStringLiteral("typed, not saved"));
  QTest::keyClick(bodyBox(), Qt::Key_L, Qt::ControlModifier);
  QTest::keyClicks(filter(), QStringLiteral("alp"));
  QVERIFY(waitForRows(3));
  QCOMPARE(panel().windowTitle(), QStringLiteral("Library: 3 of 4"));
  QCOMPARE(currentRow(), 0);  // the first match is selected
  // The body-only match carries an excerpt under its name.
  QVERIFY(panel()
              .model()
              .data(panel().model().index(1), Qt::DisplayRole)
              .toString()
              .contains(QStringLiteral("ALPine")));

  QTest::keyClick(filter(), Qt::Key_Down);
  QTest::keyClick(filter(), Qt::Key_Down);
  QCOMPARE(currentRow(), 2);
  QTest::keyClick(filter(), Qt::Key_Up);
  QCOMPARE(currentRow(), 1);
  QTest::keyClick(filter(), Qt::Key_PageDown);
  QCOMPARE(currentRow(), 2);
  QCOMPARE(filter()->text(), QStringLiteral("alp"));  // the keys typed nothing

  QTest::keyClick(filter(), Qt::Key_Return);
  QCOMPARE(readRecords()[0].body, std::string("typed, not saved"));
  QCOMPARE(nameBox()->text(), QStringLiteral("alphabet"));
  QCOMPARE(panel().model().currentRecord(), 3);
  QCOMPARE(QApplication::focusWidget(), bodyBox());

  // A click goes there too.
  const QRect row = panel().list()->visualRect(panel().model().index(0));
  QTest::mouseClick(panel().list()->viewport(), Qt::LeftButton, {}, row.center());
  QCOMPARE(nameBox()->text(), QStringLiteral("alpha"));
}

void LibraryPanelTest::escapeClearsThenReturnsToTheBody() {
  writeRecords({{"alpha", "a"}, {"beta", "b"}});
  form_ = startForm();
  QVERIFY(activate());
  trigger("mnu_move_library");
  QTest::keyClicks(filter(), QStringLiteral("bet"));
  QVERIFY(waitForRows(1));
  QTest::keyClick(filter(), Qt::Key_Escape);
  QCOMPARE(filter()->text(), QString());
  QCOMPARE(QApplication::focusWidget(), filter());
  QVERIFY(waitForRows(2));
  QTest::keyClick(filter(), Qt::Key_Escape);
  QCOMPARE(QApplication::focusWidget(), bodyBox());
  QVERIFY(panel().isVisible());
}

void LibraryPanelTest::clearButtonAndTheListFromTheKeyboard() {
  writeRecords({{"alpha", "a"}, {"beta", "b"}, {"betamax", "c"}});
  form_ = startForm();
  QVERIFY(activate());
  trigger("mnu_move_library");
  QAction* clear = nullptr;
  for (QAction* action : filter()->actions()) {
    if (action->text() == QLatin1String("Clear filter")) clear = action;
  }
  QVERIFY(clear);
  QVERIFY(!clear->isVisible());  // nothing to clear
  QTest::keyClicks(filter(), QStringLiteral("bet"));
  QVERIFY(waitForRows(2));
  QVERIFY(clear->isVisible());
  clear->trigger();
  QCOMPARE(filter()->text(), QString());
  QVERIFY(waitForRows(3));
  QVERIFY(!clear->isVisible());

  // Tab leaves the filter for the list, where the arrows and Enter work as
  // in any list.
  QTest::keyClicks(filter(), QStringLiteral("bet"));
  QVERIFY(waitForRows(2));
  QTest::keyClick(filter(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), panel().list());
  QTest::keyClick(panel().list(), Qt::Key_Down);
  QTest::keyClick(panel().list(), Qt::Key_Return);
  QCOMPARE(nameBox()->text(), QStringLiteral("betamax"));
  QCOMPARE(QApplication::focusWidget(), bodyBox());
}

void LibraryPanelTest::listFollowsNewAndSave() {
  writeRecords({{"alpha", "a"}});
  form_ = startForm();
  QVERIFY(activate());
  trigger("mnu_move_library");
  QVERIFY(waitForRows(1));
  trigger("mnu_file_new");
  QVERIFY(waitForRows(2));
  QCOMPARE(panel().model().currentRecord(), 1);
  nameBox()->setText(QStringLiteral("brand new"));
  trigger("mnu_file_save");
  QVERIFY(QTest::qWaitFor(
      [&] {
        return panel().model().data(panel().model().index(1), Qt::DisplayRole).toString() ==
               QStringLiteral("brand new");
      },
      5000));
}

void LibraryPanelTest::shownWidthAndSideAreKept() {
  writeRecords({{"alpha", "a"}});
  form_ = startForm();
  trigger("mnu_move_library");
  form_->addDockWidget(Qt::RightDockWidgetArea, &panel());
  form_->close();
  form_ = startForm();
  QVERIFY(panel().isVisible());
  QCOMPARE(form_->dockWidgetArea(&panel()), Qt::RightDockWidgetArea);
  panel().close();  // its close button hides it
  form_->close();
  form_ = startForm();
  QVERIFY(panel().isHidden());
}

void LibraryPanelTest::ctrlLHidesThePanelFromItsFilterAndTheItemIsChecked() {
  writeRecords({{"alpha", "a"}});
  form_ = startForm();
  QVERIFY(activate());
  auto* item = form_->findChild<QAction*>(QStringLiteral("mnu_move_library"));
  QVERIFY(item->isCheckable());
  QVERIFY(!item->isChecked());
  const struct {
    QWidget* focus;  // where the caret is when Ctrl+L comes
    bool shownAfter;
    QWidget* focusAfter;
  } steps[] = {
      {bodyBox(), true, filter()},
      {filter(), false, bodyBox()},  // the filter has the caret: hidden again
      {nameBox(), true, filter()},
  };
  for (const auto& step : steps) {
    step.focus->setFocus();
    QTest::keyClick(step.focus, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(panel().isVisible(), step.shownAfter);
    QCOMPARE(item->isChecked(), step.shownAfter);
    QCOMPARE(QApplication::focusWidget(), step.focusAfter);
  }
  // The item clicked with the panel shown and the caret elsewhere keeps it
  // shown; the panel's own close button unchecks the item.
  bodyBox()->setFocus();
  item->trigger();
  QVERIFY(panel().isVisible());
  QVERIFY(item->isChecked());
  panel().close();
  QVERIFY(!item->isChecked());
}

void LibraryPanelTest::escapeKeepsTheShownRecordSelected() {
  writeRecords({{"alpha", "a"}, {"beta", "b"}, {"gamma", "g"}, {"delta", "d"}});
  form_ = startForm();
  QVERIFY(activate());
  trigger("mnu_move_next");
  trigger("mnu_move_next");  // record 2, gamma
  trigger("mnu_move_library");
  QVERIFY(waitForRows(4));
  QCOMPARE(currentRow(), 2);  // the record shown is selected when the list opens
  QTest::keyClicks(filter(), QStringLiteral("ta"));
  QVERIFY(waitForRows(2));  // beta, delta
  QCOMPARE(currentRow(), 0);
  QTest::keyClick(filter(), Qt::Key_Escape);
  QVERIFY(waitForRows(4));
  QCOMPARE(currentRow(), 2);
  QCOMPARE(nameBox()->text(), QStringLiteral("gamma"));
}

void LibraryPanelTest::aMatchInTheBodyIsSelectedThere() {
  QString body;
  // Far below the first line, within the 3 300 characters a body holds.
  for (int i = 0; i < 120; ++i) body += QStringLiteral("line %1 of filler\r\n").arg(i);
  body += QStringLiteral("  Call NeedleInTheBody\r\n");
  writeRecords({{"alpha", "a"}, {"has it", body.toStdString()}, {"needle by name", "n"}});
  form_ = startForm();
  QVERIFY(activate());
  trigger("mnu_move_library");
  QTest::keyClicks(filter(), QStringLiteral("needleinthe"));
  QVERIFY(waitForRows(1));
  QTest::keyClick(filter(), Qt::Key_Return);
  QCOMPARE(nameBox()->text(), QStringLiteral("has it"));
  QCOMPARE(QApplication::focusWidget(), bodyBox());
  QCOMPARE(bodyBox()->textCursor().selectedText(), QStringLiteral("NeedleInThe"));
  // Scrolled to it: the selection is on screen, far below the first line.
  const QRect caret = bodyBox()->cursorRect();
  QVERIFY(bodyBox()->viewport()->rect().contains(caret.center()));
  QVERIFY(bodyBox()->verticalScrollBar()->value() > 0);

  // A match by name opens the record as a move does: nothing selected.
  filter()->setFocus();
  filter()->selectAll();
  QTest::keyClicks(filter(), QStringLiteral("needle by"));
  QVERIFY(QTest::qWaitFor([&] { return panel().model().recordAt(0) == 2; }, 5000));
  QTest::keyClick(filter(), Qt::Key_Return);
  QCOMPARE(nameBox()->text(), QStringLiteral("needle by name"));
  QVERIFY(!bodyBox()->textCursor().hasSelection());
}

void LibraryPanelTest::titleIsNeverCutAndThePanelGivesWay() {
  std::vector<Record> records;
  for (int i = 0; i < 1200; ++i) records.push_back({"clip " + std::to_string(i), "b"});
  writeRecords(records);
  {
    // A width saved narrower than the title.
    QSettings settings = positionSettings();
    settings.setValue(QStringLiteral("Library/Shown"), true);
    settings.setValue(QStringLiteral("Library/Width"), 100);
  }
  form_ = startForm();
  form_->resize(900, 500);
  QVERIFY(waitForRows(1200));
  QTRY_COMPARE(panel().windowTitle(), QStringLiteral("Library: 1 200 of 1 200"));
  const int title = panel().fontMetrics().horizontalAdvance(panel().windowTitle());
  QTRY_VERIFY(panel().width() > title);
  QVERIFY(panel().minimumWidth() > title);

  // Narrower than the record and the panel need: the panel steps aside,
  // and comes back once there is room.
  auto* nameBoxWidget = nameBox();
  const int recordNeeds = nameBoxWidget->geometry().right() + nameBoxWidget->x();
  form_->resize(recordNeeds + panel().minimumWidth() / 2, 500);
  QTRY_VERIFY(panel().isHidden());
  // The record's area holds the whole name box.
  QTRY_VERIFY(nameBoxWidget->geometry().right() < nameBoxWidget->parentWidget()->width());
  form_->resize(recordNeeds + panel().minimumWidth() + 40, 500);
  QTRY_VERIFY(panel().isVisible());
  // A panel stepped aside is still the user's choice at the next start.
  form_->resize(recordNeeds + panel().minimumWidth() / 2, 500);
  QTRY_VERIFY(panel().isHidden());
  form_->close();
  QVERIFY(positionSettings().value(QStringLiteral("Library/Shown")).toBool());
}

void LibraryPanelTest::theListFollowsTheFileTheProgramGoesOnWith_data() {
  QTest::addColumn<int>("answer");  // to "save every record again"
  QTest::newRow("saved again at the path") << int{MessageBox::kYes};
  QTest::newRow("saved elsewhere") << int{MessageBox::kNo};
}

// The data file is deleted under the program; the save after it goes to a
// copy.  The list then reads the copy: a record another program appends to
// it shows up, where before the list kept reading the deleted file.
void LibraryPanelTest::theListFollowsTheFileTheProgramGoesOnWith() {
  QFETCH(int, answer);
  writeRecords({{"alpha", "a"}, {"beta", "b"}});
  form_ = startForm();
  QVERIFY(activate());
  trigger("mnu_move_library");
  QVERIFY(waitForRows(2));
  QVERIFY(QFile::remove(dataFile()));
  const QString elsewhere = programDir_->filePath(QStringLiteral("rescued.sdb"));
  dialogs_->setNextAnswer(answer);
  if (answer == MessageBox::kNo) {
    dialogs_->answerNext([elsewhere](QDialog& dialog) {
      dynamic_cast<QFileDialog&>(dialog).selectFile(elsewhere);
      dialog.accept();
    });
  }
  nameBox()->setText(QStringLiteral("alpha saved"));
  trigger("mnu_file_save");
  QCOMPARE(dialogs_->takeShown().size(), 1);
  const QString inUse = answer == MessageBox::kYes ? dataFile() : elsewhere;
  QCOMPARE(form_->dataFilePath(), inUse);

  const auto store = tessel32::CreateObject(tessel32::kClassId);
  store->StartDb(storeName(inUse));
  store->AddNew();
  store->Field(kNameField, tessel32::FieldValue::Text("gamma from elsewhere"));
  store->StopDb();
  panel().checkAppends();
  QVERIFY(waitForRows(3));
  QVERIFY(QTest::qWaitFor(
      [&] {
        return panel().model().data(panel().model().index(0), Qt::DisplayRole).toString() ==
                   QStringLiteral("alpha saved") &&
               panel().model().data(panel().model().index(2), Qt::DisplayRole).toString() ==
                   QStringLiteral("gamma from elsewhere");
      },
      5000));
  QCOMPARE(panel().windowTitle(), QStringLiteral("Library: 3 of 3"));
}

QTEST_MAIN(LibraryPanelTest)
#include "library_panel_test.moc"
