// The keys a coder expects of a snippet editor: the commands' shortcuts,
// Tab and Ctrl+Tab in the body box.  Keys reach shortcuts and focus only
// in the active window, so each test activates it first.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QTest>

#include "commands/command_context.h"
#include "editor_fixture.h"
#include "window/menu_layout.h"

using namespace clipcase;

namespace {

// The standard keys the name and body boxes act on themselves.
bool isEditingKey(const char* name) {
  const QByteArray key(name);
  static const QList<QByteArray> exact = {"Undo",
                                          "Redo",
                                          "Cut",
                                          "Copy",
                                          "Paste",
                                          "SelectAll",
                                          "Deselect",
                                          "Backspace",
                                          "InsertParagraphSeparator",
                                          "InsertLineSeparator",
                                          "DeleteCompleteLine"};
  return key.startsWith("MoveTo") || key.startsWith("Select") || key.startsWith("Delete") ||
         exact.contains(key);
}

}  // namespace

// Qt Test runs each private slot as a test and each data row of a _data slot as a separate run;
// EditorFixture supplies form_, startForm, activate, the two boxes, trigger and readRecords.
class KeysTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  // A fresh fixture is set up before every test run and torn down after it, so each test starts
  // its own form with startForm.
  void init() { initFixture(); }
  void cleanup() { cleanupFixture(); }

  void shortcutsRunTheirCommandFromEitherBox_data();
  void shortcutsRunTheirCommandFromEitherBox();
  void tabMovesOnAndCtrlTabTypesATab();
  void undoAndRedoTheBoxBeingEdited_data();
  void undoAndRedoTheBoxBeingEdited();
  void everyMenuItemRunsByItsAccessKeys();
};

// One row per command: the action's object name and the key sequence it must carry.
void KeysTest::shortcutsRunTheirCommandFromEitherBox_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QKeySequence>("keys");
  QTest::newRow("New") << "mnu_file_new" << QKeySequence(QStringLiteral("Ctrl+N"));
  QTest::newRow("Save") << "mnu_file_save" << QKeySequence(QStringLiteral("Ctrl+S"));
  QTest::newRow("Move Previous") << "mnu_move_previous"
                                 << QKeySequence(QStringLiteral("Ctrl+PgUp"));
  QTest::newRow("Move Next") << "mnu_move_next" << QKeySequence(QStringLiteral("Ctrl+PgDown"));
  QTest::newRow("Move First") << "mnu_move_first"
                              << QKeySequence(QStringLiteral("Ctrl+Shift+PgUp"));
  QTest::newRow("Move Last") << "mnu_move_last"
                             << QKeySequence(QStringLiteral("Ctrl+Shift+PgDown"));
  QTest::newRow("Library list") << "mnu_move_library" << QKeySequence(QStringLiteral("Ctrl+L"));
}

// Each row checks three things: the action carries the shortcut, pressing it from either box runs
// just that command without moving focus or changing text, and no standard editing key is bound to
// it.
void KeysTest::shortcutsRunTheirCommandFromEitherBox() {
  QFETCH(QString, item);
  QFETCH(QKeySequence, keys);
  form_ = startForm();
  QVERIFY(activate());
  // Shown beside the caption in the menu.
  QAction* action = form_->findChild<QAction*>(item);
  QVERIFY(action);
  QCOMPARE(action->shortcut(), keys);

  CommandTable& commands = form_->commands();
  QStringList ran;
  // Every handler is swapped for one that only records its menu item name, so the test sees which
  // commands ran without their effects; ran is captured by reference and lives until the end of
  // the test.
  for (Command& command : commands) {
    const QString name = QLatin1String(command.menuItem);
    command.handler = [&ran, name](CommandContext&, CommandOrigin) { ran << name; };
  }
  nameBox()->setText(QStringLiteral("name"));
  bodyBox()->setPlainText(QStringLiteral("line one\nline two"));
  // The keys are tried in the single-line name box and the multi-line body box in turn, and ran is
  // cleared each time, so a command run twice, or by two commands, fails the comparison.
  for (QWidget* box : {static_cast<QWidget*>(nameBox()), static_cast<QWidget*>(bodyBox())}) {
    box->setFocus();
    ran.clear();
    QTest::keySequence(box, keys);
    QCOMPARE(ran, QStringList{item});
    QCOMPARE(QApplication::focusWidget(), box);
  }
  // The keys did nothing in the boxes themselves.
  QCOMPARE(nameBox()->text(), QStringLiteral("name"));
  QCOMPARE(bodyBox()->toPlainText(), QStringLiteral("line one\nline two"));

  // No key the boxes need for editing is taken.
  const QMetaEnum standardKeys = QMetaEnum::fromType<QKeySequence::StandardKey>();
  // Walks every StandardKey enumerator by name through QMetaEnum and keeps only the editing ones,
  // e.g. MoveToNextWord or SelectEndOfDocument, failing with the enumerator's name.
  for (int i = 0; i < standardKeys.keyCount(); ++i) {
    if (!isEditingKey(standardKeys.key(i))) continue;
    const auto standard = static_cast<QKeySequence::StandardKey>(standardKeys.value(i));
    // keyBindings gives the current platform's bindings, so what is checked depends on the
    // platform the test runs on.
    QVERIFY2(!QKeySequence::keyBindings(standard).contains(keys), standardKeys.key(i));
  }
}

void KeysTest::tabMovesOnAndCtrlTabTypesATab() {
  form_ = startForm();
  QVERIFY(activate());
  // Tab from the name box must land in the body box, the next widget in focus order.
  nameBox()->setFocus();
  QTest::keyClick(nameBox(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), bodyBox());

  QTest::keyClicks(bodyBox(), QStringLiteral("if"));
  // Ctrl+Tab types a literal tab between the two clicks, so the text becomes "if" + tab + "x" and
  // focus stays put.
  QTest::keyClick(bodyBox(), Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyClicks(bodyBox(), QStringLiteral("x"));
  QCOMPARE(bodyBox()->toPlainText(), QStringLiteral("if\tx"));
  QCOMPARE(QApplication::focusWidget(), bodyBox());

  // Plain Tab leaves the body box and types nothing, which the unchanged text confirms.
  QTest::keyClick(bodyBox(), Qt::Key_Tab);
  QVERIFY(QApplication::focusWidget() != bodyBox());
  QCOMPARE(bodyBox()->toPlainText(), QStringLiteral("if\tx"));
  // Saving and reading the first record back shows that the tab character reaches the data file.
  trigger("mnu_file_save");
  QCOMPARE(readRecords()[0].body, std::string("if\tx"));
}

// Four rows, each box crossed with each redo sequence, named like "name box, redo by Ctrl+Y".
void KeysTest::undoAndRedoTheBoxBeingEdited_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QKeySequence>("redo");
  for (const char* box : {"name", "body"}) {
    for (const char* redo : {"Ctrl+Y", "Ctrl+Shift+Z"}) {
      QTest::addRow("%s box, redo by %s", box, redo)
          << QString::fromLatin1(box) << QKeySequence(QString::fromLatin1(redo));
    }
  }
}

// Ctrl+Z takes back the typing in the box that has the focus and leaves the
// other alone; both redo keys bring it back.  The menu shows the keys.
void KeysTest::undoAndRedoTheBoxBeingEdited() {
  QFETCH(QString, box);
  QFETCH(QKeySequence, redo);
  form_ = startForm();
  QVERIFY(activate());
  // The menu must show Ctrl+Z for undo and both redo sequences; shortcuts() is compared as a whole
  // list, so their order matters too.
  QCOMPARE(form_->findChild<QAction*>(QStringLiteral("mnu_edit_undo"))->shortcut(),
           QKeySequence(QStringLiteral("Ctrl+Z")));
  QCOMPARE(form_->findChild<QAction*>(QStringLiteral("mnu_edit_redo"))->shortcuts(),
           (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));

  // The name box is a QLineEdit read by text(), the body box a QPlainTextEdit read by
  // toPlainText().
  auto text = [this](const QString& which) {
    return which == u"name" ? nameBox()->text() : bodyBox()->toPlainText();
  };
  // The other box is typed into first, so it has an undo history of its own that a wrong undo
  // could take back; its text is kept to check it never changes.
  QWidget* other = box == u"name" ? static_cast<QWidget*>(bodyBox()) : nameBox();
  other->setFocus();
  QTest::keyClicks(other, QStringLiteral("kept"));
  const QString otherName = box == u"name" ? QStringLiteral("body") : QStringLiteral("name");
  const QString otherText = text(otherName);

  QWidget* edited = box == u"name" ? static_cast<QWidget*>(nameBox()) : bodyBox();
  edited->setFocus();
  const QString before = text(box);
  // keyClicks sends five separate key presses, yet one Ctrl+Z below must restore before, so the
  // typing has to be undone as a single step.
  QTest::keyClicks(edited, QStringLiteral("typed"));
  QVERIFY(text(box) != before);
  QTest::keySequence(edited, QKeySequence(QStringLiteral("Ctrl+Z")));
  QCOMPARE(text(box), before);
  QCOMPARE(text(otherName), otherText);
  QTest::keySequence(edited, redo);
  QCOMPARE(text(box), before + QStringLiteral("typed"));
  QCOMPARE(text(otherName), otherText);
}

// Alt and the menu's letter open the menu, and the item's letter runs the
// item: each item of each menu, so no two share a letter and none is
// without one.
void KeysTest::everyMenuItemRunsByItsAccessKeys() {
  form_ = startForm();
  QVERIFY(activate());
  CommandTable& commands = form_->commands();
  QStringList ran;
  for (Command& command : commands) {
    const QString name = QLatin1String(command.menuItem);
    command.handler = [&ran, name](CommandContext&, CommandOrigin) { ran << name; };
  }
  // Gives the lowercased character after the first ampersand, or a null QChar when there is none,
  // e.g. "&File" gives 'f'.
  auto letterAfterAmpersand = [](const QString& caption) {
    const qsizetype at = caption.indexOf(u'&');
    return at < 0 ? QChar() : caption.at(at + 1).toLower();
  };
  // Every non-separator action of every menu listed in kMenus is checked, so an item without a
  // letter fails.
  for (const MenuLayout& layout : kMenus) {
    auto* menu = form_->findChild<QMenu*>(QLatin1String(layout.name));
    QVERIFY(menu);
    for (QAction* item : menu->actions()) {
      if (item->isSeparator()) continue;
      const QChar menuKey = letterAfterAmpersand(menu->title());
      const QChar itemKey = letterAfterAmpersand(item->text());
      // Fails with the item's caption when either the menu or the item has no access letter.
      QVERIFY2(!menuKey.isNull() && !itemKey.isNull(), qPrintable(item->text()));
      ran.clear();
      // Focus goes back to the name box before each pair of keys, so every item is reached from
      // the same state.
      nameBox()->setFocus();
      QTest::keyClick(form_.get(), menuKey.toLatin1(), Qt::AltModifier);
      // QTRY_ macros poll while the event loop runs, because the menu opens only after its events
      // are processed.
      QTRY_VERIFY2(menu->isVisible(), qPrintable(menu->title()));
      QTest::keyClick(menu, itemKey.toLatin1());
      // An item with a submenu opens that submenu on its letter instead of running a command; two
      // Escapes close the submenu and then the menu, and no handler may have run.
      if (QMenu* submenu = item->menu()) {
        // A submenu (View > Language) opens on its key.
        QTRY_VERIFY2(submenu->isVisible(), qPrintable(item->text()));
        QTest::keyClick(submenu, Qt::Key_Escape);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(ran.isEmpty());
        continue;
      }
      // The command is matched by the action's object name, which must equal the command's
      // menuItem, and must run exactly once before the menu closes.
      QTRY_COMPARE(ran, QStringList{item->objectName()});
      QTRY_VERIFY(!menu->isVisible());
    }
  }
}

// QTEST_MAIN creates the QApplication and runs every slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(KeysTest)
#include "keys_test.moc"
