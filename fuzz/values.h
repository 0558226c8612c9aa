// FieldValues of every kind from fuzzer input, raw bits included (NaN,
// infinities, currency and dates far out of range).
#pragma once

#include <bit>

#include "input_reader.h"
#include "tessel32/field_value.h"

namespace fuzz {

inline tessel32::FieldValue TakeValue(InputReader& in) {
  using tessel32::FieldValue;
  switch (in.Choice(9)) {
    case 0:
      return {};
    case 1:
      return FieldValue::Text(in.Bytes(64));
    case 2:
      return FieldValue::Int16(in.Take<int16_t>());
    case 3:
      return FieldValue::Int32(in.Take<int32_t>());
    case 4:
      return FieldValue::Single(std::bit_cast<float>(in.Take<uint32_t>()));
    case 5:
      return FieldValue::Double(std::bit_cast<double>(in.Take<uint64_t>()));
    case 6:
      return FieldValue::CurrencyScaled(in.Take<int64_t>());
    case 7:
      return FieldValue::Date(std::bit_cast<double>(in.Take<uint64_t>()));
    default:
      return FieldValue::Byte(in.Take<uint8_t>());
  }
}

}  // namespace fuzz
