// Typed access by name to the fields of the current record.
#include <string>

#include "coding.h"
#include "store_format.h"
#include "tessel32.h"
#include "tessel32/store_error.h"
#include "text.h"

namespace tessel32 {

namespace {

// Only types from text through byte hold a value; the others are skipped by a valued-only search,
// but their lengths still count toward later offsets.
bool HoldsValue(int16_t type) {
  return type >= kTypeText && type <= kTypeByte;
}

// Only reached for the numeric types, text being read separately; any other type gives an empty
// value.
FieldValue DecodeValue(int16_t type, const char* bytes) {
  switch (type) {
    case kTypeInt16:
      return FieldValue::Int16(DecodeFixed16(bytes));
    case kTypeInt32:
      return FieldValue::Int32(DecodeFixed32(bytes));
    case kTypeSingle:
      return FieldValue::Single(DecodeFloat(bytes));
    case kTypeDouble:
      return FieldValue::Double(DecodeDouble(bytes));
    case kTypeCurrency:
      return FieldValue::CurrencyScaled(DecodeFixed64(bytes));
    case kTypeDate:
      return FieldValue::Date(DecodeDouble(bytes));
    case kTypeByte:
      return FieldValue::Byte(static_cast<uint8_t>(bytes[0]));
    default:
      return {};
  }
}

// Converts `value` to the kind of `type` and encodes it; returns the width.
int EncodeValue(int16_t type, const FieldValue& value, char* bytes) {
  switch (type) {
    case kTypeInt16:
      EncodeFixed16(bytes, value.ToInt16());
      break;
    case kTypeInt32:
      EncodeFixed32(bytes, value.ToInt32());
      break;
    case kTypeSingle:
      EncodeFloat(bytes, value.ToSingle());
      break;
    case kTypeDouble:
      EncodeDouble(bytes, value.ToDouble());
      break;
    case kTypeCurrency:
      EncodeFixed64(bytes, value.ToCurrencyScaled());
      break;
    case kTypeDate:
      EncodeDouble(bytes, value.ToDate());
      break;
    case kTypeByte:
      bytes[0] = static_cast<char>(value.ToByte());
      break;
    default:
      return 0;
  }
  return format::ValueWidth(type);
}

// A text field's length as a buffer size; a negative one is an invalid argument.
size_t TextLength(const FieldDef& def) {
  if (def.length < 0) throw StoreError::Standard(err::kInvalidArgument);
  return static_cast<size_t>(def.length);
}

}  // namespace

// Walks descriptors 0 through userFieldCount_ inclusive, adding each length to the offset: with
// lengths 10 and 4 before it, a third field lies at offset 14 in the record.
bool Tessel32::FindSlot(std::string_view upperName, bool valuedOnly, FieldSlot* slot) const {
  int64_t offset = 0;
  for (int j = 0; j <= userFieldCount_; ++j) {
    // A field count reaching past the descriptor table raises subscript out of range instead of
    // reading beyond fields_.
    if (j >= kDescriptorCount) throw StoreError::Standard(err::kSubscriptOutOfRange);
    const FieldDef& def = fields_[j];
    if ((!valuedOnly || HoldsValue(def.type)) &&
        EqualsTrimUpper({def.name.data(), def.name.size()}, upperName)) {
      *slot = {j, offset};
      return true;
    }
    offset += def.length;
  }
  return false;
}

// The caller's name is overwritten with its trimmed upper-case form; a name that matches no valued
// field gives an empty value, not an error.
FieldValue Tessel32::Field(std::string& name) {
  RequireOpen();
  name = TrimUpper(name);
  FieldSlot slot;
  if (!FindSlot(name, /*valuedOnly=*/true, &slot)) return {};
  const FieldDef& def = fields_[slot.index];
  const int64_t position = currentPosition_ + slot.offset;
  if (def.type == kTypeText) {
    // Filled with blanks first, so bytes the read does not reach read as blanks.
    std::string text(TextLength(def), format::kBlank);
    ReadAt(position, text.data(), text.size());
    const std::string_view trimmed = TrimBlanks(text);
    // Trims in place: a stored "  ab  " becomes "ab".
    text.erase(0, static_cast<size_t>(trimmed.data() - text.data()));
    text.resize(trimmed.size());
    return FieldValue::Text(std::move(text));
  }
  // Eight zeroed bytes hold the widest value, and any byte the read does not fill stays zero.
  char bytes[8] = {};
  ReadAt(position, bytes, static_cast<size_t>(format::ValueWidth(def.type)));
  return DecodeValue(def.type, bytes);
}

void Tessel32::Field(std::string& name, const FieldValue& value) {
  RequireOpen();
  name = TrimUpper(name);
  FieldSlot slot;
  // Unlike the getter, a missing field is an error here.
  if (!FindSlot(name, /*valuedOnly=*/true, &slot)) throw StoreError::Standard(err::kNoSuchField);
  const FieldDef& def = fields_[slot.index];
  const int64_t position = currentPosition_ + slot.offset;
  if (def.type == kTypeText) {
    const size_t length = TextLength(def);
    std::string text = value.ToText();
    // Cut before trimming: leading blanks count toward the length.
    if (text.size() > length) text.resize(length);
    // With length 5, "  abcdef" is cut to "  abc", trimmed to "abc" and written as "abc  ".
    const std::string_view trimmed = TrimBlanks(text);
    std::string padded(trimmed);
    padded.resize(length, format::kBlank);
    WriteAt(position, padded.data(), padded.size());
    return;
  }
  char bytes[8] = {};
  // The conversion runs before WriteAt, so a value that overflows or mismatches raises with the
  // record left unchanged.
  const int width = EncodeValue(def.type, value, bytes);
  WriteAt(position, bytes, static_cast<size_t>(width));
}

}  // namespace tessel32
