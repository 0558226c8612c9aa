// Seams for the tests and fuzzers of imports: ImportInto and ImportIntoFile
// with the JSON reader chosen, so the two readers can be compared.
#pragma once

#include <string>
#include <vector>

#include "converter.h"
#include "tessel_convert/convert.h"

namespace tessel_convert {

// ImportInto and ImportIntoFile reading JSON as `reading` says.
ImportResult ImportIntoWith(tessel32::ITessel32& store, Format format,
                            const std::vector<std::string>& inputs, const ImportOptions& options,
                            const std::string& storeName, JsonReading reading);
ImportResult ImportIntoFileWith(const std::string& storePath, Format format,
                                const std::vector<std::string>& inputs,
                                const ImportOptions& options, JsonReading reading);

}  // namespace tessel_convert
