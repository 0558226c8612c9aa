/*
 * Turns the operator words of a find or a comparison method into Operator values and answers what
 * the searches ask of them: the same operator with its operands swapped, whether it orders or
 * tests equality, and whether a three-way result satisfies it. Text-only operators take part in
 * parsing and swapping but never satisfy Holds.
 */
#include "comparison.h"

namespace tessel32 {

namespace {

struct OperatorWord {
  std::string_view word;
  Operator op;
};

// Several words name one operator, as "<=" and "=<"; the order of the rows does not matter because
// a word must match a whole entry.
constexpr OperatorWord kOperatorWords[] = {
    {"=", Operator::kEqual},
    {"<>", Operator::kNotEqual},
    {"><", Operator::kNotEqualAlt},
    {"<", Operator::kLess},
    {">", Operator::kGreater},
    {"<=", Operator::kLessEqual},
    {"=<", Operator::kLessEqual},
    {">=", Operator::kGreaterEqual},
    {"=>", Operator::kGreaterEqual},
    {"HAS", Operator::kHas},
    {"HASLIKE", Operator::kHas},
    {"STARTS", Operator::kStarts},
    {"STARTSLIKE", Operator::kStarts},
    {"ENDS", Operator::kEnds},
    {"ENDSLIKE", Operator::kEnds},
    {"STARTGREATER", Operator::kStartGreater},
    {"STARTG", Operator::kStartGreater},
    {"ENDGREATER", Operator::kEndGreater},
    {"ENDG", Operator::kEndGreater},
    {"STARTLESS", Operator::kStartLess},
    {"STARTL", Operator::kStartLess},
    {"ENDLESS", Operator::kEndLess},
    {"ENDL", Operator::kEndLess},
};

}  // namespace

// Compares each entry exactly and case-sensitively, so "has" or " = " gives kUnknown.
Operator ParseOperator(std::string_view word) {
  for (const OperatorWord& w : kOperatorWords) {
    if (w.word == word) return w.op;
  }
  return Operator::kUnknown;
}

// "5 < x" read with x on the left is "x > 5"; equality, inequality, HAS, STARTS and ENDS fall to
// the default and stay as they are.
Operator Reversed(Operator op) {
  switch (op) {
    case Operator::kLess:
      return Operator::kGreater;
    case Operator::kGreater:
      return Operator::kLess;
    case Operator::kLessEqual:
      return Operator::kGreaterEqual;
    case Operator::kGreaterEqual:
      return Operator::kLessEqual;
    case Operator::kStartGreater:
      return Operator::kStartLess;
    case Operator::kStartLess:
      return Operator::kStartGreater;
    case Operator::kEndGreater:
      return Operator::kEndLess;
    case Operator::kEndLess:
      return Operator::kEndGreater;
    default:
      return op;
  }
}

bool IsRelational(Operator op) {
  switch (op) {
    case Operator::kEqual:
    case Operator::kNotEqual:
    case Operator::kNotEqualAlt:
    case Operator::kLess:
    case Operator::kGreater:
    case Operator::kLessEqual:
    case Operator::kGreaterEqual:
      return true;
    default:
      return false;
  }
}

// For example cmp -1 satisfies kLessEqual and kNotEqual but not kEqual; any operator outside the
// seven relational ones gives false whatever cmp is.
bool Holds(Operator op, int cmp) {
  switch (op) {
    case Operator::kEqual:
      return cmp == 0;
    case Operator::kNotEqual:
    case Operator::kNotEqualAlt:
      return cmp != 0;
    case Operator::kLess:
      return cmp < 0;
    case Operator::kGreater:
      return cmp > 0;
    case Operator::kLessEqual:
      return cmp <= 0;
    case Operator::kGreaterEqual:
      return cmp >= 0;
    default:
      return false;
  }
}

}  // namespace tessel32
