/*
 * Counts the windows whose titles the pattern matches and keeps the first match in the list's
 * order.
 */
#include "copyall/target_windows.h"

namespace clipcase {

TargetMatches matchTargets(const std::vector<DesktopWindow>& windows, const TitlePattern& pattern) {
  TargetMatches matches;
  for (const DesktopWindow& window : windows) {
    if (!pattern.matches(window.title)) continue;
    if (!matches.chosen) matches.chosen = window;
    ++matches.count;
  }
  return matches;
}

}  // namespace clipcase
