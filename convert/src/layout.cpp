/*
 * Places a store's fields in a record, spells stored values as JSON text, and builds records from
 * imported values. Layout puts the deletion flag at byte 0 and each field after it by width. Find
 * matches names the way the store compares them and caches each answer. SpellValue and
 * AppendJsonString serve export. RecordBuilder fills one record buffer per Begin, keeps the record
 * with its trailing blanks cut, and Write pads each record back to full length. Checks for a name
 * given twice in a record use the record count as a stamp, and TakeBack rewinds everything to a
 * Mark.
 */
#include "layout.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "code_page.h"
#include "coding.h"
#include "store_format.h"
#include "tessel32/field_value.h"
#include "tessel32/store_error.h"

namespace tessel_convert {

// Gives the text "error N source: description".
std::string StoreErrorText(const tessel32::StoreError& e) {
  return "error " + std::to_string(e.number()) + " " + e.source() + ": " + e.description();
}

using tessel32::FieldValue;
using tessel32::StoreError;

namespace {

// A text field is as wide as its declared length, and other types take the store format's width
// for their type. Callers clamp a negative width to 0.
int WidthOf(int16_t type, int16_t length) {
  if (type == tessel32::kTypeText) return length;
  return tessel32::format::ValueWidth(type);
}

// True only when the whole text is used: for an int64, "1e5" stops after "1" and fails, and " 12"
// fails because from_chars skips no blanks.
bool ParsesWhole(std::string_view text, auto& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// A real number in the shortest text that reads back to it; JSON has no "-0"
// that stays a double, so a negative zero gains a fraction.
template <typename Real>
std::string ShortestText(Real value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  if (text == "-0") text = "-0.0";
  return text;
}

// An infinity gets its name. Any other non-finite value gets "0x" and its bits in upper-case hex,
// zero-padded to 8 digits for a single and 16 for a double.
template <typename Bits, typename Real>
std::string NonFiniteText(Real value) {
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "0x%0*" PRIX64, static_cast<int>(2 * sizeof(Bits)),
                static_cast<uint64_t>(std::bit_cast<Bits>(value)));
  return buffer;
}

// "Infinity", "-Infinity" or "0x" and the value's bits in hex, the spellings
// of values JSON has no number for.
template <typename Bits, typename Real>
bool ParseNonFinite(std::string_view text, Real& value) {
  if (text == "Infinity" || text == "-Infinity") {
    value = text[0] == '-' ? -std::numeric_limits<Real>::infinity()
                           : std::numeric_limits<Real>::infinity();
    return true;
  }
  // The length must be exact: for a double, "0x" plus 16 digits, 18 characters. from_chars reads
  // the digits after the prefix.
  if (text.size() != 2 + 2 * sizeof(Bits) || text.substr(0, 2) != "0x") return false;
  Bits bits = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data() + 2, end, bits, 16);
  if (ec != std::errc() || ptr != end) return false;
  // Restoring the bits keeps a NaN's exact pattern.
  value = std::bit_cast<Real>(bits);
  return true;
}

std::string RealText(double value) {
  return std::isfinite(value) ? ShortestText(value) : NonFiniteText<uint64_t>(value);
}

// The single a JSON number stands for.  The parser reads every number as a
// double; the single is the one of the three nearest whose shortest text
// reads as that same double, so an exported single comes back to its bits
// even where rounding twice (text to double to single) would miss them.
float SingleOf(double value) {
  const float nearest = static_cast<float>(value);
  if (!std::isfinite(nearest)) return nearest;
  // The nearest single is tried first, so it wins whenever it reads back.
  for (const float candidate :
       {nearest, std::nextafter(nearest, -INFINITY), std::nextafter(nearest, INFINITY)}) {
    const std::string text = ShortestText(candidate);
    double back = 0;
    // For example, 0.1 as a double gives 0.1f, whose shortest text "0.1" reads back as that same
    // double, so 0.1f is kept.
    if (ParsesWhole(text, back) && back == value) return candidate;
  }
  // No candidate reads back for a double written with more digits than a single carries, so the
  // nearest one stands.
  return nearest;
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

}  // namespace

// ---------------------------------------------------------------------------
// Layout

Layout::Layout(const std::vector<FieldSpec>& specs, const tessel32::ITessel32& store)
    : store_(store) {
  // For a text field of length 10 followed by one of length 5, the offsets are 1 and 11 and
  // records are 16 bytes.
  int offset = 1;  // the deletion flag
  for (const FieldSpec& spec : specs) {
    Column column;
    column.name = Utf8From1252(spec.name);
    column.storedName = spec.name;
    column.type = spec.type;
    column.length = spec.length;
    column.width = std::max(WidthOf(spec.type, spec.length), 0);
    column.offset = offset;
    // Types outside this range hold no value: Find and CheckNamesApart pass them over.
    column.valued = spec.type >= tessel32::kTypeText && spec.type <= tessel32::kTypeByte;
    // The position in columns_, used as the index into the builder's namedBy_.
    column.index = static_cast<int>(columns_.size());
    offset += column.width;
    columns_.push_back(std::move(column));
  }
  recordLength_ = offset;
}

// Find returns the first valued column the store calls equal. A later column whose name compares
// equal therefore gets a different pointer, and that pair is refused.
void CheckNamesApart(const Layout& layout, bool json) {
  for (const Column& column : layout.columns()) {
    if (!column.valued) continue;
    if (layout.Find(column.name) != &column) {
      throw Failure{{.field = column.name,
                     .reason = "two fields have this name; an import could not tell them apart"}};
    }
    // JSON records give the flag under the key "deleted", so a field of that exact name could
    // never be set from JSON.
    if (json && column.name == "deleted") {
      throw Failure{
          {.field = column.name, .reason = "the name is the one JSON gives the deletion flag"}};
    }
  }
}

const Column* Layout::Find(std::string_view utf8Name) const {
  const std::string key(utf8Name);
  // Answers, misses included, are cached by the exact UTF-8 spelling, so each spelling asks the
  // store once.
  if (const auto known = found_.find(key); known != found_.end()) return known->second;
  const Column* match = nullptr;
  const Encoded encoded = EncodeTo1252(utf8Name);
  // A name that cannot be written in Windows-1252 matches no field, and it is cached as null.
  if (!encoded.invalidAt && encoded.unmappable == 0) {
    // The store's own comparison of names: trimmed, upper-cased in its code page.
    for (const Column& column : columns_) {
      int16_t equal = 0;
      // comparestring sets `equal` to -1 when the names match. Fields that hold no value keep 0
      // and never match.
      if (column.valued) store_.comparestring(column.storedName, "=", encoded.bytes, equal);
      if (equal == -1) {
        match = &column;
        break;
      }
    }
  }
  found_.emplace(key, match);
  return match;
}

std::vector<FieldSpec> SpecsOfStore(tessel32::ITessel32& store) {
  const int16_t count = store.FieldCount();
  if (count < 0 || count > 100) {
    throw Failure{{.reason = "the store's field count (" + std::to_string(count) +
                             ") is not one a store can have"}};
  }
  std::vector<FieldSpec> specs;
  int64_t recordLength = 1;
  // The store numbers its fields from 1.
  for (int16_t j = 1; j <= count; ++j) {
    FieldSpec spec;
    spec.name = store.FieldName(j);
    spec.type = store.FieldType(j);
    spec.length = store.FieldLength(j);
    if (spec.type == tessel32::kTypeText && spec.length < 0) {
      throw Failure{
          {.field = Utf8From1252(spec.name),
           .reason = "the text field's length (" + std::to_string(spec.length) + ") is negative"}};
    }
    // The bytes the layout will place, begun at 1 for the deletion flag, checked below against the
    // store's own record length.
    recordLength += std::max(WidthOf(spec.type, spec.length), 0);
    specs.push_back(std::move(spec));
  }
  // Fields of types 8 and 9, or of an unknown type, may still take bytes in a
  // file made elsewhere; the layout could not tell where the values are.
  if (recordLength != store.RecordLength()) {
    throw Failure{{.reason = "the store's fields take " + std::to_string(recordLength) +
                             " bytes of each record, its records are " +
                             std::to_string(store.RecordLength()) + " bytes long"}};
  }
  return specs;
}

// ---------------------------------------------------------------------------
// Spelling a value

std::string SpellValue(const Column& column, const char* record, bool& quoted) {
  using namespace tessel32;
  const char* bytes = record + column.offset;
  quoted = false;
  switch (column.type) {
    case kTypeText: {
      std::string_view text(bytes, static_cast<size_t>(column.width));
      // A text field is padded with blanks, so they are dropped, and an all-blank field spells the
      // empty text.
      const size_t last = text.find_last_not_of(format::kBlank);
      text = last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
      quoted = true;
      return Utf8From1252(text);
    }
    case kTypeInt16:
      return std::to_string(DecodeFixed16(bytes));
    case kTypeInt32:
      return std::to_string(DecodeFixed32(bytes));
    case kTypeByte:
      return std::to_string(static_cast<unsigned char>(bytes[0]));
    case kTypeSingle: {
      const float value = DecodeFloat(bytes);
      // A finite single is an unquoted number, and a non-finite one is a quoted spelling that
      // ParseNonFinite reads back.
      if (std::isfinite(value)) return ShortestText(value);
      quoted = true;
      return NonFiniteText<uint32_t>(value);
    }
    case kTypeDouble: {
      const double value = DecodeDouble(bytes);
      // Only a non-finite double is quoted, since JSON has no number for it.
      quoted = !std::isfinite(value);
      return RealText(value);
    }
    case kTypeCurrency:
      // Currency is always quoted text, and SetFromText reads it back through ToCurrencyScaled
      // rather than a double.
      quoted = true;
      return FieldValue::CurrencyScaled(DecodeFixed64(bytes)).ToText();
    case kTypeDate: {
      const double day = DecodeDouble(bytes);
      // The text where it reads back to the same bits; else the day number.
      try {
        std::string text = FieldValue::Date(day).ToText();
        // The date text is used only if parsing it gives back the same bits, so a day fraction the
        // text cannot show falls back to the number.
        if (std::bit_cast<uint64_t>(FieldValue::Text(text).ToDate()) ==
            std::bit_cast<uint64_t>(day)) {
          quoted = true;
          return text;
        }
      } catch (const StoreError&) {
        // Outside the calendar: the number carries it.
      }
      // The fallback is a bare number, quoted only when it is non-finite.
      quoted = !std::isfinite(day);
      return RealText(day);
    }
    default:
      return {};
  }
}

// Escapes the quote, the backslash and bytes below 0x20, and copies every other byte as it is, so
// the input is expected to be UTF-8 already. Unescaped runs are copied in one append each.
void AppendJsonString(std::string_view utf8, std::string& out) {
  out.push_back('"');
  size_t plain = 0;  // start of the run not yet copied
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(utf8.substr(plain, i - plain));
    plain = i + 1;
    switch (c) {
      case '"':
        out.append("\\\"");
        break;
      case '\\':
        out.append("\\\\");
        break;
      case '\n':
        out.append("\\n");
        break;
      case '\r':
        out.append("\\r");
        break;
      case '\t':
        out.append("\\t");
        break;
      default: {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", c);
        out.append(escape);
      }
    }
  }
  out.append(utf8.substr(plain));
  out.push_back('"');
}

// ---------------------------------------------------------------------------
// Building records

RecordBuilder::RecordBuilder(const Layout& layout, const ImportOptions& options)
    : layout_(layout),
      options_(options),
      record_(static_cast<size_t>(layout.recordLength()), tessel32::format::kBlank),
      namedBy_(layout.columns().size(), 0) {}

// For example, with nothing kept yet and a 3 GB input, only INT32_MAX bytes are reserved.
void RecordBuilder::ReserveFor(size_t inputBytes) {
  // A store addresses 2 GB, and the records kept are no more than that.
  const size_t room = static_cast<size_t>(INT32_MAX) - std::min<size_t>(kept_.size(), INT32_MAX);
  kept_.Reserve(kept_.size() + std::min(inputBytes, room));
}

void RecordBuilder::Begin() {
  // Keeps the record begun before, if any, before reusing the buffer.
  Finish();
  const auto length = static_cast<int64_t>(layout_.recordLength());
  // A store addresses 2 GB; more cannot be appended, and is not held here.
  if ((int64_t{count_} + 1) * length > INT32_MAX) {
    throw Failure{{.reason = "more records than a store file can hold"}};
  }
  // Only bytes the last record may have written are blanked again, since Field widens written_ for
  // every value set.
  std::memset(record_.data(), tessel32::format::kBlank, written_);
  record_[0] = tessel32::format::kLiveMark;
  written_ = 1;
  building_ = true;
  ++count_;
  // Every kRecordsBetweenReports records the progress callback is asked, and a false answer
  // cancels the import.
  if (count_ % kRecordsBetweenReports == 0 && options_.recordProgress &&
      !options_.recordProgress(ImportStage::kReading, count_, 0)) {
    throw Cancelled{};
  }
}

void RecordBuilder::Finish() {
  if (!building_) return;
  building_ = false;
  // Trailing blanks are cut here and restored by Write. ends_ holds each record's end offset in
  // kept_, counted from the start.
  size_t size = written_;
  while (size > 0 && record_[size - 1] == tessel32::format::kBlank) --size;
  kept_.Append(record_.data(), size);
  ends_.push_back(static_cast<uint32_t>(kept_.size()));
}

RecordBuilder::Mark RecordBuilder::Finished() {
  Finish();
  return {count_, kept_.size(), truncated_, replaced_};
}

void RecordBuilder::TakeBack(const Mark& mark) {
  building_ = false;
  count_ = mark.count;
  // Records taken back named nothing the next ones may not name.
  std::fill(namedBy_.begin(), namedBy_.end(), 0);
  flagNamedBy_ = 0;
  kept_.Truncate(mark.kept);
  ends_.resize(static_cast<size_t>(mark.count));
  truncated_ = mark.truncated;
  replaced_ = mark.replaced;
}

// Record i is the bytes of kept_ from ends_[i-1] (0 for the first) up to ends_[i]. `out` must hold
// count × recordLength bytes.
void RecordBuilder::Write(char* out, int64_t first, int64_t count) const {
  const auto length = static_cast<size_t>(layout_.recordLength());
  const char* kept = kept_.data();
  for (int64_t i = first; i < first + count; ++i) {
    const size_t begin = i == 0 ? 0 : ends_[static_cast<size_t>(i - 1)];
    const size_t size = ends_[static_cast<size_t>(i)] - begin;
    std::memcpy(out, kept + begin, size);
    std::memset(out + size, tessel32::format::kBlank, length - size);
    out += length;
  }
}

// A field named in record 3 gets stamp 3, so naming it again in record 3 fails while record 4 may
// name it. Begin makes count_ at least 1, so the starting stamps of 0 never clash.
bool RecordBuilder::NameOnce(const Column& column) {
  int32_t& namedBy = namedBy_[static_cast<size_t>(column.index)];
  if (namedBy == count_) return false;
  namedBy = count_;
  return true;
}

bool RecordBuilder::NameDeletionFlagOnce() {
  if (flagNamedBy_ == count_) return false;
  flagNamedBy_ = count_;
  return true;
}

void RecordBuilder::SetDeleted(bool deleted) {
  record_[0] = deleted ? tessel32::format::kDeletedMark : tessel32::format::kLiveMark;
}

// Widening written_ is what lets Begin blank exactly the bytes this record changed.
char* RecordBuilder::Field(const Column& column, size_t bytes) {
  written_ = std::max(written_, static_cast<size_t>(column.offset) + bytes);
  return record_.data() + column.offset;
}

void RecordBuilder::Fail(const Column& column, std::string reason) const {
  throw Failure{{.field = column.name, .reason = std::move(reason)}};
}

// A text given for a column that is not text is parsed by that column's type.
void RecordBuilder::SetText(const Column& column, std::string_view utf8) {
  if (column.type != tessel32::kTypeText) {
    SetFromText(column, utf8);
    return;
  }
  if (encoded_.size() < utf8.size()) encoded_.resize(utf8.size());
  const EncodedInto encoded = EncodeTo1252(utf8, encoded_.data());
  if (encoded.invalidAt) {
    // The byte is reported counting from 1.
    Fail(column,
         "the text is not valid UTF-8 (byte " + std::to_string(*encoded.invalidAt + 1) + ")");
  }
  if (encoded.unmappable > 0) {
    // replaced_ counts texts that had replacements, not the characters replaced.
    if (!options_.replaceUnmappable) {
      Fail(column,
           "the character " + CharacterName(encoded.firstUnmappable) + " is not in Windows-1252");
    }
    ++replaced_;
  }
  // Trailing blanks are the field's padding: they take no room.
  size_t size = encoded.size;
  while (size > 0 && encoded_[size - 1] == ' ') --size;
  const auto width = static_cast<size_t>(column.width);
  // With width 5 and "abcdefg", truncate keeps "abcde" and counts one. Without it the text fails
  // as 7 characters long in a field that holds 5.
  if (size > width) {
    if (!options_.truncate) {
      Fail(column, "the text is " + std::to_string(size) + " characters long, the field holds " +
                       std::to_string(width));
    }
    size = width;
    ++truncated_;
  }
  std::memcpy(Field(column, size), encoded_.data(), size);
}

void RecordBuilder::SetFromText(const Column& column, std::string_view text) {
  using namespace tessel32;
  if (column.type == kTypeText) {
    SetText(column, text);
    return;
  }
  // An empty text leaves a field that is not text blank.
  if (text.empty()) return;
  switch (column.type) {
    case kTypeInt16:
    case kTypeInt32:
    case kTypeByte: {
      int64_t value = 0;
      // "12" is taken and then checked against the column's range, while "1.0" or "12 " fails
      // here.
      if (!ParsesWhole(text, value)) Fail(column, Quoted(text) + " is not a whole number");
      SetInteger(column, value, false);
      return;
    }
    case kTypeSingle: {
      float value = 0;
      // Non-finite spellings are tried first. A text no float can hold but a double can, such as
      // "1e39", is reported as out of range rather than as no number.
      if (!ParseNonFinite<uint32_t>(text, value) && !ParsesWhole(text, value)) {
        double wide = 0;
        if (ParsesWhole(text, wide))
          Fail(column, Quoted(text) + " is out of a single field's range");
        Fail(column, Quoted(text) + " is not a number a single field holds");
      }
      EncodeFloat(Field(column), value);
      return;
    }
    case kTypeDouble:
    case kTypeDate: {
      double value = 0;
      // A number is taken as the date's day number, and anything else is parsed as date text.
      if (!ParseNonFinite<uint64_t>(text, value) && !ParsesWhole(text, value)) {
        if (column.type == kTypeDouble) {
          Fail(column, Quoted(text) + " is not a number a double field holds");
        }
        try {
          value = FieldValue::Text(std::string(text)).ToDate();
        } catch (const StoreError&) {
          Fail(column, Quoted(text) + " is not a date (YYYY-MM-DD or YYYY-MM-DD HH:MM:SS)");
        }
      }
      EncodeDouble(Field(column), value);
      return;
    }
    case kTypeCurrency: {
      try {
        EncodeFixed64(Field(column), FieldValue::Text(std::string(text)).ToCurrencyScaled());
      } catch (const StoreError& e) {
        Fail(column,
             Quoted(text) + (e.number() == err::kOverflow ? " is out of a currency field's range"
                                                          : " is not a currency amount"));
      }
      return;
    }
    default:
      return;
  }
}

void RecordBuilder::SetInteger(const Column& column, int64_t value, bool isUnsigned) {
  using namespace tessel32;
  // An unsigned value above INT64_MAX always fails. It is called "the number" because its int64
  // form would print negative.
  const auto range = [&](int64_t low, int64_t high) {
    if (isUnsigned || value < low || value > high) {
      Fail(column, std::string(isUnsigned ? "the number" : std::to_string(value)) +
                       " is out of the field's range (" + std::to_string(low) + " to " +
                       std::to_string(high) + ")");
    }
  };
  switch (column.type) {
    case kTypeInt16:
      range(INT16_MIN, INT16_MAX);
      EncodeFixed16(Field(column), static_cast<int16_t>(value));
      return;
    case kTypeInt32:
      range(INT32_MIN, INT32_MAX);
      EncodeFixed32(Field(column), static_cast<int32_t>(value));
      return;
    case kTypeByte:
      range(0, 255);
      *Field(column) = static_cast<char>(value);
      return;
    case kTypeCurrency:
      // Whole amounts, scaled by 10 000 without leaving 64 bits.
      range(INT64_MIN / 10000, INT64_MAX / 10000);
      EncodeFixed64(Field(column), value * 10000);
      return;
    case kTypeText:
      Fail(column, "a number where the field holds a text");
    // An unsigned value is turned back to uint64 first, so a number above INT64_MAX keeps its size
    // in the double.
    default:
      // Singles, doubles and dates take the number as a double.
      if (isUnsigned) {
        SetReal(column, static_cast<double>(static_cast<uint64_t>(value)));
      } else {
        SetReal(column, static_cast<double>(value));
      }
  }
}

void RecordBuilder::SetReal(const Column& column, double value) {
  using namespace tessel32;
  switch (column.type) {
    case kTypeSingle: {
      const float single = SingleOf(value);
      // A finite value that rounds to an infinite single is out of range, while an infinity given
      // in the input is stored as it is.
      if (std::isinf(single) && std::isfinite(value)) {
        Fail(column, ShortestText(value) + " is out of a single field's range");
      }
      EncodeFloat(Field(column), single);
      return;
    }
    case kTypeDouble:
    case kTypeDate:
      EncodeDouble(Field(column), value);
      return;
    case kTypeCurrency:
      try {
        // Any failure converting the double to a scaled amount is reported as out of the field's
        // range.
        EncodeFixed64(Field(column), FieldValue::Double(value).ToCurrencyScaled());
      } catch (const StoreError&) {
        Fail(column, ShortestText(value) + " is out of a currency field's range");
      }
      return;
    case kTypeText:
      Fail(column, "a number where the field holds a text");
    default:
      // Whole-number fields and any others reach this, so a real such as 2.5 given for an int16
      // field fails.
      Fail(column, ShortestText(value) + " is not a whole number");
  }
}

}  // namespace tessel_convert
