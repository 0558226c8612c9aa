// Comparison operators shared by the finds and the two comparison methods.
#pragma once

#include <string_view>

namespace tessel32 {

enum class Operator {
  kUnknown,
  kEqual,         // =
  kNotEqual,      // <>
  kNotEqualAlt,   // ><  (text fields and the methods only)
  kLess,          // <
  kGreater,       // >
  kLessEqual,     // <= =<
  kGreaterEqual,  // >= =>
  kHas,           // HAS HASLIKE
  kStarts,        // STARTS STARTSLIKE
  kEnds,          // ENDS ENDSLIKE
  kStartGreater,  // STARTGREATER STARTG
  kEndGreater,    // ENDGREATER ENDG
  kStartLess,     // STARTLESS STARTL
  kEndLess,       // ENDLESS ENDL
};

// The operator an exact word names; kUnknown for any other text (a word in
// lower case or with blanks around it included).
Operator ParseOperator(std::string_view word);

// The operator with its operands swapped: "<" becomes ">", STARTLESS becomes
// STARTGREATER; the others stay.  The comparison methods put their value on
// the left, so they evaluate Reversed(op) with the subject on the left.
Operator Reversed(Operator op);

// Whether the operator orders or tests equality, the only kind numbers take.
bool IsRelational(Operator op);

// Sign of a three-way comparison, -1, 0 or 1.
template <typename T>
int ThreeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Whether `cmp` (left compared with right) satisfies a relational operator.
bool Holds(Operator op, int cmp);

}  // namespace tessel32
