// Making a file anew in one step: the new contents go into a temporary file
// beside it, which is flushed to the disk and only then renamed over it, and
// the folder is flushed after the rename.  The path holds either what it
// held or the whole new file, after a failure and after a crash alike.
#pragma once

#include <QString>
#include <functional>

namespace clipcase {

// Flushes the file or folder at a path to the disk: 0, or the errno value
// of the failure.  A seam, so that tests can watch the flushes and fail them.
using SyncToDisk = std::function<int(const QString& path)>;

// The system's flush (fsync).
int syncToDisk(const QString& path);

// Replaces the file at `path` (or makes it) with what `write` puts into the
// empty temporary file whose path it is given.  A `path` that is a symbolic
// link stays one: the file it leads to is replaced.  On every failure the
// temporary file is removed; `path` keeps what it held unless only the
// folder's flush after the rename failed.  Raises what `write` raises, or
// RuntimeError 75 when the file system refuses the temporary file, a flush
// or the rename.
void replaceFile(const QString& path, const std::function<void(const QString& temporary)>& write,
                 const SyncToDisk& sync = syncToDisk);

}  // namespace clipcase
