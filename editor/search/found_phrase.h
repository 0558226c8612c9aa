// Where the phrase of a search stands in the found record's body, so the
// body box can mark it.  Only the comparisons that say where the phrase is
// have a place: "Has" (its first occurrence), "StartsLike" (the start) and
// "EndsLike" (the end), and only on the body field.
#pragma once

#include <QString>
#include <optional>

#include "search/search_criteria.h"

namespace tessel32 {
class ITessel32;
}

namespace clipcase {

// A stretch of the body box's text, in its character positions.
struct TextSpan {
  int start = 0;
  int length = 0;

  bool operator==(const TextSpan&) const = default;
};

// The place in `body` (the body box's text) where `criteria` matched.  Each
// candidate place is compared by the store's own comparison, so letter case
// and the code page fold exactly as the search did.  None when the criteria
// name no place, or the body holds none.
std::optional<TextSpan> foundPhrase(const QString& body, const SearchCriteria& criteria,
                                    const tessel32::ITessel32& store);

}  // namespace clipcase
