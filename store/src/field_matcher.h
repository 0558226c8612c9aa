// FieldMatcher: examines the searched field of one record after another for
// a find.  It reads the field where it lies in the caller's buffer, converts
// the saved value at the first record it examines, and compares without
// copying the field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "comparison.h"
#include "folded_phrase.h"
#include "tessel32/field_def.h"
#include "tessel32/field_value.h"

namespace tessel32 {

class FieldMatcher {
 public:
  FieldMatcher(const FieldDef& field, Operator op, const FieldValue& value);

  // Whether the field holds a value at all; types 8 and 9 never match.
  bool HoldsValue() const { return holdsValue_; }
  // The bytes of the field that a record holds.
  size_t width() const { return width_; }

  // Examines a field whose first `available` bytes (at most width()) are at
  // `bytes`; the rest lies past the end of the file and reads as blanks in a
  // text and as zero in a number.  Raises 12 for an operator the field does
  // not take and the conversion's error for a value that does not convert.
  bool Examine(const char* bytes, size_t available);

 private:
  bool ExamineText(const char* bytes, size_t available);
  bool ExamineNumber(const char* bytes, size_t available);

  int16_t type_;
  Operator op_;
  const FieldValue& value_;
  bool holdsValue_;
  bool negativeLength_ = false;
  size_t width_ = 0;
  // The saved value in the field's terms, made at the first record examined.
  std::optional<FoldedPhrase> text_;
  std::optional<FieldValue> number_;
};

}  // namespace tessel32
