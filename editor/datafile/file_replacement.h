// Making a file anew in one step, through the store library's whole-file
// writer (tessel32/whole_file.h): the new contents go into a file beside it
// that nobody sees, which is flushed to the disk and only then takes the
// name, and the folder is flushed after.  The path holds either what it held
// or the whole new file, after a failure and after a crash alike.
#pragma once

#include <sys/types.h>

#include <QString>
#include <functional>
#include <optional>

namespace clipcase {

// A file's permission bits, owner and group.
struct FileOwnership {
  mode_t mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
};

// Those of the file `path` names (links followed); nullopt when none.
std::optional<FileOwnership> ownershipOf(const QString& path);

// Replaces the file at `path` (or makes it) with what `write` puts into the
// new, empty file; `write` is given a name that opens that very file (for a
// store object to make and fill it).  The new file takes the mode, owner and
// group of `ownership` where given, else of the file it replaces.  A `path`
// that is a symbolic link stays one: the file it leads to is replaced.  On
// every failure the new file goes; `path` keeps what it held unless only the
// folder's flush after the rename failed.  Temporary files a crashed copy of
// the program left beside `path` are removed.  Raises what `write` raises,
// or RuntimeError 75 with the system's words when the file system refuses
// the new file, a flush or the rename.
void replaceFile(const QString& path, const std::function<void(const QString& newFile)>& write,
                 const std::optional<FileOwnership>& ownership = std::nullopt);

}  // namespace clipcase
