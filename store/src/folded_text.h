// Comparing a raw field against an upper-cased value without copying the
// field: every byte of the field is folded through the Windows-1252
// upper-case table as it is compared.
#pragma once

#include <string_view>

#include "comparison.h"

namespace tessel32 {

// Three-way comparison of `raw` upper-cased against `upper`, by byte codes;
// a proper beginning sorts first.
int FoldedCompare(std::string_view raw, std::string_view upper);

// Whether `upper` occurs in `raw` upper-cased (an empty `upper` occurs
// everywhere).  Fast for long texts: it scans for one well-chosen byte of
// `upper` sixteen bytes at a time and checks the rest only there.
bool FoldedContains(std::string_view raw, std::string_view upper);

// The same search with the 16-byte scan only, which processors without
// AVX2 run; for tests on processors with it.
bool FoldedContainsNarrow(std::string_view raw, std::string_view upper);

// The text operators of the finds with the field on the left: `field` is
// the raw field (untrimmed, any case), `value` the value trimmed and
// upper-cased.  Returns false for Operator::kUnknown.
bool MatchText(Operator op, std::string_view field, std::string_view value);

}  // namespace tessel32
