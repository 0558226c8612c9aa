// Import and export on the data file.  Each runs on a store object of its
// own, opened on the data file beside the window's: the conversion reads
// and appends whole records, which it does only through the store library's
// own objects, and the window's object counts the appended records at once,
// as it counts another program's.
#pragma once

#include <string>
#include <vector>

#include "tessel_convert/convert.h"

namespace clipcase {

// Appends the records of `inputs` to the data file `dataFile` (a store
// name, as the window's object was opened with).  A data file that is no
// longer there is a problem, not made anew.
tessel_convert::ImportResult importIntoDataFile(const std::string& dataFile,
                                                tessel_convert::Format format,
                                                const std::vector<std::string>& inputs,
                                                const tessel_convert::ImportOptions& options);

// Writes the data file's records to the file (JSON, CSV) or into the folder
// (Markdown) `target`.
tessel_convert::ExportResult exportDataFile(const std::string& dataFile,
                                            tessel_convert::Format format,
                                            const std::string& target,
                                            const tessel_convert::Progress& progress);

}  // namespace clipcase
