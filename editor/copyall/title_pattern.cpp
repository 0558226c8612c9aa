#include "copyall/title_pattern.h"

namespace clipcase {

namespace {

constexpr uint kAnyRun = U'*';
constexpr uint kAnyOne = U'?';

}  // namespace

TitlePattern::TitlePattern(const QString& pattern) {
  for (const uint c : pattern.toUcs4()) {
    if (c == kAnyRun && !pattern_.isEmpty() && pattern_.last() == kAnyRun) continue;
    pattern_.append(c);
    if (c != kAnyRun) ++fixedLength_;
  }
}

// Left to right, keeping only the last `*` to fall back to: a later `*`
// can take up whatever an earlier one would, so trying the earlier one's
// other lengths again never finds a match the last one missed.  The work
// is bounded by the product of the two lengths; no backtracking grows
// beyond that.
bool TitlePattern::matches(const QString& title) const {
  const QList<uint> text = title.toUcs4();
  if (text.size() < fixedLength_) return false;
  qsizetype p = 0;
  qsizetype t = 0;
  qsizetype starP = -1;  // the pattern just after the last `*`
  qsizetype starT = 0;   // where the text that `*` takes up ends so far
  while (t < text.size()) {
    if (p < pattern_.size() && pattern_[p] == kAnyRun) {
      starP = ++p;
      starT = t;
    } else if (p < pattern_.size() && (pattern_[p] == kAnyOne || pattern_[p] == text[t])) {
      ++p;
      ++t;
    } else if (starP >= 0) {
      p = starP;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern_.size() && pattern_[p] == kAnyRun) ++p;
  return p == pattern_.size();
}

}  // namespace clipcase
