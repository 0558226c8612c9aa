// FieldValue conversions, as tables of cases.
#include "tessel32/field_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "tessel32/store_error.h"

namespace tessel32 {
namespace {

using FV = FieldValue;

// Pairs a value with the exact text that ToText must give for it.
struct TextCase {
  FieldValue value;
  std::string text;
};

// Doubles keep 15 significant digits, so 0.1 + 0.2 prints as 0.3 and 1/3 prints with fifteen
// threes. They switch to exponent form from 1e15 up and at 1e-5, while 0.0001 stays plain. Singles
// keep 7 digits, and -0 prints as 0. Currency drops trailing zeros, so -15000 prints as -1.5. A
// date is a day number counted from 1899-12-30, and its fraction is the time of day counted
// forward even below zero: -1.25 is day -1 plus six hours.
TEST(FieldValueTest, ToTextIsOrdinaryDecimalText) {
  const TextCase cases[] = {
      {FV(), ""},
      {FV::Text(" as is "), " as is "},
      {FV::Int16(-32768), "-32768"},
      {FV::Int32(8224), "8224"},
      {FV::Byte(255), "255"},
      {FV::Double(2.5), "2.5"},
      {FV::Double(-0.0), "0"},
      {FV::Double(0.1 + 0.2), "0.3"},
      {FV::Double(123456789012345.0), "123456789012345"},
      {FV::Double(1e15), "1E+15"},
      {FV::Double(1e-5), "1E-05"},
      {FV::Double(0.0001), "0.0001"},
      {FV::Double(1.0 / 3), "0.333333333333333"},
      {FV::Single(1.0f / 3), "0.3333333"},
      {FV::Single(16777216.0f), "1.677722E+07"},
      {FV::CurrencyScaled(12346), "1.2346"},
      {FV::CurrencyScaled(-15000), "-1.5"},
      {FV::CurrencyScaled(INT64_MIN), "-922337203685477.5808"},
      {FV::Date(36526), "2000-01-01"},
      {FV::Date(36526.5), "2000-01-01 12:00:00"},
      {FV::Date(0), "1899-12-30"},
      {FV::Date(-1.25), "1899-12-29 06:00:00"},
      {FV::Date(2958465.99999), "9999-12-31 23:59:59"},
      {FV::Date(-657434), "0100-01-01"},
      {FV::Date(-657434.5), "0100-01-01 12:00:00"},
      // The time rounds to the second, carrying into the next day, but never
      // past the last day of the range.
      {FV::Date(36526.999999), "2000-01-02"},
      {FV::Date(-657434.999999), "0100-01-02"},
      {FV::Date(2958465.999999), "9999-12-31 23:59:59"},
      {FV::Date(std::nextafter(2958466.0, 0.0)), "9999-12-31 23:59:59"},
      {FV::Double(NAN), "NaN"},
  };
  // Streaming the expected text names the failing case in the report.
  for (const TextCase& c : cases) EXPECT_EQ(c.value.ToText(), c.text) << c.text;
}

struct NumberCase {
  std::string text;
  double value;
};

// Surrounding spaces, a sign, a bare leading or trailing point and an exponent are all accepted.
// Underflow such as 1e-400 gives 0 rather than an error.
TEST(FieldValueTest, NumberTextsParse) {
  const NumberCase cases[] = {
      {"12", 12},
      {"  -12  ", -12},
      {"+1.5", 1.5},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"1E-2", 0.01},
      {"-0", 0},
      {"1e-400", 0},
      {"0e999999", 0},
      {"00012", 12},
      {"2.50", 2.5},
      {"1.7976931348623157e308", 1.7976931348623157e308},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(FV::Text(c.text).ToDouble(), c.value) << c.text;
}

// Passes only if f throws a StoreError whose number, source and description all match the
// library's standard ones for number. A call that returns records a failure, and an exception of
// another type escapes and fails the test.
void ExpectError(int number, const std::function<void()>& f, const std::string& what) {
  try {
    f();
    ADD_FAILURE() << what << ": no error";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.number(), number) << what;
    EXPECT_EQ(e.source(), kLibraryName) << what;
    EXPECT_EQ(e.description(), StoreError::StandardDescription(number)) << what;
  }
}

// Only spaces are trimmed, since "\t1" fails where "  -12  " passes. A comma point, hex, the words
// nan and inf, and stray exponents are all a type mismatch for each of the three conversions.
// 1e309 is well formed but beyond double range, so it overflows instead.
TEST(FieldValueTest, TextsThatAreNoNumberAreATypeMismatch) {
  for (const char* text :
       {"", " ", "abc", "1 2", "1e", "e5", "--1", "1.2.3", "0x10", "\t1", "1,5", "nan", "inf"}) {
    ExpectError(
        err::kTypeMismatch, [&] { FV::Text(text).ToDouble(); }, text);
    ExpectError(
        err::kTypeMismatch, [&] { FV::Text(text).ToInt16(); }, text);
    ExpectError(
        err::kTypeMismatch, [&] { FV::Text(text).ToCurrencyScaled(); }, text);
  }
  ExpectError(
      err::kOverflow, [] { FV::Text("1e309").ToDouble(); }, "1e309");
}

// Halves round to the even neighbour: 2.5 gives 2 and -3.5 gives -4. The text path goes through
// std::to_string, which writes six decimals such as "2.500000". -32768.5 rounds to the even -32768
// and so stays inside Int16.
TEST(FieldValueTest, IntegerKindsRoundHalfToEven) {
  const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},         {2.5, 2},
                                          {-2.5, -2}, {-3.5, -4},       {2.4, 2},
                                          {2.6, 3},   {32767.4, 32767}, {-32768.5, -32768}};
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(FV::Double(in).ToInt16(), out) << in;
    EXPECT_EQ(FV::Text(std::to_string(in)).ToInt32(), out) << in;
  }
  // Currency rounds from its scaled integer: 25000 is exactly 2.5 and gives 2, while -25001 lies
  // past the half and gives -3.
  EXPECT_EQ(FV::CurrencyScaled(25000).ToInt16(), 2);    // 2.5
  EXPECT_EQ(FV::CurrencyScaled(35000).ToInt16(), 4);    // 3.5
  EXPECT_EQ(FV::CurrencyScaled(-25001).ToInt16(), -3);  // -2.5001
  EXPECT_EQ(FV::Byte(200).ToInt16(), 200);
  EXPECT_EQ(FV().ToInt32(), 0);
}

// 32767.5 rounds half to even up to 32768, one past the Int16 maximum. NaN and infinity overflow
// here rather than being a mismatch.
TEST(FieldValueTest, ValuesOutsideTheRangeOverflow) {
  const std::pair<FieldValue, const char*> int16s[] = {
      {FV::Double(32767.5), "32767.5"}, {FV::Int32(40000), "40000"},
      {FV::Double(NAN), "nan"},         {FV::Double(INFINITY), "inf"},
      {FV::Text("-32769"), "-32769"},   {FV::CurrencyScaled(INT64_MAX), "max currency"}};
  for (const auto& entry : int16s) {
    const FieldValue& value = entry.first;  // clang 14 cannot capture a structured binding
    ExpectError(
        err::kOverflow, [&] { value.ToInt16(); }, entry.second);
  }
  ExpectError(
      err::kOverflow, [] { FV::Int16(-1).ToByte(); }, "byte -1");
  // 255.5 rounds half to even up to 256, one past the largest byte.
  ExpectError(
      err::kOverflow, [] { FV::Double(255.5).ToByte(); }, "byte 255.5 rounds to 256");
  ExpectError(
      err::kOverflow, [] { FV::Double(2147483647.5).ToInt32(); }, "int32");
  ExpectError(
      err::kOverflow, [] { FV::Double(1e39).ToSingle(); }, "single");
  ExpectError(
      err::kOverflow, [] { FV::Double(1e15).ToCurrencyScaled(); }, "currency");
  // The fifth decimal makes a scaled 9223372036854775807.5, which rounds to the even ...808, one
  // past INT64_MAX.
  ExpectError(
      err::kOverflow, [] { FV::Text("922337203685477.58075").ToCurrencyScaled(); }, "cy");
  ExpectError(
      err::kOverflow, [] { FV::Text("1e9999999999").ToCurrencyScaled(); }, "cy 1e9999999999");
  ExpectError(
      err::kOverflow, [] { FV::Double(3e6).ToDate(); }, "date");
  // -657435 is the day before 0100-01-01 and 2958466 the day after 9999-12-31, so neither, nor
  // NaN, can be written as a date.
  for (const double day : {-657435.0, 2958466.0, double(NAN)}) {
    ExpectError(
        err::kOverflow, [&] { FV::Date(day).ToText(); }, "date text " + std::to_string(day));
  }
}

// Text rounds exactly in decimal, half to even at the fourth place. 1.23455 scales to 12345.5 and
// gives 12346, 1.23465 scales to 12346.5 and gives 12346, and 0.000051 lies past the half and
// gives 1.
TEST(FieldValueTest, CurrencyIsScaledByTenThousandAndRoundsExactly) {
  const std::pair<const char*, int64_t> texts[] = {
      {"1.23456", 12346},
      {"1.23455", 12346},
      {"1.23465", 12346},
      {"0.00005", 0},
      {"0.00015", 2},
      {"-0.00015", -2},
      {"0.000051", 1},
      {"12", 120000},
      {"1e-9", 0},
      {"1e2", 1000000},
      {"-922337203685477.5808", INT64_MIN},
      {"922337203685477.5807", INT64_MAX},
      // Zero with any exponent, in time bounded by the text's length.
      {"0e9999999999", 0},
      {"-0e9999999999", 0},
      {" 0.000E+99999999999 ", 0},
      {"000e999999999999999999", 0},
      {"0.0e9999999999", 0},
      {"0e-9999999999", 0},
  };
  for (const auto& [text, scaled] : texts) {
    EXPECT_EQ(FV::Text(text).ToCurrencyScaled(), scaled) << text;
  }
  EXPECT_EQ(FV::Double(1.23456).ToCurrencyScaled(), 12346);
  EXPECT_EQ(FV::Int32(-7).ToCurrencyScaled(), -70000);
  EXPECT_DOUBLE_EQ(FV::CurrencyScaled(12346).ToDouble(), 1.2346);
}

// Date texts need four-digit years and two-digit fields, and may carry a time after a space or T.
// A plain number text is read as a day number. Impossible days, months and hours are a type
// mismatch.
TEST(FieldValueTest, DatesAreDayNumbers) {
  EXPECT_EQ(FV::Text("2000-01-01").ToDate(), 36526);
  EXPECT_EQ(FV::Text(" 2000-01-01T06:00 ").ToDate(), 36526.25);
  EXPECT_EQ(FV::Text("1899-12-29 06:00:00").ToDate(), -1.25);
  EXPECT_EQ(FV::Text("36526.5").ToDate(), 36526.5);
  EXPECT_EQ(FV::Int16(2).ToDate(), 2);
  EXPECT_EQ(FV::Date(36526.5).ToDouble(), 36526.5);
  for (const char* text :
       {"2001-02-29", "2000-13-01", "2000-01-01 24:00", "99-01-01", "2000-1-1"}) {
    ExpectError(
        err::kTypeMismatch, [&] { FV::Text(text).ToDate(); }, text);
  }
  // Every date text reads back as the same day number.
  for (double day : {-657434.0, -657434.5, -1.25, 0.0, 1.5, 36526.75, 2958465.0}) {
    EXPECT_EQ(FV::Text(FV::Date(day).ToText()).ToDate(), day) << day;
  }
  // The range's ends, to the last representable fraction: the text names a
  // day of the range and reads back as a date.
  for (double day : {std::nextafter(-657435.0, 0.0), -657434.999999, -657434.0, 2958465.0,
                     2958465.999999, std::nextafter(2958466.0, 0.0)}) {
    const std::string text = FV::Date(day).ToText();
    // The year is fixed-width and zero-padded, so comparing strings orders dates, and text[4]
    // being '-' confirms a four-digit year.
    EXPECT_TRUE(text >= "0100-01-01" && text < "9999-12-32" && text[4] == '-') << text;
    EXPECT_NO_THROW(FV::Text(text).ToDate()) << text;
  }
}

// From "2.5", Int16 and Byte round half to even down to 2 and Currency scales to 25000. Text
// returns the value unchanged, and Empty gives the empty value.
TEST(FieldValueTest, ConvertToGivesTheTargetKind) {
  const FieldValue v = FV::Text("2.5");
  EXPECT_EQ(v.ConvertTo(FieldKind::Int16), FV::Int16(2));
  EXPECT_EQ(v.ConvertTo(FieldKind::Double), FV::Double(2.5));
  EXPECT_EQ(v.ConvertTo(FieldKind::Currency), FV::CurrencyScaled(25000));
  EXPECT_EQ(v.ConvertTo(FieldKind::Byte), FV::Byte(2));
  EXPECT_EQ(v.ConvertTo(FieldKind::Text), v);
  EXPECT_EQ(v.ConvertTo(FieldKind::Empty), FV());
  EXPECT_EQ(FV::Int16(7).ConvertTo(FieldKind::Single), FV::Single(7));
}

}  // namespace
}  // namespace tessel32
