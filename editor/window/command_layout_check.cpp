#include "window/command_layout_check.h"

#include <algorithm>

namespace clipcase {

namespace {

bool same(const char* a, const char* b) {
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
      return !entry.separator && same(entry.name, name);
    });
  });
}

bool hasButton(std::span<const ToolbarButton> buttons, const char* key) {
  return std::any_of(buttons.begin(), buttons.end(),
                     [key](const ToolbarButton& button) { return same(button.key, key); });
}

}  // namespace

QStringList commandLayoutMismatches(const CommandTable& commands, std::span<const MenuLayout> menus,
                                    std::span<const ToolbarButton> buttons) {
  QStringList mismatches;
  for (const MenuLayout& menu : menus) {
    for (const MenuEntry& entry : menu.entries) {
      if (!entry.separator && !hasRowForMenuItem(commands, entry.name)) {
        mismatches
            << QStringLiteral("menu item %1 names no command").arg(QLatin1String(entry.name));
      }
    }
  }
  for (const Command& command : commands) {
    if (!inSomeMenu(menus, command.menuItem)) {
      mismatches << QStringLiteral("command %1 is in no menu").arg(QLatin1String(command.menuItem));
    }
    if (command.toolbarKey != nullptr && !hasButton(buttons, command.toolbarKey)) {
      mismatches << QStringLiteral("command %1 has toolbar key %2, which no button has")
                        .arg(QLatin1String(command.menuItem), QLatin1String(command.toolbarKey));
    }
  }
  for (const ToolbarButton& button : buttons) {
    if (!hasRowForToolbarKey(commands, button.key)) {
      mismatches
          << QStringLiteral("toolbar button %1 names no command").arg(QLatin1String(button.key));
    }
  }
  return mismatches;
}

}  // namespace clipcase
