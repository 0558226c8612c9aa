/*
 * Cross-checks the command table against the menu layouts and toolbar buttons, and checks the
 * access keys of captions. Small any_of helpers answer whether a name or key appears in one
 * collection. commandLayoutMismatches walks the menus, then the commands, then the buttons, and
 * appends one message per disagreement. For access keys, each caption's &-marked characters are
 * extracted, and within one group the first caption to use a key owns it. accessKeyClashes makes
 * one group from the menu-bar titles and one per menu from its entries' captions.
 */
#include "window/command_layout_check.h"

#include <QHash>
#include <algorithm>

namespace clipcase {

namespace {

bool same(const char* a, const char* b) {
  // A null on either side never matches, not even null against null, so a row without a toolbar
  // key pairs with no button.
  return a != nullptr && b != nullptr && qstrcmp(a, b) == 0;
}

bool hasRowForMenuItem(const CommandTable& commands, const char* name) {
  return std::any_of(commands.begin(), commands.end(),
                     [name](const Command& command) { return same(command.menuItem, name); });
}

bool hasRowForToolbarKey(const CommandTable& commands, const char* key) {
  return std::any_of(commands.begin(), commands.end(),
                     [key](const Command& command) { return same(command.toolbarKey, key); });
}

bool inSomeMenu(std::span<const MenuLayout> menus, const char* name) {
  return std::any_of(menus.begin(), menus.end(), [name](const MenuLayout& menu) {
    return std::any_of(menu.entries.begin(), menu.entries.end(), [name](const MenuEntry& entry) {
      // Only plain items count: separators and submenu entries are skipped even when their name
      // matches.
      return !entry.separator && entry.submenu == nullptr && same(entry.name, name);
    });
  });
}

bool hasButton(std::span<const ToolbarButton> buttons, const char* key) {
  return std::any_of(buttons.begin(), buttons.end(),
                     [key](const ToolbarButton& button) { return same(button.key, key); });
}

// The characters that follow a single "&", in order.
QList<QChar> accessKeys(const QString& caption) {
  QList<QChar> keys;
  // The bound skips a trailing lone "&". For "Save && &Exit", the "&&" at index 5 adds no key and
  // jumps i past index 6, then index 8 yields 'E'.
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    // Upper-casing makes "&s" and "&S" the same key.
    if (caption[i + 1] != u'&') keys.append(caption[i + 1].toUpper());
    ++i;  // past the marked character, or the second "&" of "&&"
  }
  return keys;
}

// One group of captions that share Alt+letter: the menu bar, or one menu.
void checkGroup(const QString& group, const QStringList& captions, QStringList& problems) {
  QHash<QChar, QString> owners;
  for (const QString& caption : captions) {
    const QList<QChar> keys = accessKeys(caption);
    if (keys.isEmpty()) {
      problems << QStringLiteral("caption %1 has no access key").arg(caption);
      continue;
    }
    if (keys.size() > 1) {
      problems << QStringLiteral("caption %1 has more than one access key").arg(caption);
    }
    // Only the first key takes part in the clash check, even when more were reported above.
    const QChar key = keys.first();
    // The earlier caption keeps the key, and each later one gets its own message: "&Open",
    // "&Options" and "&Other" give two messages, both naming Open.
    if (owners.contains(key)) {
      problems << QStringLiteral("%1: %2 and %3 share the access key %4")
                      .arg(group, owners.value(key), caption, QString(key));
    } else {
      owners.insert(key, caption);
    }
  }
}

}  // namespace

QStringList accessKeyClashesIn(const QString& group, const QStringList& captions) {
  QStringList problems;
  checkGroup(group, captions, problems);
  return problems;
}

QStringList accessKeyClashes(const CommandTable& commands, std::span<const MenuLayout> menus) {
  QStringList problems;
  QStringList titles;
  for (const MenuLayout& menu : menus) titles << QLatin1String(menu.caption);
  checkGroup(QStringLiteral("menu bar"), titles, problems);
  for (const MenuLayout& menu : menus) {
    QStringList captions;
    for (const MenuEntry& entry : menu.entries) {
      if (entry.separator) continue;
      // Only the submenu's caption is checked here, within its parent menu's group.
      if (entry.submenu != nullptr) {
        captions << QLatin1String(entry.submenu);
        continue;
      }
      const auto row = std::find_if(commands.begin(), commands.end(), [&](const Command& command) {
        return same(command.menuItem, entry.name);
      });
      // An entry with no command row adds no caption here; commandLayoutMismatches reports it
      // instead.
      if (row != commands.end()) captions << QLatin1String(row->caption);
    }
    checkGroup(QStringLiteral("menu %1").arg(QLatin1String(menu.caption)), captions, problems);
  }
  return problems;
}

QStringList commandLayoutMismatches(const CommandTable& commands, std::span<const MenuLayout> menus,
                                    std::span<const ToolbarButton> buttons) {
  QStringList mismatches;
  for (const MenuLayout& menu : menus) {
    for (const MenuEntry& entry : menu.entries) {
      if (!entry.separator && entry.submenu == nullptr &&
          !hasRowForMenuItem(commands, entry.name)) {
        mismatches
            << QStringLiteral("menu item %1 names no command").arg(QLatin1String(entry.name));
      }
    }
  }
  for (const Command& command : commands) {
    // Each row is checked on its own, so a command found in two menus passes, and one found in
    // none gives exactly one message.
    if (!inSomeMenu(menus, command.menuItem)) {
      mismatches << QStringLiteral("command %1 is in no menu").arg(QLatin1String(command.menuItem));
    }
    // A null toolbar key means the command has no button and is not checked.
    if (command.toolbarKey != nullptr && !hasButton(buttons, command.toolbarKey)) {
      mismatches << QStringLiteral("command %1 has toolbar key %2, which no button has")
                        .arg(QLatin1String(command.menuItem), QLatin1String(command.toolbarKey));
    }
  }
  for (const ToolbarButton& button : buttons) {
    // A button is matched by key alone, so a key that two rows share still passes.
    if (!hasRowForToolbarKey(commands, button.key)) {
      mismatches
          << QStringLiteral("toolbar button %1 names no command").arg(QLatin1String(button.key));
    }
  }
  return mismatches;
}

}  // namespace clipcase
