/*
 * Decides, record by record, whether a find's field satisfies its operator and value. The
 * constructor fixes the field's width, text from its declared length and numbers from the format's
 * value width, and Examine clips the bytes it is given to that width before handing them to the
 * text or the numeric path. The saved value is converted once, at the first record examined, and
 * reused for every later one; it is held by reference, so the caller's FieldValue must outlive the
 * matcher.
 */
#include "field_matcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "coding.h"
#include "folded_text.h"
#include "store_format.h"
#include "tessel32/store_error.h"
#include "text.h"

namespace tessel32 {

namespace {

[[noreturn]] void BadOperator() {
  throw StoreError::Standard(err::kBadSearch);
}

// Any type not listed maps to Byte; only numeric types reach this, text taking the other path.
FieldKind KindOf(int16_t type) {
  switch (type) {
    case kTypeInt16:
      return FieldKind::Int16;
    case kTypeInt32:
      return FieldKind::Int32;
    case kTypeSingle:
      return FieldKind::Single;
    case kTypeDouble:
      return FieldKind::Double;
    case kTypeCurrency:
      return FieldKind::Currency;
    case kTypeDate:
      return FieldKind::Date;
    default:
      return FieldKind::Byte;
  }
}

// Compares two reals; NaN equals nothing, so only "<>" holds for it.
bool HoldsReal(Operator op, double a, double b) {
  if (std::isnan(a) || std::isnan(b)) {
    return op == Operator::kNotEqual || op == Operator::kNotEqualAlt;
  }
  return Holds(op, ThreeWay(a, b));
}

}  // namespace

FieldMatcher::FieldMatcher(const FieldDef& field, Operator op, const FieldValue& value)
    : type_(field.type),
      op_(op),
      value_(value),
      holdsValue_(field.type >= kTypeText && field.type <= kTypeByte) {
  // A negative text length is recorded rather than raised here, so the error comes from the first
  // Examine.
  if (type_ == kTypeText) {
    negativeLength_ = field.length < 0;
    width_ = negativeLength_ ? 0 : static_cast<size_t>(field.length);
  } else if (holdsValue_) {
    width_ = static_cast<size_t>(format::ValueWidth(type_));
  }
}

bool FieldMatcher::Examine(const char* bytes, size_t available) {
  available = std::min(available, width_);
  return type_ == kTypeText ? ExamineText(bytes, available) : ExamineNumber(bytes, available);
}

bool FieldMatcher::ExamineText(const char* bytes, size_t available) {
  if (negativeLength_) throw StoreError::Standard(err::kInvalidArgument);
  // The value is converted before the operator is checked, so a value that does not convert raises
  // its own error even with an unknown operator.
  if (!text_) text_.emplace(TrimUpper(value_.ToText()));
  if (op_ == Operator::kUnknown) BadOperator();
  // Missing bytes would be blanks, which trimming drops: the bytes present
  // are the whole text.
  return MatchText(op_, std::string_view(bytes, available), *text_);
}

bool FieldMatcher::ExamineNumber(const char* bytes, size_t available) {
  // Bytes past `available` stay zero, so a field cut off by the end of the file compares as zero.
  char b[8] = {};
  if (available > 0) std::memcpy(b, bytes, available);
  if (!number_) number_ = value_.ConvertTo(KindOf(type_));
  // Numbers take only the relational operators, and not "><".
  if (!IsRelational(op_) || op_ == Operator::kNotEqualAlt) BadOperator();
  const FieldValue& v = *number_;
  switch (type_) {
    case kTypeInt16:
      return Holds(op_, ThreeWay<int>(DecodeFixed16(b), v.ToInt16()));
    case kTypeInt32:
      return Holds(op_, ThreeWay<int32_t>(DecodeFixed32(b), v.ToInt32()));
    case kTypeSingle:
      return HoldsReal(op_, DecodeFloat(b), v.ToSingle());
    case kTypeDouble:
      return HoldsReal(op_, DecodeDouble(b), v.ToDouble());
    case kTypeCurrency:
      return Holds(op_, ThreeWay<int64_t>(DecodeFixed64(b), v.ToCurrencyScaled()));
    case kTypeDate:
      return HoldsReal(op_, DecodeDouble(b), v.ToDate());
    default:
      // The byte is read as unsigned, so 200 stays 200 and is not negative.
      return Holds(op_, ThreeWay<int>(static_cast<unsigned char>(b[0]), v.ToByte()));
  }
}

}  // namespace tessel32
