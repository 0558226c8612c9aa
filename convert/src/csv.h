// Comma-separated values as RFC 4180 has them: rows end in CR LF (a lone LF
// is taken too), a value holding a comma, a quote or a line break is quoted,
// and a quote inside quotes is doubled.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tessel_convert {

// A malformed row: the line it is on (from 1) and what is wrong.
struct CsvError {
  int64_t line;
  std::string reason;
};

class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : text_(text) {}

  // Reads the next row into `cells` and the line it begins on into `line`;
  // false after the last row.  Empty lines are passed over.  Throws CsvError
  // for a quote inside an unquoted value, anything but a comma or a line end
  // after a closing quote, and a quoted value that never ends.  The cells
  // point into the text, or for a value with doubled quotes into the
  // reader: they stay valid until the next call.
  bool Next(std::vector<std::string_view>& cells, int64_t& line);

 private:
  std::string_view text_;
  size_t at_ = 0;
  int64_t line_ = 1;
  // The values of the row that had doubled quotes, one a cell: a deque, so
  // that a value made for a later cell leaves the earlier ones where they are.
  std::deque<std::string> unquoted_;
};

// Appends `value` to `out` as one value of a row, quoted where it must be.
void AppendCsvValue(std::string_view value, std::string& out);

}  // namespace tessel_convert
