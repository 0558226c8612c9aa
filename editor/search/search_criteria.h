// What one search asks of the store: the field to look in, the comparison
// and the phrase, as the search dialog's captions and phrase box give them.
#pragma once

#include <QString>

namespace clipcase {

struct SearchCriteria {
  QString field;       // "Name" or "Clipling"
  QString comparison;  // "=", ">=", ..., "Has", "StartsLike", ...
  QString phrase;      // exactly as typed, blanks included

  bool operator==(const SearchCriteria&) const = default;
};

}  // namespace clipcase
