// The finds and the two comparison methods.
#include <algorithm>
#include <cmath>
#include <optional>

#include "comparison.h"
#include "field_matcher.h"
#include "folded_text.h"
#include "tessel32.h"
#include "tessel32/store_error.h"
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
  if (next > VisibleFileLength()) {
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

namespace {

// A find reads the searched field of many records in one read: first about
// kFirstBlockBytes, as the next match is often near, then twice as much at
// every read up to kScanBlockBytes; never less than one record's field.
constexpr int64_t kFirstBlockBytes = 16 * 1024;
constexpr int64_t kScanBlockBytes = 256 * 1024;

}  // namespace

void Tessel32::Scan(const FieldSlot& slot, int64_t fieldPosition, Direction direction) {
  FieldMatcher matcher(fields_[slot.index], ParseOperator(savedOperator_), savedValue_);
  if (!matcher.HoldsValue()) {
    noMatch_ = -1;  // a field without a value is never read and never matches
    return;
  }
  const int64_t rl = recordLength_;
  const auto width = static_cast<int64_t>(matcher.width());
  // Records per read, at most: whole records lie between the fields.
  const int64_t perBlock = rl > 0 ? std::max<int64_t>(1, kScanBlockBytes / rl) : 1;
  int64_t nextCount = rl > 0 ? std::clamp<int64_t>(kFirstBlockBytes / rl, 1, perBlock) : 1;
  auto growingCount = [&] {
    const int64_t count = nextCount;
    nextCount = std::min(perBlock, nextCount * 2);
    return count;
  };

  // Examines `count` records whose fields start at `first`, `first` + rl, ...,
  // in the scan's order; true on a match, with the cursor moved there.
  auto examineBlock = [&](int64_t first, int64_t count) {
    const int64_t span = (count - 1) * rl + width;
    // One buffer per object, grown with the blocks: no allocation per record,
    // and none at all once it has reached its size.
    if (scanBuffer_.size() < static_cast<size_t>(span))
      scanBuffer_.resize(static_cast<size_t>(span));
    char* const block = scanBuffer_.data();
    const auto got = static_cast<int64_t>(ReadAt(first, block, static_cast<size_t>(span)));
    for (int64_t k = 0; k < count; ++k) {
      const int64_t i = direction == Direction::kForward ? k : count - 1 - k;
      const int64_t at = i * rl;
      const int64_t available = std::clamp<int64_t>(got - at, 0, width);
      if (matcher.Examine(block + at, static_cast<size_t>(available))) {
        LandOn(first + at - slot.offset);
        return true;
      }
    }
    return false;
  };

  if (rl <= 0) {
    // A step that does not advance: the one record at the start is all the
    // scan can examine without standing still or running off the file.
    const bool inRange = direction == Direction::kForward ? fieldPosition <= FileLength()
                                                          : fieldPosition >= firstRecordPosition_ &&
                                                                fieldPosition <= FileLength();
    if (inRange && examineBlock(fieldPosition, 1)) return;
    noMatch_ = -1;
    return;
  }

  int64_t p = fieldPosition;
  if (direction == Direction::kForward) {
    while (true) {
      // Asked afresh for every block: another writer's appends are examined
      // too, once they are whole.
      const int64_t length = VisibleFileLength();
      if (p > length) break;
      const int64_t count = std::min(growingCount(), (length - p) / rl + 1);
      if (examineBlock(p, count)) return;
      p += count * rl;
    }
  } else {
    // The backward test is made on the field's position, not the record's.
    while (p >= firstRecordPosition_) {
      int64_t count = std::min(growingCount(), (p - firstRecordPosition_) / rl + 1);
      if (p >= 1) count = std::min(count, (p - 1) / rl + 1);  // never read before position 1
      const int64_t first = p - (count - 1) * rl;
      if (examineBlock(first, count)) return;
      p = first - rl;
    }
  }
  noMatch_ = -1;
}

void Tessel32::comparestring(const std::string& mystring, const std::string& f2,
                             const std::string& searchfor, int16_t& result) const {
  result = 0;
  const std::string subject = TrimUpper(mystring);
  const FoldedPhrase value(TrimUpper(searchfor));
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
