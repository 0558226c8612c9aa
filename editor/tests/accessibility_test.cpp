// What a screen reader finds in the editor's windows, read through Qt's
// accessibility interfaces, which the desktop's accessibility bus serves:
// every control has a name to speak (a label's caption, a toolbar button's
// caption), no access-key marks in names, labels linked to their boxes, and
// each toolbar button once, however the toolbar was arranged.
#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "app/app_identity.h"
#include "app/spoken_names.h"
#include "commands/command_table.h"
#include "editor_fixture.h"
#include "toolbar/toolbar_layout.h"
#include "window/menu_layout.h"

using namespace clipcase;

namespace {

// The roles of what a user works: what needs a name to be told apart.
bool isControl(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
      return true;
    default:
      return false;
  }
}

void walk(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit,
          int depth = 0) {
  if (node == nullptr || !node->isValid() || depth > 40) return;
  visit(node);
  for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), visit, depth + 1);
}

QAccessibleInterface* accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

QString describe(QAccessibleInterface* node) {
  const QObject* object = node->object();
  return QStringLiteral("%1 %2 '%3'")
      .arg(QString::number(node->role(), 16),
           object ? object->objectName() : QStringLiteral("(item)"), node->text(QAccessible::Name));
}

// The controls under `window` a screen reader could not tell apart: no
// name, or a name that still holds an access-key mark.  Menu items count
// while their menu is closed too: they are spoken as it opens.
QStringList unnamedControls(QWidget* window) {
  QStringList found;
  walk(accessible(window), [&found](QAccessibleInterface* node) {
    if (!isControl(node->role())) return;
    const bool hidden = node->state().invisible && node->role() != QAccessible::MenuItem;
    if (hidden) return;
    const QString name = node->text(QAccessible::Name);
    if (name.trimmed().isEmpty() || name.contains(QLatin1Char('&'))) found << describe(node);
  });
  return found;
}

// Every object under `root` whose name is `name`, hidden or not.
int countNamed(QWidget* root, const QString& name) {
  int count = 0;
  walk(accessible(root), [&](QAccessibleInterface* node) {
    if (node->text(QAccessible::Name) == name) ++count;
  });
  return count;
}

}  // namespace

class AccessibilityTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void init() { initFixture(); }
  void cleanup() { cleanupFixture(); }

  void spokenCaptions_data();
  void spokenCaptions();
  void everyControlHasAName_data();
  void everyControlHasAName();
  void controlsSpeakTheirLabels_data();
  void controlsSpeakTheirLabels();
  void toolbarButtonsAreSpokenOnce_data();
  void toolbarButtonsAreSpokenOnce();
  void everyToolbarCommandHasAMenuItem();

 private:
  // Runs `look` on the window (menu item empty) or on the dialog the menu
  // item opens, which is then closed.
  void lookAt(const QString& menuItem, const std::function<void(QWidget*)>& look);
  QToolBar* toolbar() const { return form_->findChild<QToolBar*>(QStringLiteral("Toolbar1")); }
};

void AccessibilityTest::lookAt(const QString& menuItem, const std::function<void(QWidget*)>& look) {
  if (menuItem.isEmpty() || menuItem == QLatin1String("mnu_move_library")) {
    if (!menuItem.isEmpty()) {
      trigger(qPrintable(menuItem));
      // Text in the filter shows its clear button.
      form_->findChild<QLineEdit*>(QStringLiteral("library_filter"))->setText(QStringLiteral("x"));
    }
    look(form_.get());
    return;
  }
  bool looked = false;
  dialogs_->answerNext([&](QDialog& dialog) {
    look(&dialog);
    looked = true;
    dialog.reject();
  });
  trigger(qPrintable(menuItem));
  QVERIFY2(looked, qPrintable(menuItem + QStringLiteral(" showed no dialog")));
}

void AccessibilityTest::spokenCaptions_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("spoken");
  QTest::newRow("access key") << "Copy &all"
                              << "Copy all";
  QTest::newRow("label's colon") << "Search Phrase:"
                                 << "Search Phrase";
  QTest::newRow("key and colon") << "A&vailable toolbar buttons:"
                                 << "Available toolbar buttons";
  QTest::newRow("a shown ampersand") << "Cut && paste"
                                     << "Cut & paste";
  QTest::newRow("ampersand at the end") << "Odd &"
                                        << "Odd";
  QTest::newRow("colon inside") << "Ratio 1:2"
                                << "Ratio 1:2";
  QTest::newRow("blanks") << "  Name:  "
                          << "Name";
  QTest::newRow("empty") << ""
                         << "";
}

void AccessibilityTest::spokenCaptions() {
  QFETCH(QString, caption);
  QFETCH(QString, spoken);
  QCOMPARE(spokenCaption(caption), spoken);
}

void AccessibilityTest::everyControlHasAName_data() {
  QTest::addColumn<QString>("menuItem");
  QTest::newRow("main window") << QString();
  QTest::newRow("main window with the Library panel filtering") << "mnu_move_library";
  QTest::newRow("search dialog") << "mnu_find_first";
  QTest::newRow("customize toolbar dialog") << "mnu_launch_assist";
  QTest::newRow("Copy all target dialog") << "mnu_edit_copy_all_target";
}

void AccessibilityTest::everyControlHasAName() {
  QFETCH(QString, menuItem);
  form_ = startForm();
  QVERIFY(form_);
  // A window too narrow for its toolbar shows the extension button.
  form_->resize(200, form_->height());
  QTest::qWait(0);
  lookAt(menuItem, [](QWidget* window) {
    const QStringList unnamed = unnamedControls(window);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
  });
}

void AccessibilityTest::controlsSpeakTheirLabels_data() {
  QTest::addColumn<QString>("menuItem");  // the dialog's, or none for the main window
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("label");  // the label linked to it, if any
  QTest::newRow("name box") << QString() << "Text2(0)"
                            << "Name"
                            << "Label1(11)";
  QTest::newRow("body box") << QString() << "Text2(1)"
                            << "Code Clipling"
                            << "Label1(10)";
  QTest::newRow("library filter") << "mnu_move_library"
                                  << "library_filter"
                                  << "Library filter" << QString();
  QTest::newRow("library list") << "mnu_move_library"
                                << "library_list"
                                << "Library records" << QString();
  QTest::newRow("search phrase") << "mnu_find_first"
                                 << "Text1"
                                 << "Search Phrase"
                                 << "Label1";
  QTest::newRow("available buttons") << "mnu_launch_assist"
                                     << "availableList"
                                     << "Available toolbar buttons" << QString();
  QTest::newRow("current buttons") << "mnu_launch_assist"
                                   << "currentList"
                                   << "Current toolbar buttons" << QString();
  QTest::newRow("Copy all's windows") << "mnu_edit_copy_all_target"
                                      << "windows"
                                      << "Windows open now" << QString();
  QTest::newRow("Copy all's pattern") << "mnu_edit_copy_all_target"
                                      << "pattern"
                                      << "Title pattern" << QString();
  QTest::newRow("Copy all menu item") << QString() << "mnu_edit_copy_all"
                                      << "Copy all" << QString();
}

void AccessibilityTest::controlsSpeakTheirLabels() {
  QFETCH(QString, menuItem);
  QFETCH(QString, control);
  QFETCH(QString, name);
  QFETCH(QString, label);
  form_ = startForm();
  QVERIFY(form_);
  lookAt(menuItem, [&](QWidget* window) {
    QObject* object = window->findChild<QObject*>(control);
    QVERIFY2(object, qPrintable(control));
    // A menu item is spoken as its menu shows it, not as the QAction.
    QAccessibleInterface* node = nullptr;
    walk(accessible(window), [&](QAccessibleInterface* n) {
      if (n->object() == object) node = n;
    });
    if (node == nullptr) node = accessible(object);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), name);
    if (label.isEmpty()) return;
    auto* labelWidget = window->findChild<QLabel*>(label);
    QVERIFY(labelWidget);
    QCOMPARE(labelWidget->buddy(), object);
    QStringList labelledBy;
    for (const auto& relation : node->relations(QAccessible::Label)) {
      labelledBy << relation.first->text(QAccessible::Name);
    }
    QCOMPARE(labelledBy, QStringList{labelWidget->text()});
  });
}

void AccessibilityTest::toolbarButtonsAreSpokenOnce_data() {
  QTest::addColumn<QVariant>("saved");  // the arrangement saved before the start
  QTest::addColumn<bool>("customize");  // Reset in the customize dialog after the start
  QTest::newRow("built in") << QVariant() << false;
  QTest::newRow("restored at start")
      << QVariant(QStringList{"|", "exit", "help", "|", "new", "save", "print", "cut", "copy",
                              "paste", "copyall", "first", "previous", "next", "last", "find",
                              "findnext", "findprevious"})
      << false;
  QTest::newRow("reset in the dialog") << QVariant() << true;
}

void AccessibilityTest::toolbarButtonsAreSpokenOnce() {
  QFETCH(QVariant, saved);
  QFETCH(bool, customize);
  if (saved.isValid()) {
    QSettings settings(kSettingsOrganization, QStringLiteral("Toolbar Test"));
    settings.setValue(QStringLiteral("1/True"), saved);
  }
  form_ = startForm();
  QVERIFY(form_);
  if (customize) {
    dialogs_->answerNext([](QDialog& dialog) {
      dialog.findChild<QPushButton*>(QStringLiteral("resetButton"))->click();
      dialog.accept();
    });
    trigger("mnu_launch_assist");
  }
  // No event runs here: a button the toolbar no longer shows must be gone
  // already, not left for the event loop to delete.
  for (const ToolbarButton& button : kToolbarButtons) {
    const QString caption = QLatin1String(button.tooltip);
    QCOMPARE(countNamed(toolbar(), caption), 1);
    QAction* action = form_->findChild<QAction*>(QLatin1String(button.key));
    QVERIFY(action);
    QCOMPARE(accessible(toolbar()->widgetForAction(action))->text(QAccessible::Name), caption);
  }
}

void AccessibilityTest::everyToolbarCommandHasAMenuItem() {
  // The toolbar takes no keyboard focus: its commands are reached through
  // the menus, which the menu bar's access keys open.
  QStringList inMenus;
  for (const MenuLayout& menu : kMenus) {
    for (const MenuEntry& entry : menu.entries) inMenus << QLatin1String(entry.name);
  }
  const CommandTable commands = builtInCommands();
  for (const ToolbarButton& button : kToolbarButtons) {
    const Command* command = commandForToolbarKey(commands, QLatin1String(button.key));
    QVERIFY2(command, button.key);
    QVERIFY2(command->menuItem && inMenus.contains(QLatin1String(command->menuItem)), button.key);
  }
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
