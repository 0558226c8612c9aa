// The finds and the two comparison methods.
#include <cmath>
#include <optional>

#include "comparison.h"
#include "field_matcher.h"
#include "tessel32/store_error.h"
#include "tessel32/tessel32.h"
#include "text.h"

namespace tessel32 {

void Tessel32::FindFirst(const std::string& FieldName, const std::string& Comparison,
                         const FieldValue& searchfor) {
  RequireOpen();
  noMatch_ = 0;
  // The criteria are saved before the field is looked up: a refused find
  // still replaces them.
  savedFieldName_ = TrimUpper(FieldName);
  savedOperator_ = TrimUpper(Comparison);
  savedValue_ = searchfor;
  FieldSlot slot;
  if (!FindSlot(savedFieldName_, /*valuedOnly=*/false, &slot)) {
    throw StoreError::Standard(err::kBadSearch);
  }
  Scan(slot, firstRecordPosition_ + slot.offset, Direction::kForward);
}

void Tessel32::FindNext() {
  RequireOpen();
  noMatch_ = 0;
  FieldSlot slot;
  if (!FindSlot(savedFieldName_, /*valuedOnly=*/false, &slot)) return;
  const int64_t next = int64_t{currentPosition_} + recordLength_;
  if (next > FileLength()) {
    noMatch_ = -1;
    return;
  }
  Scan(slot, next + slot.offset, Direction::kForward);
}

void Tessel32::FindPrevious() {
  RequireOpen();
  noMatch_ = 0;
  FieldSlot slot;
  if (!FindSlot(savedFieldName_, /*valuedOnly=*/false, &slot)) return;
  const int64_t previous = int64_t{currentPosition_} - recordLength_;
  if (previous < firstRecordPosition_) {
    noMatch_ = -1;
    return;
  }
  Scan(slot, previous + slot.offset, Direction::kBackward);
}

void Tessel32::Scan(const FieldSlot& slot, int64_t fieldPosition, Direction direction) {
  FieldMatcher matcher(fields_[slot.index], ParseOperator(savedOperator_), savedValue_);
  if (!matcher.HoldsValue()) {
    noMatch_ = -1;  // a field without a value is never read and never matches
    return;
  }
  const int64_t step = direction == Direction::kForward ? recordLength_ : -int64_t{recordLength_};
  for (int64_t p = fieldPosition;; p += step) {
    if (direction == Direction::kForward) {
      // Asked afresh for every record: another writer's appends are examined too.
      if (p > FileLength()) break;
    } else {
      // The backward test is made on the field's position, not the record's.
      // A negative record length walks a backward scan off the end of the file.
      if (p < firstRecordPosition_ || (step > 0 && p > FileLength())) break;
    }
    const size_t bytesRead = ReadAt(p, matcher.buffer(), matcher.width());
    if (matcher.Examine(bytesRead)) {
      SetCurrentPosition(p - slot.offset);
      RefreshBof();
      RefreshEof();
      ReadDeletedFlag();
      return;
    }
    if (step == 0) break;  // a record length of 0 would examine the same record forever
  }
  noMatch_ = -1;
}

void Tessel32::comparestring(const std::string& mystring, const std::string& f2,
                             const std::string& searchfor, int16_t& result) const {
  result = 0;
  const std::string subject = TrimUpper(mystring);
  const std::string value = TrimUpper(searchfor);
  // The value stands on the left of the ordering operators.
  if (MatchText(Reversed(ParseOperator(f2)), subject, value)) result = -1;
}

namespace {

bool IsIntegral(FieldKind kind) {
  return kind == FieldKind::Int16 || kind == FieldKind::Int32 || kind == FieldKind::Byte ||
         kind == FieldKind::Currency;
}

// Three-way comparison of two values of any kinds: numbers as numbers (exact
// for the integral kinds), texts by byte codes, a number before a text, the
// empty value as 0 beside a number and as the empty text beside a text.
std::optional<int> CompareValues(const FieldValue& a, const FieldValue& b) {
  const bool aText = a.kind() == FieldKind::Text || (a.IsEmpty() && b.kind() == FieldKind::Text);
  const bool bText = b.kind() == FieldKind::Text || (b.IsEmpty() && a.kind() == FieldKind::Text);
  if (aText && bText) return ThreeWay(a.ToText(), b.ToText());
  if (aText != bText) return aText ? 1 : -1;
  if ((IsIntegral(a.kind()) || a.IsEmpty()) && (IsIntegral(b.kind()) || b.IsEmpty())) {
    return ThreeWay(a.ToCurrencyScaled(), b.ToCurrencyScaled());
  }
  const double x = a.ToDouble();
  const double y = b.ToDouble();
  if (std::isnan(x) || std::isnan(y)) return std::nullopt;  // unordered
  return ThreeWay(x, y);
}

}  // namespace

void Tessel32::CompareNumber(const FieldValue& mynumber, const std::string& f2,
                             const FieldValue& searchfor, int16_t& result) const {
  result = -1;
  const Operator op = ParseOperator(f2);
  if (!IsRelational(op)) {
    result = 0;
    return;
  }
  // searchfor on the left, as in comparestring.  Unordered values (NaN)
  // are unequal and nothing else.
  const std::optional<int> cmp = CompareValues(searchfor, mynumber);
  const bool holds =
      cmp ? Holds(op, *cmp) : op == Operator::kNotEqual || op == Operator::kNotEqualAlt;
  result = holds ? -1 : 0;
}

}  // namespace tessel32
