/*
 * Compares raw fields against an upper-cased value without regard to case. FoldedCompare
 * upper-cases each field byte as it compares it. For each operator, MatchText picks the part of
 * the field to test: the whole untrimmed field for kHas, or else the trimmed field or its first or
 * last n bytes. It then judges that part through FoldedCompare or the phrase search.
 */
#include "folded_text.h"

#include <algorithm>

#include "text.h"

namespace tessel32 {

namespace {

std::string_view Left(std::string_view text, size_t n) {
  return text.substr(0, n);
}
std::string_view Right(std::string_view text, size_t n) {
  return n >= text.size() ? text : text.substr(text.size() - n);
}

bool HasNonBlank(std::string_view raw) {
  return !TrimBlanks(raw).empty();
}

}  // namespace

int FoldedCompare(std::string_view raw, std::string_view upper) {
  const size_t n = std::min(raw.size(), upper.size());
  for (size_t i = 0; i < n; ++i) {
    const auto a = static_cast<unsigned char>(UpperCase(raw[i]));
    const auto b = static_cast<unsigned char>(upper[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return ThreeWay(raw.size(), upper.size());
}

bool MatchText(Operator op, std::string_view field, const FoldedPhrase& phrase) {
  const std::string_view value = phrase.text();
  if (op == Operator::kHas) {
    // The value has no blank at either end, so it can only occur inside the
    // trimmed field: no trimming needed.  An empty value occurs in every
    // field that is not empty.
    return value.empty() ? HasNonBlank(field) : phrase.OccursIn(field);
  }
  const std::string_view f = TrimBlanks(field);
  const size_t n = value.size();
  switch (op) {
    case Operator::kStarts:
      // A field shorter than the value fails before any comparison. For the greater and less
      // operators, a shorter prefix or suffix sorts before the value, so a field "AB" against
      // "ABC" counts as less.
      return Left(f, n).size() == n && FoldedCompare(Left(f, n), value) == 0;
    case Operator::kEnds:
      return Right(f, n).size() == n && FoldedCompare(Right(f, n), value) == 0;
    case Operator::kStartGreater:
      return FoldedCompare(Left(f, n), value) > 0;
    case Operator::kEndGreater:
      return FoldedCompare(Right(f, n), value) > 0;
    case Operator::kStartLess:
      return FoldedCompare(Left(f, n), value) < 0;
    case Operator::kEndLess:
      return FoldedCompare(Right(f, n), value) < 0;
    case Operator::kUnknown:
      return false;
    default:
      return Holds(op, FoldedCompare(f, value));
  }
}

}  // namespace tessel32
