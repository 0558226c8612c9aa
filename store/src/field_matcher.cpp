#include "field_matcher.h"

#include <algorithm>
#include <cmath>

#include "coding.h"
#include "store_format.h"
#include "tessel32/store_error.h"
#include "text.h"

namespace tessel32 {

namespace {

[[noreturn]] void BadOperator() {
  throw StoreError::Standard(err::kBadSearch);
}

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
  if (type_ == kTypeText) {
    negativeLength_ = field.length < 0;
    width_ = negativeLength_ ? 0 : static_cast<size_t>(field.length);
  } else if (holdsValue_) {
    width_ = static_cast<size_t>(format::ValueWidth(type_));
  }
  buffer_.resize(std::max<size_t>(width_, 8));
}

bool FieldMatcher::Examine(size_t bytesRead) {
  return type_ == kTypeText ? ExamineText(bytesRead) : ExamineNumber(bytesRead);
}

bool FieldMatcher::ExamineText(size_t bytesRead) {
  if (negativeLength_) throw StoreError::Standard(err::kInvalidArgument);
  // Bytes missing at the end of the file read as blanks.
  std::fill(buffer_.begin() + static_cast<ptrdiff_t>(bytesRead),
            buffer_.begin() + static_cast<ptrdiff_t>(width_), format::kBlank);
  const std::string_view field = TrimBlanks(std::string_view(buffer_.data(), width_));
  // Upper-case the trimmed field in place: the read is the only copy.
  char* const begin = buffer_.data() + (field.data() - buffer_.data());
  std::transform(begin, begin + field.size(), begin, UpperCase);
  if (!text_) text_ = TrimUpper(value_.ToText());
  if (op_ == Operator::kUnknown) BadOperator();
  return MatchText(op_, field, *text_);
}

bool FieldMatcher::ExamineNumber(size_t bytesRead) {
  std::fill(buffer_.begin() + static_cast<ptrdiff_t>(bytesRead),
            buffer_.begin() + static_cast<ptrdiff_t>(width_), '\0');
  if (!number_) number_ = value_.ConvertTo(KindOf(type_));
  if (!IsRelational(op_) || op_ == Operator::kNotEqualAlt) BadOperator();
  const char* b = buffer_.data();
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
      return Holds(op_, ThreeWay<int>(static_cast<unsigned char>(b[0]), v.ToByte()));
  }
}

}  // namespace tessel32
