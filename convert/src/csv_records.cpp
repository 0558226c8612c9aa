/*
 * Turns CSV text into records. CsvReader hands out one row at a time. The first row is matched to
 * the layout's columns. Each later row opens a record with Begin and sets its cells, in header
 * order, with SetFromText. A Failure or a CsvError from any row ends the read as a Failure whose
 * record is "line N".
 */
#include "csv_records.h"

#include <algorithm>
#include <string>
#include <vector>

#include "csv.h"

namespace tessel_convert {

namespace {

// Counts with the right noun form, for example Count(1, "value", "values") gives "1 value" and
// Count(3, ...) gives "3 values".
std::string Count(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The columns the header row names, in its order.
std::vector<const Column*> HeaderColumns(const std::vector<std::string_view>& names,
                                         const Layout& layout) {
  std::vector<const Column*> header;
  for (const std::string_view name : names) {
    const Column* column = layout.Find(name);
    if (column == nullptr) {
      throw Failure{{.field = std::string(name), .reason = "the store has no field of this name"}};
    }
    // The repeat check compares the columns Find returned, so two spellings that Find resolves to
    // the same column count as one field named twice.
    if (std::find(header.begin(), header.end(), column) != header.end()) {
      throw Failure{{.field = std::string(name), .reason = "the header names this field twice"}};
    }
    header.push_back(column);
  }
  return header;
}

}  // namespace

void ReadCsvRecords(std::string_view text, const Layout& layout, RecordBuilder& builder) {
  builder.ReserveFor(text.size());
  CsvReader reader(text);
  std::vector<std::string_view> cells;
  int64_t line = 0;
  std::vector<const Column*> header;
  try {
    // Empty text, or text of empty lines only, has no header row and adds no record, without an
    // error.
    if (!reader.Next(cells, line)) return;
    header = HeaderColumns(cells, layout);
  } catch (Failure& failure) {
    // A header Failure already names the field; the line the header began on is added here.
    failure.problem.record = "line " + std::to_string(line);
    throw;
  } catch (const CsvError& e) {
    throw Failure{{.record = "line " + std::to_string(e.line), .reason = e.reason}};
  }
  while (true) {
    try {
      if (!reader.Next(cells, line)) break;
      // Every row must have exactly as many values as the header, for example 3 cells against 2
      // fields fails with "the row has 3 values, the header 2 fields".
      if (cells.size() != header.size()) {
        throw Failure{{.reason = "the row has " + Count(cells.size(), "value", "values") +
                                 ", the header " + Count(header.size(), "field", "fields")}};
      }
      builder.Begin();
      // The cells stay valid only until the next call of Next, so each row's values are handed to
      // the builder before the loop reads on.
      for (size_t i = 0; i < cells.size(); ++i) builder.SetFromText(*header[i], cells[i]);
    } catch (Failure& failure) {
      failure.problem.record = "line " + std::to_string(line);
      throw;
    } catch (const CsvError& e) {
      // A CsvError carries its own line, which for a quoted value spanning lines can be past the
      // line the row began on.
      throw Failure{{.record = "line " + std::to_string(e.line), .reason = e.reason}};
    }
  }
}

}  // namespace tessel_convert
