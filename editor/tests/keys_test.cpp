// The keys a coder expects of a snippet editor: the commands' shortcuts,
// Tab and Ctrl+Tab in the body box.  Keys reach shortcuts and focus only
// in the active window, so each test activates it first.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QTest>

#include "commands/command_context.h"
#include "editor_fixture.h"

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

class KeysTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void init() { initFixture(); }
  void cleanup() { cleanupFixture(); }

  void shortcutsRunTheirCommandFromEitherBox_data();
  void shortcutsRunTheirCommandFromEitherBox();
  void tabMovesOnAndCtrlTabTypesATab();
};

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
  for (Command& command : commands) {
    const QString name = QLatin1String(command.menuItem);
    command.handler = [&ran, name](CommandContext&, CommandOrigin) { ran << name; };
  }
  nameBox()->setText(QStringLiteral("name"));
  bodyBox()->setPlainText(QStringLiteral("line one\nline two"));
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
  for (int i = 0; i < standardKeys.keyCount(); ++i) {
    if (!isEditingKey(standardKeys.key(i))) continue;
    const auto standard = static_cast<QKeySequence::StandardKey>(standardKeys.value(i));
    QVERIFY2(!QKeySequence::keyBindings(standard).contains(keys), standardKeys.key(i));
  }
}

void KeysTest::tabMovesOnAndCtrlTabTypesATab() {
  form_ = startForm();
  QVERIFY(activate());
  nameBox()->setFocus();
  QTest::keyClick(nameBox(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), bodyBox());

  QTest::keyClicks(bodyBox(), QStringLiteral("if"));
  QTest::keyClick(bodyBox(), Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyClicks(bodyBox(), QStringLiteral("x"));
  QCOMPARE(bodyBox()->toPlainText(), QStringLiteral("if\tx"));
  QCOMPARE(QApplication::focusWidget(), bodyBox());

  QTest::keyClick(bodyBox(), Qt::Key_Tab);
  QVERIFY(QApplication::focusWidget() != bodyBox());
  QCOMPARE(bodyBox()->toPlainText(), QStringLiteral("if\tx"));
  trigger("mnu_file_save");
  QCOMPARE(readRecords()[0].body, std::string("if\tx"));
}

QTEST_MAIN(KeysTest)
#include "keys_test.moc"
