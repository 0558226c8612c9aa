// Where the data file lives: beside the program, or, when the program's
// directory cannot hold a data file and has none, in the per-user
// application data directory.  An installed copy's directory (bin/ beside
// share/clipcase) counts as one that cannot hold a data file, whoever may
// write it.
#pragma once

#include <QString>

namespace clipcase {

class FileAccess;

struct DataFileLocation {
  // The data file's path, whether the file exists or not.
  QString path;
  // Why the existing file at `path` cannot be opened for writing, as an
  // errno value; 0 when it can, or when there is no file yet.
  int writeError = 0;
  // Why the per-user data directory, the folder of `path`, could not be
  // made, as an errno value; 0 when it is there.
  int directoryError = 0;
};

// A data file beside the program is always the one used, even when it
// cannot be written: what the user types must never go to another file
// that the next start, with the permission back, would not read.
DataFileLocation locateDataFile(const QString& programDirectory, const FileAccess& access);

}  // namespace clipcase
