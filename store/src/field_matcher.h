// FieldMatcher: examines the searched field of one record after another for
// a find.  It owns the one read buffer of the find, converts the saved value
// at the first record it examines, and compares without further copies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "comparison.h"
#include "tessel32/field_def.h"
#include "tessel32/field_value.h"

namespace tessel32 {

class FieldMatcher {
 public:
  FieldMatcher(const FieldDef& field, Operator op, const FieldValue& value);

  // Whether the field holds a value at all; types 8 and 9 never match.
  bool HoldsValue() const { return holdsValue_; }
  // Where to read the field's bytes, and how many.
  char* buffer() { return buffer_.data(); }
  size_t width() const { return width_; }

  // Examines the bytes just read into buffer(); `bytesRead` may fall short at
  // the end of the file.  Raises 12 for an operator the field does not take
  // and the conversion's error for a value that does not convert.
  bool Examine(size_t bytesRead);

 private:
  bool ExamineText(size_t bytesRead);
  bool ExamineNumber(size_t bytesRead);

  int16_t type_;
  Operator op_;
  const FieldValue& value_;
  bool holdsValue_;
  bool negativeLength_ = false;
  size_t width_ = 0;
  std::string buffer_;
  // The saved value in the field's terms, made at the first record examined.
  std::optional<std::string> text_;
  std::optional<FieldValue> number_;
};

}  // namespace tessel32
