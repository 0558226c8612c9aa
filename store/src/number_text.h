// Number and date texts, independent of the process's locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessel32 {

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

// OLE Automation dates: days since 1899-12-30, the fraction the time of day.
inline constexpr double kMinOleDate = -657434.0;  // 0100-01-01
inline constexpr double kMaxOleDate = 2958466.0;  // exclusive: 10000-01-01
bool IsValidOleDate(double dayNumber);
// "YYYY-MM-DD", or "YYYY-MM-DD HH:MM:SS" when there is a time of day.
// Raises StoreError 6 for a value outside the dates' range.
std::string FormatOleDate(double dayNumber);
// Parses the form above ('T' may stand for the blank, seconds optional).
std::optional<double> ParseOleDate(std::string_view text);

}  // namespace tessel32
