// A window title pattern, as Copy all's target is named: `*` stands for any
// run of characters (none too), `?` for exactly one, and every other
// character for itself, letter case included.  The pattern covers the whole
// title.  A pattern without `*` or `?` therefore matches only the title it
// spells, and a title holding a `*` is still matched by itself.  Editors
// mark a changed file in their title ("*notes.txt - Mousepad"), so
// "*notes.txt - Mousepad" names the window before and after the first
// paste.
#pragma once

#include <QList>
#include <QString>

namespace clipcase {

class TitlePattern {
 public:
  explicit TitlePattern(const QString& pattern);

  bool matches(const QString& title) const;

 private:
  // Characters, not UTF-16 units: `?` stands for one letter even outside
  // the Basic Multilingual Plane.  Runs of `*` are kept as one.
  QList<uint> pattern_;
  // How many characters a matching title has at least: one for each
  // character of the pattern but `*`.
  qsizetype fixedLength_ = 0;
};

}  // namespace clipcase
