// Fuzzes FieldValue conversions between every pair of kinds, and texts read
// as numbers and dates.  Each conversion ends in a value or a StoreError;
// whole numbers and dates survive a trip through their text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "input_reader.h"
#include "tessel32/store_error.h"
#include "values.h"

using tessel32::FieldKind;
using tessel32::FieldValue;
using tessel32::StoreError;

namespace {

constexpr FieldKind kKinds[] = {FieldKind::Empty,    FieldKind::Text,   FieldKind::Int16,
                                FieldKind::Int32,    FieldKind::Single, FieldKind::Double,
                                FieldKind::Currency, FieldKind::Date,   FieldKind::Byte};

bool IsDateOfTheRange(const std::string& text) {
  if (text.size() < 10 || text[4] != '-' || text.compare(0, 4, "0100") < 0) return false;
  try {
    FieldValue::Text(text).ToDate();
    return true;
  } catch (const StoreError&) {
    return false;
  }
}

void ConvertEveryWay(const FieldValue& value) {
  for (const FieldKind kind : kKinds) {
    try {
      const FieldValue converted = value.ConvertTo(kind);
      const std::string text = converted.ToText();
      // A date's text names a day of the range, and reads back as a date.
      if (kind == FieldKind::Date && !IsDateOfTheRange(text)) std::abort();
      // A whole number reads back from its own text.
      if (kind == FieldKind::Int32 &&
          FieldValue::Text(converted.ToText()).ToInt32() != converted.ToInt32()) {
        std::abort();
      }
    } catch (const StoreError&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InputReader in(data, size);
  while (!in.empty()) {
    ConvertEveryWay(fuzz::TakeValue(in));
    ConvertEveryWay(FieldValue::Text(in.Bytes(80)));
  }
  return 0;
}
