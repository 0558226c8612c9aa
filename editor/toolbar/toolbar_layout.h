// The toolbar's built-in arrangement: 16 buttons in seven groups, a
// separator before each group.  Buttons are found by key, never by position.
#pragma once

#include <QStringList>
#include <array>

namespace clipcase {

struct ToolbarButton {
  const char* key;
  const char* tooltip;
  int group;
};

inline constexpr std::array<ToolbarButton, 16> kToolbarButtons = {{
    {"new", "New record", 1},
    {"save", "Save record", 1},
    {"print", "Print", 1},
    {"cut", "Cut", 2},
    {"copy", "copy", 2},
    {"paste", "Paste", 2},
    {"copyall", "Paste into VB code window", 3},
    {"first", "Move first", 4},
    {"previous", "Move previous", 4},
    {"next", "Move next", 4},
    {"last", "Move last", 4},
    {"find", "Find", 5},
    {"findnext", "Find next", 5},
    {"findprevious", "Find previous", 5},
    {"help", "Help", 6},
    {"exit", "Exit", 7},
}};

// The built-in arrangement as ToolbarArrangement keeps one: the keys in
// order, ToolbarArrangement::kSeparator before each group.
QStringList builtInToolbarArrangement();

}  // namespace clipcase
