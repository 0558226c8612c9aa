/*
 * Builds the built-in arrangement from the button table in one pass.
 */
#include "toolbar/toolbar_layout.h"

#include "toolbar/toolbar_arrangement.h"

namespace clipcase {

QStringList builtInToolbarArrangement() {
  QStringList keys;
  // Starting at 0, below every group, puts a separator before the first group too.
  int group = 0;
  for (const ToolbarButton& button : kToolbarButtons) {
    if (button.group != group) {
      keys << ToolbarArrangement::kSeparator;
      group = button.group;
    }
    keys << QLatin1String(button.key);
  }
  return keys;
}

}  // namespace clipcase
