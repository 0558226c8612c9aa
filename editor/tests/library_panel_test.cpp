// The Library panel in the window: Ctrl+L, typing to filter, the keys of the
// filter box, going to a record (which saves the one shown first, as a move
// does), following New, and the panel's settings.
#include "library/library_panel.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>

#include "editor_fixture.h"
#include "library/library_list_model.h"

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

QTEST_MAIN(LibraryPanelTest)
#include "library_panel_test.moc"
