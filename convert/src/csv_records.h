// A CSV file's rows as records: the header row names the fields, every
// other row is a live record.
#pragma once

#include <string_view>

#include "layout.h"

namespace tessel_convert {

// Adds a record to `builder` for each row of `text` after the header.
// Throws Failure naming the line (and the field) for a header naming a field
// the layout lacks or one field twice, a row with another count of values,
// a malformed row, and a value its field cannot hold.
void ReadCsvRecords(std::string_view text, const Layout& layout, RecordBuilder& builder);

}  // namespace tessel_convert
