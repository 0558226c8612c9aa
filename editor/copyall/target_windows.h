// The open windows a title pattern names, and the one Copy all uses among
// them: the most recently active, which the desktop lists first.
#pragma once

#include <optional>
#include <vector>

#include "copyall/title_pattern.h"
#include "platform/desktop_windows.h"

namespace clipcase {

struct TargetMatches {
  int count = 0;
  // The first match in the desktop's order; nullopt when none matches.
  std::optional<DesktopWindow> chosen;
};

TargetMatches matchTargets(const std::vector<DesktopWindow>& windows, const TitlePattern& pattern);

}  // namespace clipcase
