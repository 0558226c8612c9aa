// Whether this user may write a file or make one in a directory, behind a
// seam: the answer decides where the data file lives, and tests need to
// play a read-only file or directory even when they run as root, which
// permission bits do not stop.
#pragma once

#include <QString>
#include <memory>

namespace clipcase {

class FileAccess {
 public:
  virtual ~FileAccess() = default;

  // Why the existing file `path` cannot be opened for writing, as an errno
  // value (EACCES, EROFS, ...); 0 when it can.  Changes nothing in the file.
  virtual int fileWriteError(const QString& path) const = 0;
  // Why no new file can be made in the directory `path`; 0 when one can.
  virtual int directoryWriteError(const QString& path) const = 0;

  // The answers of the file system, for the user the program runs as.
  static std::shared_ptr<FileAccess> system();
};

}  // namespace clipcase
