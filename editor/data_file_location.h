// Where the data file lives: beside the program, or, when the program's
// directory is not writable (an installed copy), in the per-user application
// data directory.
#pragma once

#include <QString>

namespace clipcase {

QString dataFilePath(const QString& programDirectory);

}  // namespace clipcase
