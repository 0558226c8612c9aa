// FieldValue: the tagged value passed into and out of the store's fields.
//
// A FieldValue is empty or holds one value of a kind.  The To*() members
// convert as OLE Automation variants do:
//   - to an integer kind, halves round to the even neighbour (2.5 -> 2);
//   - a value outside the target's range raises StoreError 6 ("Overflow");
//   - a text that is not a number raises StoreError 13 ("Type mismatch");
//     number texts may have surrounding blanks, a sign, a decimal point and
//     an exponent;
//   - a number converts to its ordinary decimal text, a double with up to 15
//     significant digits, a single with up to 7 ("2.5", "8224", "1E+20");
//   - currency is a 64-bit integer scaled by 10 000 (1.23456 holds 1.2346);
//   - a date is the OLE day number (days since 1899-12-30, the fraction the
//     time of day) and reads as ISO 8601 text ("2000-01-01 12:00:00").
// The empty value converts to 0 and to the empty text.
#pragma once

#include <cstdint>
#include <string>

#include "tessel32/export.h"

namespace tessel32 {

enum class FieldKind : uint8_t { Empty, Text, Int16, Int32, Single, Double, Currency, Date, Byte };

// The lower-case name of a kind, as the shell prints it ("int16", "text").
TESSEL32_API const char* KindName(FieldKind kind);

class TESSEL32_API FieldValue {
 public:
  FieldValue() = default;  // empty

  static FieldValue Text(std::string text);
  static FieldValue Int16(int16_t value);
  static FieldValue Int32(int32_t value);
  static FieldValue Single(float value);
  static FieldValue Double(double value);
  // `scaled` is the amount times 10 000.
  static FieldValue CurrencyScaled(int64_t scaled);
  static FieldValue Date(double dayNumber);
  static FieldValue Byte(uint8_t value);

  FieldKind kind() const { return kind_; }
  bool IsEmpty() const { return kind_ == FieldKind::Empty; }

  // Conversions; each raises StoreError 6 or 13 as described above.
  std::string ToText() const;
  int16_t ToInt16() const;
  int32_t ToInt32() const;
  float ToSingle() const;
  double ToDouble() const;
  int64_t ToCurrencyScaled() const;
  double ToDate() const;
  uint8_t ToByte() const;
  // The value converted to `kind` (Empty gives the empty value).
  FieldValue ConvertTo(FieldKind kind) const;

  // Same kind and same value (texts byte for byte).
  bool operator==(const FieldValue& other) const;

 private:
  FieldValue(FieldKind kind, int64_t integer, double real, std::string text = {});
  int64_t RoundToInteger(int64_t min, int64_t max) const;

  FieldKind kind_ = FieldKind::Empty;
  std::string text_;
  int64_t integer_ = 0;  // Int16, Int32, Byte, Currency (scaled)
  double real_ = 0;      // Single, Double, Date
};

}  // namespace tessel32
