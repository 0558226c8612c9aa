// Number and date texts, independent of the process's locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessel32 {

// Raises StoreError 6, the overflow of a number or a date.
[[noreturn]] void Overflow();

// A decimal number text: optional surrounding blanks, a sign, digits with an
// optional decimal point, and an optional exponent.  nullopt when `text` is
// not of that form.  Raises StoreError 6 when the value is beyond a double.
std::optional<double> ParseDouble(std::string_view text);

// The same grammar, exactly as a currency amount times 10 000, rounded half to
// even.  nullopt when not a number; StoreError 6 when out of range.
std::optional<int64_t> ParseCurrencyScaled(std::string_view text);

// Ordinary decimal text with up to `significantDigits` digits ("2.5", "1E+20").
std::string FormatReal(double value, int significantDigits);
// A currency amount with up to four decimals ("1.2346", "2").
std::string FormatCurrency(int64_t scaled);

// OLE Automation dates: days since 1899-12-30, the fraction the time of day
// (counted forward from midnight before the epoch too, so -1.25 is
// 1899-12-29 06:00).  A date is valid when its day lies in 0100-01-01 to
// 9999-12-31, at any time of that day.
inline constexpr double kFirstOleDay = -657434.0;  // 0100-01-01
inline constexpr double kLastOleDay = 2958465.0;   // 9999-12-31
bool IsValidOleDate(double dayNumber);
// "YYYY-MM-DD", or "YYYY-MM-DD HH:MM:SS" when there is a time of day, the time
// rounded to the second; the text is always a day of the range.  Raises
// StoreError 6 for a value outside the range.
std::string FormatOleDate(double dayNumber);
// Parses the form above ('T' may stand for the blank, seconds optional).
std::optional<double> ParseOleDate(std::string_view text);

}  // namespace tessel32
