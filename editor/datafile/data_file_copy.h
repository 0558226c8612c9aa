// Saving every record of the open data file into another file.
#pragma once

#include <QString>
#include <optional>

#include "datafile/file_replacement.h"

namespace tessel32 {
class ITessel32;
}

namespace clipcase {

// Writes every record of the store open in `from` (deletion flag, name and
// body) into a new data file at `path`, made through `to`, a closed store
// object of its own, left closed.  The copy replaces `path` through
// replaceFile, so `path` holds either what it held or the whole copy, with
// the mode and owner of `ownership` where given.  `from` keeps its current
// record.  Raises the store's
// error, or a RuntimeError when the file system refuses the temporary file,
// a flush or the rename.
void copyDataFile(tessel32::ITessel32& from, tessel32::ITessel32& to, const QString& path,
                  const std::optional<FileOwnership>& ownership = std::nullopt);

}  // namespace clipcase
