// The menu bar: the menus in order and the items of each, by their names.
// Captions and shortcuts of the items are the command table's; a submenu
// has its caption here, and the window fills it (View > Language lists the
// languages the library has).
#pragma once

#include <array>
#include <vector>

namespace clipcase {

struct MenuEntry {
  const char* name;  // a command's menu item, a separator line's or a submenu's name
  bool separator = false;
  const char* submenu = nullptr;  // a submenu's caption, "&" marking the access key
};

struct MenuLayout {
  const char* name;
  const char* caption;
  std::vector<MenuEntry> entries;
};

inline constexpr bool kSeparatorLine = true;

inline const std::array<MenuLayout, 6> kMenus = {{
    {"mnu_file",
     "&File",
     {{"mnu_file_new"},
      {"mnu_launch_assist"},
      {"mnu_line", kSeparatorLine},
      {"mnu_file_save"},
      {"mnu_file_print_setup"},
      {"mnu_file_print"},
      {"mnu_line_transfer", kSeparatorLine},
      {"mnu_file_import"},
      {"mnu_file_export"},
      {"mnu_line1", kSeparatorLine},
      {"mnu_file_exit"}}},
    {"mnu_edit",
     "&Edit",
     {{"mnu_edit_undo"},
      {"mnu_edit_redo"},
      {"mnu_line_undo", kSeparatorLine},
      {"mnu_edit_cut"},
      {"mnu_edit_copy"},
      {"mnu_edit_paste"},
      {"mnu_line2", kSeparatorLine},
      {"mnu_edit_copy_all_target"},
      {"mnu_edit_copy_all"}}},
    {"mnu_view", "&View", {{"mnu_view_language", false, "&Language"}}},
    {"mnu_move",
     "&Navigate",
     {{"mnu_move_next"},
      {"mnu_move_previous"},
      {"mnu_line3", kSeparatorLine},
      {"mnu_move_first"},
      {"mnu_move_last"},
      {"mnu_line5", kSeparatorLine},
      {"mnu_move_library"}}},
    {"mnu_find", "&Search", {{"mnu_find_first"}, {"mnu_find_next"}, {"mnu_find_previous"}}},
    {"mnu_help",
     "&Help",
     {{"mnu_help_contents"},
      {"mnu_help_search"},
      {"mnu_help_about"},
      {"mnu_line4", kSeparatorLine},
      {"mnu_help_tech"}}},
}};

}  // namespace clipcase
