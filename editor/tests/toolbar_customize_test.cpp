// Customizing the toolbar on the offscreen platform: the permission, the
// customize dialog's operations as they show on the toolbar, and the
// arrangement across two lifetimes of the window.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolBar>

#include "app/app_identity.h"
#include "commands/command_context.h"
#include "editor_fixture.h"
#include "toolbar/customize_toolbar_dialog.h"
#include "toolbar/toolbar_arrangement.h"
#include "toolbar/toolbar_customization.h"
#include "toolbar/toolbar_layout.h"

using namespace clipcase;

namespace {

// Arrangements are written as keys and "|" separated by blanks.
QStringList keys(const QString& spaced) {
  // SkipEmptyParts drops the empty pieces that repeated or trailing blanks would give, so "| new
  // save " yields the three keys "|", "new" and "save".
  return spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The toolbar's arrangement before any customization: 23 entries, numbered 0 to 22 in the scripts
// below, with "new" at 1, "copyall" at 9, "help" at 20 and "exit" at 22.
const QString kBuiltIn = QStringLiteral(
    "| new save print | cut copy paste | copyall | first previous next last | find findnext "
    "findprevious | help | exit");

QListWidget* list(QDialog& dialog, const char* name) {
  return dialog.findChild<QListWidget*>(QLatin1String(name));
}

// Matches the key stored under Qt::UserRole, not the shown text, and returns -1 when no row has
// it; setCurrentRow(-1) then leaves the list with no current row.
int rowOfKey(QListWidget* list, const QString& key) {
  for (int row = 0; row < list->count(); ++row) {
    if (list->item(row)->data(Qt::UserRole).toString() == key) return row;
  }
  return -1;
}

// Runs one step of a dialog script:
//   current N / available KEY   select an entry
//   add remove up down reset    press that button
//   activate-current N / activate-available KEY   double-click or Enter
//   enter-current N / enter-available KEY         Enter on a selected entry
//   drop-available KEY N / drop-current N available / drop-current N M
void runStep(CustomizeToolbarDialog& dialog, const QStringList& step) {
  QListWidget* available = list(dialog, "availableList");
  QListWidget* current = list(dialog, "currentList");
  // Each step comes from splitting on blanks, so step[0] is the verb and any further words are its
  // arguments, read without a range check.
  const QString& verb = step[0];
  auto press = [&dialog](const char* name) {
    dialog.findChild<QPushButton*>(QLatin1String(name))->click();
  };
  if (verb == "current") {
    current->setCurrentRow(step[1].toInt());
  } else if (verb == "available") {
    available->setCurrentRow(rowOfKey(available, step[1]));
  } else if (verb == "add") {
    press("addButton");
  } else if (verb == "remove") {
    press("removeButton");
  } else if (verb == "up") {
    press("moveUpButton");
  } else if (verb == "down") {
    press("moveDownButton");
  } else if (verb == "reset") {
    press("resetButton");
  } else if (verb == "activate-available" || verb == "activate-current") {
    // Double-clicks the centre of the row's rectangle on the viewport, because the viewport, not
    // the list widget, receives the list's mouse events.
    QListWidget* l = verb.endsWith("available") ? available : current;
    const int row = verb.endsWith("available") ? rowOfKey(l, step[1]) : step[1].toInt();
    const QRect r = l->visualItemRect(l->item(row));
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, r.center());
  } else if (verb == "enter-available" || verb == "enter-current") {
    QListWidget* l = verb.endsWith("available") ? available : current;
    l->setCurrentRow(verb.endsWith("available") ? rowOfKey(l, step[1]) : step[1].toInt());
    // The key goes to the list itself, so it needs focus and a current row before Return is sent.
    l->setFocus();
    QTest::keyClick(l, Qt::Key_Return);
  } else if (verb == "drop-available") {
    // Calls the dialog's drop handler directly rather than simulating a drag, giving the source
    // row and the target row in the current list.
    dialog.dropEntry(available, rowOfKey(available, step[1]), current, step[2].toInt());
  } else if (verb == "drop-current") {
    // For "drop-current N available", step[2].toInt() fails and yields 0, so the entry lands at
    // the top of the available list.
    QListWidget* target = step[2] == "available" ? available : current;
    dialog.dropEntry(current, step[1].toInt(), target, step[2].toInt());
  } else {
    // QFAIL returns from runStep, so a misspelt verb ends the test instead of skipping the step.
    QFAIL(qPrintable("unknown step " + verb));
  }
}

// Where a list row's text starts, as the list's delegate draws it.
class RowOption : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::initStyleOption;
};

// Builds the style option the list's delegate would use for this row and asks the style where the
// text rectangle starts. RowOption exists only to make the protected initStyleOption callable.
// Without an icon size the 16x16 fallback stands in as the decoration size.
int textLeft(QListWidget* list, int row) {
  QStyleOptionViewItem option;
  option.initFrom(list);
  option.decorationSize = list->iconSize().isValid() ? list->iconSize() : QSize(16, 16);
  option.rect = list->visualItemRect(list->item(row));
  RowOption().initStyleOption(&option, list->model()->index(row, 0));
  return list->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, list).left();
}

}  // namespace

class ToolbarCustomizeTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void init() { initFixture(); }
  void cleanup() { cleanupFixture(); }

  void permissionComesFromTheMenuItemOrADoubleClick();
  void dialogOperations_data();
  void dialogOperations();
  void dialogListsShowIconsAndTooltips();
  void dialogAccessKeysAreDistinct();
  void arrangementOutlivesTheWindow();
  void anEmptyToolbarOutlivesTheWindow();
  void unsoundSavedArrangementLeavesTheBuiltInOne_data();
  void unsoundSavedArrangementLeavesTheBuiltInOne();

 private:
  // The toolbar is looked up by object name on each call, because form_ is replaced whenever a
  // test restarts the form.
  QToolBar* toolbar() const { return form_->findChild<QToolBar*>(QStringLiteral("Toolbar1")); }
  QStringList shown() const { return ToolbarArrangement::current(*toolbar()); }
  // Opens the dialog from the menu and runs `answer` on it before Close.
  void customize(const std::function<void(CustomizeToolbarDialog&)>& answer);
};

void ToolbarCustomizeTest::customize(const std::function<void(CustomizeToolbarDialog&)>& answer) {
  // The handler is queued before the menu item is triggered, so it runs on the dialog the trigger
  // opens. A failed QVERIFY returns only from this lambda, and Close is then never pressed.
  dialogs_->answerNext([answer](QDialog& dialog) {
    auto* customize = qobject_cast<CustomizeToolbarDialog*>(&dialog);
    QVERIFY(customize);
    answer(*customize);
    customize->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
  });
  trigger("mnu_launch_assist");
}

void ToolbarCustomizeTest::permissionComesFromTheMenuItemOrADoubleClick() {
  form_ = startForm();
  ToolbarCustomization& customization = form_->toolbarCustomization();
  QVERIFY(!customization.allowed());
  // The first double-click only turns the permission on ...
  QTest::mouseDClick(toolbar(), Qt::LeftButton, {}, QPoint(toolbar()->width() - 2, 2));
  QVERIFY(customization.allowed());
  QVERIFY(dialogs_->shownTitles().isEmpty());
  // ... the next one opens the dialog.
  dialogs_->answerNext([](QDialog& dialog) { dialog.accept(); });
  QTest::mouseDClick(toolbar(), Qt::LeftButton, {}, QPoint(toolbar()->width() - 2, 2));
  QCOMPARE(dialogs_->shownTitles(), QList<QString>{QStringLiteral("Customize Toolbar")});

  // A fresh form starts without the permission, and opening the dialog from the menu grants it
  // while leaving the built-in arrangement as it was.
  form_ = startForm();
  QVERIFY(!form_->toolbarCustomization().allowed());
  customize([](CustomizeToolbarDialog&) {});
  QVERIFY(form_->toolbarCustomization().allowed());
  QCOMPARE(shown(), keys(kBuiltIn));
}

void ToolbarCustomizeTest::dialogOperations_data() {
  QTest::addColumn<QStringList>("script");  // steps, separated by ";"
  QTest::addColumn<QString>("expected");
  // builtInText keeps the bytes alive until the loop below has copied them into QStrings.
  const QByteArray builtInText = kBuiltIn.toLatin1();
  const char* builtIn = builtInText.constData();
  const struct {
    const char* name;
    const char* script;
    const char* expected;
  } cases[] = {
      {"remove a button", "current 1; remove",
       "| save print | cut copy paste | copyall | first previous next last | find findnext "
       "findprevious | help | exit"},
      {"remove a separator", "current 0; remove",
       "new save print | cut copy paste | copyall | first previous next last | find findnext "
       "findprevious | help | exit"},
      {"add before the selected entry", "current 20; remove; available help; current 0; add",
       "help | new save print | cut copy paste | copyall | first previous next last | find "
       "findnext findprevious | | exit"},
      {"add a separator", "available |; current 2; add",
       "| new | save print | cut copy paste | copyall | first previous next last | find findnext "
       "findprevious | help | exit"},
      {"move up", "current 2; up",
       "| save new print | cut copy paste | copyall | first previous next last | find findnext "
       "findprevious | help | exit"},
      {"move up at the top stays", "current 0; up", builtIn},
      {"move down", "current 1; down",
       "| save new print | cut copy paste | copyall | first previous next last | find findnext "
       "findprevious | help | exit"},
      {"move down at the bottom stays", "current 22; down", builtIn},
      {"reset", "current 1; remove; current 0; remove; available |; add; reset", builtIn},
      {"double-click removes and adds", "activate-current 22; activate-available exit",
       "| new save print | cut copy paste | copyall | first previous next last | find findnext "
       "findprevious | help | exit"},
      {"Enter removes and adds", "enter-current 20; current 0; enter-available help",
       "help | new save print | cut copy paste | copyall | first previous next last | find "
       "findnext findprevious | | exit"},
      {"drag to the current list", "current 22; remove; drop-available exit 0",
       "exit | new save print | cut copy paste | copyall | first previous next last | find "
       "findnext findprevious | help |"},
      {"drag to the available list", "drop-current 1 available",
       "| save print | cut copy paste | copyall | first previous next last | find findnext "
       "findprevious | help | exit"},
      {"drag within the current list", "drop-current 1 4",
       "| save print new | cut copy paste | copyall | first previous next last | find findnext "
       "findprevious | help | exit"},
  };
  // Splitting on ";" leaves a leading blank on each step after the first; runStep's split on
  // blanks discards it. In "add before the selected entry", removing row 20 moves "help" to the
  // available list, and adding it with row 0 selected puts it first, leaving "| | exit" where it
  // was.
  for (const auto& c : cases) {
    QTest::newRow(c.name) << QString::fromLatin1(c.script).split(QLatin1Char(';'))
                          << QString::fromLatin1(c.expected);
  }
}

void ToolbarCustomizeTest::dialogOperations() {
  QFETCH(QStringList, script);
  QFETCH(QString, expected);
  form_ = startForm();
  customize([&](CustomizeToolbarDialog& dialog) {
    for (const QString& step : script) {
      // Comparing after every step, not only at the end, catches a change that reaches the
      // dialog's arrangement but is not applied to the toolbar.
      runStep(dialog, step.split(QLatin1Char(' '), Qt::SkipEmptyParts));
      // Every change shows on the toolbar at once.
      QCOMPARE(shown(), dialog.arrangement());
    }
  });
  QCOMPARE(shown(), keys(expected));
}

void ToolbarCustomizeTest::dialogListsShowIconsAndTooltips() {
  form_ = startForm();
  customize([](CustomizeToolbarDialog& dialog) {
    // After copyall is removed the available list holds exactly two rows, the Separator and that
    // command, and the current list drops from 23 rows to 22.
    runStep(dialog, {"current", "9"});  // copyall
    runStep(dialog, {"remove"});
    QListWidget* available = list(dialog, "availableList");
    QListWidget* current = list(dialog, "currentList");
    QCOMPARE(available->count(), 2);
    QCOMPARE(available->item(0)->text(), QStringLiteral("Separator"));
    QCOMPARE(available->item(1)->text(), QStringLiteral("Paste into VB code window"));
    QVERIFY(!available->item(1)->icon().isNull());
    QCOMPARE(current->count(), 22);
    QCOMPARE(current->item(0)->text(), QStringLiteral("Separator"));
    QCOMPARE(current->item(1)->text(), QStringLiteral("New record"));
    QVERIFY(!current->item(1)->icon().isNull());
    // Every row's text starts at the same place, with or without an icon.
    for (QListWidget* l : {available, current}) {
      // Row 0 of each list is the Separator and row 1 a command with a non-null icon, so equal
      // text positions mean rows without an icon are indented like rows with one.
      QCOMPARE(textLeft(l, 0), textLeft(l, 1));
    }
  });
}

void ToolbarCustomizeTest::anEmptyToolbarOutlivesTheWindow() {
  form_ = startForm();
  customize([](CustomizeToolbarDialog& dialog) {
    // Always removes row 0 until nothing is left, so the loop ends after 23 removals of the
    // built-in arrangement.
    while (!dialog.arrangement().isEmpty()) {
      runStep(dialog, {"current", "0"});
      runStep(dialog, {"remove"});
    }
  });
  QVERIFY(shown().isEmpty());
  // Closing and starting a new form checks that an empty arrangement is restored as empty rather
  // than replaced by the built-in one.
  form_->close();
  form_ = startForm();
  QVERIFY(shown().isEmpty());
}

void ToolbarCustomizeTest::dialogAccessKeysAreDistinct() {
  form_ = startForm();
  customize([](CustomizeToolbarDialog& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) texts << button->text();
    QSet<QChar> keys;
    for (const QString& text : texts) {
      // Only the first "&" in each text is taken, and every label and button must have one. The
      // lowercased character after it is the access key.
      const qsizetype amp = text.indexOf(QLatin1Char('&'));
      QVERIFY2(amp >= 0, qPrintable(text));
      const QChar key = text.at(amp + 1).toLower();
      QVERIFY2(!keys.contains(key), qPrintable(text));  // a shared key would press neither
      keys.insert(key);
    }
    // Exactly eight distinct keys must be found across the labels and buttons together.
    QCOMPARE(keys.size(), 8);
  });
}

void ToolbarCustomizeTest::arrangementOutlivesTheWindow() {
  form_ = startForm();
  customize([](CustomizeToolbarDialog& dialog) {
    runStep(dialog, {"current", "20"});  // help
    runStep(dialog, {"remove"});
  });
  form_->close();
  form_ = startForm();
  QVERIFY(!shown().contains(QStringLiteral("help")));
  // 22 is the 23 built-in entries less the removed "help".
  QCOMPARE(shown().size(), 22);
  // The removed button's command still runs from its menu item.
  bool ran = false;
  // Replaces the handler of the command bound to "mnu_help_contents" with one that only records
  // the call, so triggering the menu item shows that removing the button left the command
  // reachable.
  for (Command& command : form_->commands()) {
    if (qstrcmp(command.menuItem, "mnu_help_contents") == 0) {
      command.handler = [&ran](CommandContext&, CommandOrigin) { ran = true; };
    }
  }
  trigger("mnu_help_contents");
  QVERIFY(ran);
}

void ToolbarCustomizeTest::unsoundSavedArrangementLeavesTheBuiltInOne_data() {
  QTest::addColumn<QVariant>("saved");
  // Each row stores a value that must not be accepted: a key the toolbar does not know, a button
  // listed twice, and values that are not a list of keys.
  QTest::newRow("unknown key") << QVariant(QStringList{"new", "bogus"});
  QTest::newRow("a button twice") << QVariant(QStringList{"new", "|", "new"});
  QTest::newRow("a number") << QVariant(42);
  QTest::newRow("garbage text") << QVariant(QStringLiteral("\x01garbage"));
}

void ToolbarCustomizeTest::unsoundSavedArrangementLeavesTheBuiltInOne() {
  QFETCH(QVariant, saved);
  {
    QSettings settings(kSettingsOrganization, QStringLiteral("Toolbar Test"));
    settings.setValue(QStringLiteral("1/True"), saved);
  }
  form_ = startForm();
  QCOMPARE(shown(), keys(kBuiltIn));
}

// QTEST_MAIN supplies main(), which runs every private slot in declaration order, calling init
// before each test and cleanup after it.
QTEST_MAIN(ToolbarCustomizeTest)
#include "toolbar_customize_test.moc"
