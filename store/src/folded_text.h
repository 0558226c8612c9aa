// Comparing a raw field against an upper-cased value without copying the
// field: every byte of the field is folded through the Windows-1252
// upper-case table as it is compared.
#pragma once

#include <string_view>

#include "comparison.h"
#include "folded_phrase.h"

namespace tessel32 {

// Three-way comparison of `raw` upper-cased against `upper`, by byte codes;
// a proper beginning sorts first.
int FoldedCompare(std::string_view raw, std::string_view upper);

// The text operators of the finds with the field on the left: `field` is
// the raw field (untrimmed, any case), `phrase` the value trimmed and
// upper-cased.  Returns false for Operator::kUnknown.  Each takes time
// linear in the field's length.
bool MatchText(Operator op, std::string_view field, const FoldedPhrase& phrase);

}  // namespace tessel32
