// The command table against the menus and the toolbar: the built-in three
// agree, each kind of broken layout is named, and the window still opens,
// without the item, when a menu entry has no row.
#include "window/command_layout_check.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTest>

#include "highlight/language_catalogue.h"
#include "highlight/language_menu.h"
#include "window/form1_ui.h"

using namespace clipcase;

namespace {

// A small set of the three tables, for one case.
struct Layouts {
  // The rows checked against the menus and buttons below: each row's menu item must be an entry in
  // some menu, and a row's toolbar key, when it is not null, must be some button's key.
  CommandTable commands;
  std::vector<MenuLayout> menus;
  std::vector<ToolbarButton> buttons;
};

// Builds a row from just the two names the check compares; the caption, shortcut and last field
// are fixed. A null toolbar key means the command has no button.
Command row(const char* menuItem, const char* toolbarKey) {
  return {menuItem, "caption", QKeySequence(), toolbarKey, nullptr};
}

// Two commands, one with a button, in one menu with a separator line.
Layouts agreeing() {
  // mnu_a's key "a" matches the one button, mnu_b has no key, and mnu_line is marked
  // kSeparatorLine, so this set gives no mismatches and each row below changes one thing.
  return {{row("mnu_a", "a"), row("mnu_b", nullptr)},
          {{"mnu_x", "&X", {{"mnu_a"}, {"mnu_line", kSeparatorLine}, {"mnu_b"}}}},
          {{"a", "A", 1}}};
}

}  // namespace

// Lets QTest::addColumn and QFETCH carry a whole Layouts as one column value.
Q_DECLARE_METATYPE(Layouts)

class CommandLayoutCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void builtInLayoutsAgree();
  void namesEachMismatch_data();
  void namesEachMismatch();
  void windowLeavesOutAnItemWithoutRow();
  void builtInAccessKeysAreOnePerCaptionAndUnique();
  void namesEachAccessKeyProblem_data();
  void namesEachAccessKeyProblem();
  void aSubmenuCaptionTakesAnAccessKey();
  void everyLanguageItemHasItsOwnAccessKey();
};

void CommandLayoutCheckTest::builtInLayoutsAgree() {
  // The built-in command table, menus and toolbar must give an empty list.
  QCOMPARE(commandLayoutMismatches(builtInCommands(), kMenus, kToolbarButtons), QStringList());
}

void CommandLayoutCheckTest::namesEachMismatch_data() {
  QTest::addColumn<Layouts>("layouts");
  QTest::addColumn<QStringList>("expected");

  QTest::newRow("agreeing") << agreeing() << QStringList();

  Layouts menuEntryWithoutRow = agreeing();
  menuEntryWithoutRow.menus[0].entries.push_back({"mnu_c"});
  QTest::newRow("menu entry without a row")
      << menuEntryWithoutRow << QStringList{"menu item mnu_c names no command"};

  Layouts misspeltEntry = agreeing();
  // Entry 2 is mnu_b, the third after mnu_a and the separator. Names compare with letter case, so
  // one wrong letter gives two lines: the entry names no command, and mnu_b is left in no menu.
  misspeltEntry.menus[0].entries[2] = {"mnu_B"};
  QTest::newRow("menu entry in another letter case")
      << misspeltEntry
      << QStringList{"menu item mnu_B names no command", "command mnu_b is in no menu"};

  Layouts rowWithoutEntry = agreeing();
  rowWithoutEntry.commands.push_back(row("mnu_c", nullptr));
  QTest::newRow("row without a menu entry")
      << rowWithoutEntry << QStringList{"command mnu_c is in no menu"};

  Layouts rowOnlyNamedBySeparator = agreeing();
  // A row named like the separator is still reported, because a separator entry never places a
  // command in a menu.
  rowOnlyNamedBySeparator.commands.push_back(row("mnu_line", nullptr));
  QTest::newRow("a separator line is no menu item")
      << rowOnlyNamedBySeparator << QStringList{"command mnu_line is in no menu"};

  Layouts buttonWithoutRow = agreeing();
  // This set is filled here but added as a row only after the two submenu rows below.
  buttonWithoutRow.buttons.push_back({"gone", "Gone", 2});
  Layouts withSubmenu = agreeing();
  // The entry carries a caption of its own and is treated as a submenu. It needs no row and is not
  // reported.
  withSubmenu.menus[0].entries.push_back({"mnu_sub", false, "&Sub"});
  QTest::newRow("a submenu is no item") << withSubmenu << QStringList();

  Layouts submenuNamedByRow = agreeing();
  submenuNamedByRow.commands.push_back(row("mnu_sub", nullptr));
  // A row whose name is only a submenu's name is still in no menu.
  submenuNamedByRow.menus[0].entries.push_back({"mnu_sub", false, "&Sub"});
  QTest::newRow("a row for a submenu's name")
      << submenuNamedByRow << QStringList{"command mnu_sub is in no menu"};

  QTest::newRow("button without a row")
      << buttonWithoutRow << QStringList{"toolbar button gone names no command"};

  Layouts keyWithoutButton = agreeing();
  // commands[1] is mnu_b, which has no button, so its new key b matches nothing.
  keyWithoutButton.commands[1].toolbarKey = "b";
  QTest::newRow("toolbar key without a button")
      << keyWithoutButton << QStringList{"command mnu_b has toolbar key b, which no button has"};

  Layouts keyInOtherCase = agreeing();
  keyInOtherCase.buttons[0].key = "A";
  QTest::newRow("toolbar key in another letter case")
      << keyInOtherCase
      << QStringList{"command mnu_a has toolbar key a, which no button has",
                     "toolbar button A names no command"};

  // With no menus and no buttons, mnu_a's two lines come out in order: first its menu, then its
  // key.
  QTest::newRow("everything missing")
      << Layouts{{row("mnu_a", "a")}, {}, {}}
      << QStringList{"command mnu_a is in no menu",
                     "command mnu_a has toolbar key a, which no button has"};

  // With no rows, each menu item is reported, then each button, so menu lines come before toolbar
  // lines.
  QTest::newRow("no rows") << Layouts{{}, agreeing().menus, agreeing().buttons}
                           << QStringList{"menu item mnu_a names no command",
                                          "menu item mnu_b names no command",
                                          "toolbar button a names no command"};
}

void CommandLayoutCheckTest::namesEachMismatch() {
  QFETCH(Layouts, layouts);
  QFETCH(QStringList, expected);
  // QStringList comparison counts order, so the check must report mismatches in the order listed
  // above.
  QCOMPARE(commandLayoutMismatches(layouts.commands, layouts.menus, layouts.buttons), expected);
}

// The built-in menus with a command table that lacks the Save row: the
// window is built all the same, without File > Save and with the rest.
void CommandLayoutCheckTest::windowLeavesOutAnItemWithoutRow() {
  CommandTable commands = builtInCommands();
  // menuItem is a plain C string, so the row is found by its contents with qstrcmp and not by
  // pointer.
  std::erase_if(commands, [](const Command& command) {
    return qstrcmp(command.menuItem, "mnu_file_save") == 0;
  });
  // The Save row was the one with toolbar key "save", so taking it out leaves both its menu entry
  // and its button without a row.
  QCOMPARE(commandLayoutMismatches(commands, kMenus, kToolbarButtons),
           (QStringList{"menu item mnu_file_save names no command",
                        "toolbar button save names no command"}));

  QMainWindow window;
  Form1Ui ui;
  ui.setupUi(&window, commands);
  QVERIFY(!ui.menuItems.contains(QStringLiteral("mnu_file_save")));
  QCOMPARE(window.findChild<QAction*>(QStringLiteral("mnu_file_save")), nullptr);
  auto* file = window.findChild<QMenu*>(QStringLiteral("mnu_file"));
  QVERIFY(file != nullptr);
  QStringList items;
  // Separators are actions too, so their object names (mnu_line, mnu_line_transfer, mnu_line1)
  // appear in the expected order.
  for (QAction* action : file->actions()) items << action->objectName();
  QCOMPARE(items,
           (QStringList{"mnu_file_new", "mnu_launch_assist", "mnu_line", "mnu_file_print_setup",
                        "mnu_file_print", "mnu_line_transfer", "mnu_file_import", "mnu_file_export",
                        "mnu_line1", "mnu_file_exit"}));
}

void CommandLayoutCheckTest::builtInAccessKeysAreOnePerCaptionAndUnique() {
  QCOMPARE(accessKeyClashes(builtInCommands(), kMenus), QStringList());
}

void CommandLayoutCheckTest::namesEachAccessKeyProblem_data() {
  // The captions become the entries of menu "&X". secondMenu is the title of a second menu with no
  // entries, used only for clashes between menu titles.
  QTest::addColumn<QStringList>("captions");  // of menu "&X", beside menu "&Y"
  QTest::addColumn<QString>("secondMenu");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("one each") << QStringList{"&Copy", "Copy &all"} << "&Y" << QStringList();
  // "&Copy &all" has two keys and is reported for that. Its first key, C, still clashes with
  // "&Copy".
  QTest::newRow("the same letter")
      << QStringList{"&Copy", "&Copy &all"} << "&Y"
      << QStringList{"caption &Copy &all has more than one access key",
                     "menu &X: &Copy and &Copy &all share the access key C"};
  QTest::newRow("letters compare without case")
      << QStringList{"&Save", "Print &setup"} << "&Y"
      << QStringList{"menu &X: &Save and Print &setup share the access key S"};
  QTest::newRow("none") << QStringList{"Cut", "&Copy"} << "&Y"
                        << QStringList{"caption Cut has no access key"};
  // "&&" shows a literal ampersand, so C from "&Chips" is this caption's only key.
  QTest::newRow("a doubled ampersand is no access key")
      << QStringList{"Fish && &Chips", "&Copy"} << "&Y"
      << QStringList{"menu &X: Fish && &Chips and &Copy share the access key C"};
  QTest::newRow("only a doubled ampersand")
      << QStringList{"Fish && Chips"} << "&Y"
      << QStringList{"caption Fish && Chips has no access key"};
  QTest::newRow("menu titles clash")
      << QStringList{"&Copy"} << "&x" << QStringList{"menu bar: &X and &x share the access key X"};
}

void CommandLayoutCheckTest::namesEachAccessKeyProblem() {
  QFETCH(QStringList, captions);
  QFETCH(QString, secondMenu);
  QFETCH(QStringList, expected);
  // The tables hold plain C strings, as the built-in ones do.
  std::vector<QByteArray> texts;
  // The tables keep only constData() pointers. Every text is added before any pointer is taken,
  // and texts lives until the comparison ends.
  for (const QString& caption : captions) texts.push_back(caption.toUtf8());
  texts.push_back(secondMenu.toUtf8());
  // The data rows give at most two captions, which is within the three names.
  static const char* const kNames[] = {"mnu_0", "mnu_1", "mnu_2"};
  CommandTable commands;
  std::vector<MenuEntry> entries;
  for (size_t i = 0; i < captions.size(); ++i) {
    commands.push_back({kNames[i], texts[i].constData(), QKeySequence(), nullptr, nullptr});
    entries.push_back({kNames[i]});
  }
  const std::vector<MenuLayout> menus = {{"mnu_x", "&X", entries},
                                         {"mnu_y", texts.back().constData(), {}}};
  QCOMPARE(accessKeyClashes(commands, menus), expected);
}

void CommandLayoutCheckTest::aSubmenuCaptionTakesAnAccessKey() {
  const CommandTable commands = {{"mnu_a", "&Apple", QKeySequence(), nullptr, nullptr}};
  // "&All" is a submenu's caption. It competes with "&Apple" for A, as an item's caption would.
  const std::vector<MenuLayout> menus = {{"mnu_x", "&X", {{"mnu_a"}, {"mnu_sub", false, "&All"}}}};
  QCOMPARE(accessKeyClashes(commands, menus),
           QStringList{"menu &X: &Apple and &All share the access key A"});
}

// View > Language and its submenus, as built from the installed library's
// languages: each enabled item has one access key, none shared in its menu,
// and every language is there once.
void CommandLayoutCheckTest::everyLanguageItemHasItsOwnAccessKey() {
  QMenu menu(QStringLiteral("&Language"));
  // The LanguageMenu fills the menu from the installed catalogue. It is not kept in a variable;
  // only the menu's actions are read.
  new LanguageMenu(&menu, LanguageCatalogue::installed());
  int languageItems = 0;
  QStringList problems;
  QList<QMenu*> menus{&menu};
  // The loop walks the menu tree breadth first. Each submenu found is queued and checked as its
  // own menu.
  while (!menus.isEmpty()) {
    QMenu* current = menus.takeFirst();
    QStringList captions;
    for (QAction* action : current->actions()) {
      // Separators and disabled items take no part, so they are left out of both the clash check
      // and the count.
      if (action->isSeparator() || !action->isEnabled()) continue;
      captions << action->text();
      if (action->menu() != nullptr) menus << action->menu();
      // Only checkable items count as languages. Submenus that group languages are not counted.
      if (action->isCheckable()) ++languageItems;
    }
    problems << accessKeyClashesIn(current->title(), captions);
  }
  // On failure, every problem is shown, joined by semicolons.
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
  // Plain text, and each language.
  QCOMPARE(languageItems, static_cast<int>(LanguageCatalogue::installed().languages().size()) + 1);
}

// Q_OBJECT in a .cpp file needs its moc output included here.
QTEST_MAIN(CommandLayoutCheckTest)
#include "command_layout_check_test.moc"
