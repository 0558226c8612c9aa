#include "tessel32/field_value.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "number_text.h"
#include "tessel32/store_error.h"

namespace tessel32 {

namespace {

[[noreturn]] void TypeMismatch() {
  throw StoreError::Standard(err::kTypeMismatch);
}

double ParseNumberOrMismatch(const std::string& text) {
  const std::optional<double> value = ParseDouble(text);
  if (!value) TypeMismatch();
  return *value;
}

double CheckedDate(double dayNumber) {
  if (!IsValidOleDate(dayNumber)) Overflow();
  return dayNumber;
}

}  // namespace

const char* KindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Empty:
      return "empty";
    case FieldKind::Text:
      return "text";
    case FieldKind::Int16:
      return "int16";
    case FieldKind::Int32:
      return "int32";
    case FieldKind::Single:
      return "single";
    case FieldKind::Double:
      return "double";
    case FieldKind::Currency:
      return "currency";
    case FieldKind::Date:
      return "date";
    case FieldKind::Byte:
      return "byte";
  }
  return "?";
}

// The factories leave the slots they do not use at zero or empty, which lets operator== compare
// every slot.
FieldValue::FieldValue(FieldKind kind, int64_t integer, double real, std::string text)
    : kind_(kind), text_(std::move(text)), integer_(integer), real_(real) {}

FieldValue FieldValue::Text(std::string text) {
  return {FieldKind::Text, 0, 0, std::move(text)};
}
FieldValue FieldValue::Int16(int16_t value) {
  return {FieldKind::Int16, value, 0};
}
FieldValue FieldValue::Int32(int32_t value) {
  return {FieldKind::Int32, value, 0};
}
FieldValue FieldValue::Single(float value) {
  return {FieldKind::Single, 0, value};
}
FieldValue FieldValue::Double(double value) {
  return {FieldKind::Double, 0, value};
}
FieldValue FieldValue::CurrencyScaled(int64_t scaled) {
  return {FieldKind::Currency, scaled, 0};
}
FieldValue FieldValue::Date(double dayNumber) {
  return {FieldKind::Date, 0, dayNumber};
}
FieldValue FieldValue::Byte(uint8_t value) {
  return {FieldKind::Byte, value, 0};
}

std::string FieldValue::ToText() const {
  switch (kind_) {
    case FieldKind::Empty:
      return {};
    case FieldKind::Text:
      return text_;
    case FieldKind::Int16:
    case FieldKind::Int32:
    case FieldKind::Byte:
      return std::to_string(integer_);
    case FieldKind::Single:
      return FormatReal(real_, 7);
    case FieldKind::Double:
      return FormatReal(real_, 15);
    case FieldKind::Currency:
      return FormatCurrency(integer_);
    case FieldKind::Date:
      return FormatOleDate(real_);
  }
  return {};
}

double FieldValue::ToDouble() const {
  switch (kind_) {
    case FieldKind::Empty:
      return 0;
    case FieldKind::Text:
      return ParseNumberOrMismatch(text_);
    case FieldKind::Int16:
    case FieldKind::Int32:
    case FieldKind::Byte:
      return static_cast<double>(integer_);
    case FieldKind::Currency:
      // The amount is kept scaled by 10000: 12345 reads as 1.2345.
      return static_cast<double>(integer_) / 10000.0;
    case FieldKind::Single:
    case FieldKind::Double:
    case FieldKind::Date:
      return real_;
  }
  return 0;
}

int64_t FieldValue::RoundToInteger(int64_t min, int64_t max) const {
  int64_t result;
  if (kind_ == FieldKind::Currency) {
    // Exact half-to-even division of the scaled amount.
    int64_t quotient = integer_ / 10000;
    const int64_t remainder = integer_ % 10000;
    const int64_t twice = 2 * (remainder < 0 ? -remainder : remainder);
    // Division truncates toward zero, so 35000 gives 3, remainder 5000, exactly half on an odd
    // quotient, and rounds to 4; 25000 stays 2; -15000 gives -1 and rounds to -2.
    if (twice > 10000 || (twice == 10000 && quotient % 2 != 0)) quotient += remainder < 0 ? -1 : 1;
    result = quotient;
  } else {
    const double rounded = std::nearbyint(ToDouble());  // the default mode rounds half to even
    // Checked before the cast because converting an out-of-range double to an integer is
    // undefined; NaN fails both comparisons and raises as well.
    if (!(rounded >= static_cast<double>(min) && rounded <= static_cast<double>(max))) Overflow();
    result = static_cast<int64_t>(rounded);
  }
  // Needed for the currency path, whose quotient may still lie outside a narrower target such as
  // int16.
  if (result < min || result > max) Overflow();
  return result;
}

int16_t FieldValue::ToInt16() const {
  return static_cast<int16_t>(RoundToInteger(INT16_MIN, INT16_MAX));
}

int32_t FieldValue::ToInt32() const {
  return static_cast<int32_t>(RoundToInteger(INT32_MIN, INT32_MAX));
}

uint8_t FieldValue::ToByte() const {
  // 255.5 rounds half to even to 256 and raises; -0.4 rounds to 0 and passes.
  return static_cast<uint8_t>(RoundToInteger(0, 255));
}

float FieldValue::ToSingle() const {
  const double value = ToDouble();
  // Only finite values beyond the float range raise; infinities and NaN pass through to the cast.
  if (std::isfinite(value) && std::fabs(value) > FLT_MAX) Overflow();
  return static_cast<float>(value);
}

int64_t FieldValue::ToCurrencyScaled() const {
  switch (kind_) {
    case FieldKind::Empty:
      return 0;
    case FieldKind::Currency:
      return integer_;
    case FieldKind::Int16:
    case FieldKind::Int32:
    case FieldKind::Byte:
      // The integer kinds fit in 32 bits, so multiplying by 10000 stays well inside int64.
      return integer_ * 10000;
    case FieldKind::Text: {
      const std::optional<int64_t> scaled = ParseCurrencyScaled(text_);
      if (!scaled) TypeMismatch();
      return *scaled;
    }
    case FieldKind::Single:
    case FieldKind::Double:
    case FieldKind::Date: {
      // Scaled and rounded half to even: 1.23456 becomes 12346.
      const double scaled = std::nearbyint(real_ * 10000.0);
      // The bounds are -2^63 and 2^63, the upper one excluded because it does not fit int64; NaN
      // fails both tests and raises.
      if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0)) Overflow();
      return static_cast<int64_t>(scaled);
    }
  }
  return 0;
}

double FieldValue::ToDate() const {
  switch (kind_) {
    case FieldKind::Date:
      return real_;
    case FieldKind::Text:
      // Text is tried as a date first and only then as a number taken as a day number.
      if (const std::optional<double> date = ParseOleDate(text_)) return *date;
      return CheckedDate(ParseNumberOrMismatch(text_));
    default:
      return CheckedDate(ToDouble());
  }
}

FieldValue FieldValue::ConvertTo(FieldKind kind) const {
  switch (kind) {
    case FieldKind::Empty:
      return {};
    case FieldKind::Text:
      return Text(ToText());
    case FieldKind::Int16:
      return Int16(ToInt16());
    case FieldKind::Int32:
      return Int32(ToInt32());
    case FieldKind::Single:
      return Single(ToSingle());
    case FieldKind::Double:
      return Double(ToDouble());
    case FieldKind::Currency:
      return CurrencyScaled(ToCurrencyScaled());
    case FieldKind::Date:
      return Date(ToDate());
    case FieldKind::Byte:
      return Byte(ToByte());
  }
  return {};
}

// The kinds must match, so a single and a double of the same value differ; a NaN real never equals
// anything, itself included.
bool FieldValue::operator==(const FieldValue& other) const {
  return kind_ == other.kind_ && text_ == other.text_ && integer_ == other.integer_ &&
         real_ == other.real_;
}

}  // namespace tessel32
