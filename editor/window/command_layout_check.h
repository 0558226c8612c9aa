// The command table against the menus and the toolbar: they are joined only
// by names, so a misspelt or forgotten name is found here, by a test, and
// not by a user who misses a menu item or a button that does nothing.
#pragma once

#include <QStringList>
#include <span>

#include "commands/command_table.h"
#include "toolbar/toolbar_layout.h"
#include "window/menu_layout.h"

namespace clipcase {

// Every place where `commands`, `menus` and `buttons` disagree, one line
// each, empty when they agree:
//   "menu item NAME names no command"                  a menu entry with no row
//   "command NAME is in no menu"                       a row whose item no menu has
//   "toolbar button KEY names no command"              a button no row has the key of
//   "command NAME has toolbar key KEY, which no button has"
// Separator lines and submenus are no items.  Names and keys compare case-sensitively, as
// the window's wiring does.
QStringList commandLayoutMismatches(const CommandTable& commands, std::span<const MenuLayout> menus,
                                    std::span<const ToolbarButton> buttons);

// Every caption of the menu bar and of each menu against the access keys:
// each needs exactly one, and no two captions of the menu bar, or of one
// menu, share one (letters compare without case, as Alt+letter does).
//   "caption CAPTION has no access key"
//   "caption CAPTION has more than one access key"
//   "menu CAPTION: CAPTION and CAPTION share the access key K"   (the menu bar: "menu bar: ...")
// A doubled "&&" is a plain "&".  A submenu's caption counts among its menu's.
QStringList accessKeyClashes(const CommandTable& commands, std::span<const MenuLayout> menus);
// The same check on one group of captions (a menu the window fills itself),
// its problems named after `group`.
QStringList accessKeyClashesIn(const QString& group, const QStringList& captions);

}  // namespace clipcase
