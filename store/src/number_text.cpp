/*
 * Converts between text and the store's numbers, currency values and dates. One decimal reader
 * yields a sign, the significant digits and a power of ten; from these a double, or a currency
 * value scaled by 10^4, is built. Values too large throw err::kOverflow through Overflow(). Dates
 * are OLE day numbers, counted from 1899-12-30 with the time as the fraction. They are converted
 * to and from YYYY-MM-DD[ HH:MM[:SS]] text through proleptic Gregorian day counts.
 */
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "tessel32/store_error.h"
#include "text.h"

namespace tessel32 {

namespace {

// A parsed decimal: the value is digits x 10^exponent, digits without leading zeros.
struct Decimal {
  bool negative = false;
  // Empty for a zero of any spelling, such as "0.000" or "-0e5".
  std::string digits;
  int64_t exponent = 0;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Trims blanks, then reads an optional sign, digits with an optional point, and an optional
// exponent. It needs at least one mantissa digit and nothing after the number, so ".5" and "5."
// parse but "." and "1e" do not. Example: "-012.50e1" gives negative, digits "1250" and exponent
// -2 + 1 = -1.
std::optional<Decimal> ParseDecimal(std::string_view text) {
  text = TrimBlanks(text);
  Decimal d;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
  size_t mantissaDigits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) d.digits += text[i];
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) {
      d.digits += text[i];
      --d.exponent;
    }
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i == text.size() || !IsDigit(text[i])) return std::nullopt;
    int64_t e = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      if (e < 1'000'000'000) e = e * 10 + (text[i] - '0');  // saturates; far beyond any range
    }
    d.exponent += negativeExponent ? -e : e;
  }
  if (i != text.size()) return std::nullopt;
  const size_t firstNonZero = d.digits.find_first_not_of('0');
  d.digits.erase(0, firstNonZero == std::string::npos ? d.digits.size() : firstNonZero);
  return d;
}

}  // namespace

void Overflow() {
  throw StoreError::Standard(err::kOverflow);
}

std::optional<double> ParseDouble(std::string_view text) {
  const std::optional<Decimal> d = ParseDecimal(text);
  if (!d) return std::nullopt;
  if (d->digits.empty()) return 0.0;
  // Magnitude of the leading digit; decides over- and underflow before parsing.
  const int64_t magnitude = d->exponent + static_cast<int64_t>(d->digits.size()) - 1;
  // A leading digit below 10^-330 lies under every subnormal double, so the result is a zero that
  // keeps the sign, without parsing.
  if (magnitude > 308) Overflow();
  if (magnitude < -330) return d->negative ? -0.0 : 0.0;
  // The canonical text has no sign, point or blanks, so from_chars reads it whole: digits "1250"
  // with exponent -1 read "1250e-1", which is 125.
  const std::string canonical = d->digits + "e" + std::to_string(d->exponent);
  double value = 0;
  const auto [ptr, ec] =
      std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
  // from_chars leaves value unmodified when out of range. A large magnitude such as 2e308 has
  // overflowed and throws; a small one has underflowed and becomes zero, and the negation below
  // turns it into -0.0 for a negative.
  if (ec == std::errc::result_out_of_range) {
    if (magnitude > 0) Overflow();
    value = 0;
  }
  return d->negative ? -value : value;
}

// The result counts ten-thousandths: "1.5" gives 15000.
std::optional<int64_t> ParseCurrencyScaled(std::string_view text) {
  const std::optional<Decimal> d = ParseDecimal(text);
  if (!d) return std::nullopt;
  // Zero, whatever its exponent; the scaling below is bounded by the digits.
  if (d->digits.empty()) return 0;
  // Example: "1.23455" has digits "123455" and exponent -5, so scale is -1 and kept is 5. The
  // first five digits give 12345, and the dropped "5" is rounded below.
  const int64_t scale = d->exponent + 4;  // power of ten of the scaled value's last digit
  const int64_t kept = static_cast<int64_t>(d->digits.size()) + std::min<int64_t>(scale, 0);
  // The scaled integer has kept digits followed by scale zeros. At most 19 digits stay below
  // 10^19, which fits uint64 even after rounding adds one.
  if (kept + std::max<int64_t>(scale, 0) > 19) Overflow();
  uint64_t magnitude = 0;  // at most 19 digits: fits
  for (int64_t i = 0; i < kept; ++i) magnitude = magnitude * 10 + (d->digits[i] - '0');
  for (int64_t i = 0; i < scale; ++i) magnitude *= 10;
  if (scale < 0) {
    // Round the dropped digits half to even.
    const int64_t firstDropped = std::max<int64_t>(kept, 0);
    const int64_t leadingZeros = firstDropped - kept;  // implied zeros before the digits
    int cmp = -1;                                      // dropped part compared with one half
    // Implied zeros mean the dropped part starts with a zero and is under one half. Otherwise its
    // first digit decides, and a 5 is exactly one half only when nothing but zeros follows it.
    if (leadingZeros == 0 && firstDropped < static_cast<int64_t>(d->digits.size())) {
      const char first = d->digits[firstDropped];
      if (first > '5') {
        cmp = 1;
      } else if (first == '5') {
        cmp = d->digits.find_first_not_of('0', firstDropped + 1) == std::string::npos ? 0 : 1;
      }
    }
    // Example: 12345 with an exact half dropped is odd and becomes 12346, that is 1.2346.
    // "0.00005" keeps 0, which is even.
    if (cmp > 0 || (cmp == 0 && (magnitude & 1) != 0)) magnitude += 1;
  }
  // A negative may reach INT64_MAX + 1, the size of INT64_MIN. Negating in unsigned arithmetic
  // with ~magnitude + 1 keeps that case from overflowing.
  const uint64_t limit = static_cast<uint64_t>(INT64_MAX) + (d->negative ? 1 : 0);
  if (magnitude > limit) Overflow();
  if (d->negative) return static_cast<int64_t>(~magnitude + 1);
  return static_cast<int64_t>(magnitude);
}

// Up to 7 significant digits are written from the value rounded to float, and more from the
// double. The general format picks fixed or exponent form as printf's %g does, drops trailing
// zeros, and marks the exponent with E. Example: 1234567890.0 with 7 digits gives "1.234568E+09".
// Negative zero gives "0", and a failed conversion gives empty text.
std::string FormatReal(double value, int significantDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return "0";
  char buffer[64];
  const auto [end, ec] =
      significantDigits <= 7
          ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                          std::chars_format::general, significantDigits)
          : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                          significantDigits);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

// Writes the fraction's four places with trailing zeros, and a bare point, dropped: 15000 gives
// "1.5", 10000 gives "1", -12345 gives "-1.2345".
std::string FormatCurrency(int64_t scaled) {
  const bool negative = scaled < 0;
  // Negating in unsigned arithmetic keeps INT64_MIN from overflowing.
  const uint64_t magnitude =
      negative ? ~static_cast<uint64_t>(scaled) + 1 : static_cast<uint64_t>(scaled);
  std::string text = std::to_string(magnitude / 10000);
  uint64_t fraction = magnitude % 10000;
  if (fraction != 0) {
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(fraction));
    std::string f(digits);
    f.erase(f.find_last_not_of('0') + 1);
    text += "." + f;
  }
  return negative ? "-" + text : text;
}

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day ends each year. An era is 400 years of 146097
  // days, and 719468 moves the count from 0000-03-01 to 1970-01-01.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d) {
  // The inverse: shifts to days since 0000-03-01, splits them into era, year of era and day of
  // year from March, then maps the month back to January-based.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<int64_t>(yoe) + era * 400 + (*m <= 2);
}

// Day 0 of the OLE day numbers, as days since 1970; day number n falls on day n + kOleEpoch.
const int64_t kOleEpoch = DaysFromCivil(1899, 12, 30);

// m must lie in 1..12; leap years follow the Gregorian rule.
unsigned DaysInMonth(int64_t y, unsigned m) {
  static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

// Reads exactly `width` digits at text[*i].
bool ReadDigits(std::string_view text, size_t* i, int width, unsigned* out) {
  unsigned v = 0;
  // Advances *i past each digit read, also on failure; *out is set only on success.
  for (int k = 0; k < width; ++k, ++*i) {
    if (*i >= text.size() || !IsDigit(text[*i])) return false;
    v = v * 10 + static_cast<unsigned>(text[*i] - '0');
  }
  *out = v;
  return true;
}

bool Expect(std::string_view text, size_t* i, char c) {
  if (*i >= text.size() || text[*i] != c) return false;
  ++*i;
  return true;
}

}  // namespace

bool IsValidOleDate(double dayNumber) {
  // The days past either end begin at kFirstOleDay - 1 (its time counting
  // forward from that midnight) and at kLastOleDay + 1.
  return dayNumber > kFirstOleDay - 1 && dayNumber < kLastOleDay + 1;
}

std::string FormatOleDate(double dayNumber) {
  if (!IsValidOleDate(dayNumber)) Overflow();
  // Truncating toward zero and taking the fraction's absolute value makes the time count forward
  // from midnight on both sides of day 0. Example: -1.25 is 1899-12-29 06:00.
  int64_t day = static_cast<int64_t>(std::trunc(dayNumber));
  auto seconds = static_cast<int64_t>(std::nearbyint(std::fabs(dayNumber - day) * 86400));
  if (seconds >= 86400) {
    // The last half second of a day rounds to the next midnight, except on
    // the last day of the range: there it stays the day's last second, so the
    // text never names a day the range does not hold.
    if (day < static_cast<int64_t>(kLastOleDay)) {
      seconds -= 86400;
      day += 1;
    } else {
      seconds = 86399;
    }
  }
  int64_t y;
  unsigned m, d;
  CivilFromDays(day + kOleEpoch, &y, &m, &d);
  char buffer[64];
  // A time of exactly midnight writes the date alone.
  if (seconds == 0) {
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u", static_cast<long long>(y), m, d);
  } else {
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u %02d:%02d:%02d",
                  static_cast<long long>(y), m, d, static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  }
  return buffer;
}

// After trimming, accepts YYYY-MM-DD, optionally followed by a blank or T and then HH:MM with an
// optional :SS, and nothing else. A year below 100, or any field outside its calendar range, gives
// nullopt.
std::optional<double> ParseOleDate(std::string_view text) {
  text = TrimBlanks(text);
  size_t i = 0;
  unsigned y, m, d, hh = 0, mm = 0, ss = 0;
  if (!ReadDigits(text, &i, 4, &y) || !Expect(text, &i, '-') || !ReadDigits(text, &i, 2, &m) ||
      !Expect(text, &i, '-') || !ReadDigits(text, &i, 2, &d)) {
    return std::nullopt;
  }
  if (i < text.size()) {
    if (text[i] != ' ' && text[i] != 'T') return std::nullopt;
    ++i;
    if (!ReadDigits(text, &i, 2, &hh) || !Expect(text, &i, ':') || !ReadDigits(text, &i, 2, &mm)) {
      return std::nullopt;
    }
    if (i < text.size() && (!Expect(text, &i, ':') || !ReadDigits(text, &i, 2, &ss))) {
      return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
  }
  if (y < 100 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m) || hh > 23 || mm > 59 ||
      ss > 59) {
    return std::nullopt;
  }
  // Example: "1899-12-29 06:00" gives days -1 and time 0.25, hence -1.25, which FormatOleDate
  // writes back as the same text.
  const double days = static_cast<double>(DaysFromCivil(y, m, d) - kOleEpoch);
  const double time = (hh * 3600 + mm * 60 + ss) / 86400.0;
  // Before the epoch the time of day still counts forward from midnight.
  return days >= 0 ? days + time : days - time;
}

}  // namespace tessel32
