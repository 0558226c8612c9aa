// Whether the data file's path still names the file the store has open.
//
// The store keeps its file open for the whole run, so a file deleted or
// replaced under it (a sync tool, a restore from backup, the user in a file
// manager) goes on taking every write, and all of it is lost once the
// program closes the file.  The store's own handle is out of reach, so the
// watch remembers which file the path named right after the store opened it
// (device and inode) and compares the path with that before each write.
#pragma once

#include <sys/types.h>

#include <QString>
#include <optional>

#include "datafile/file_replacement.h"

namespace clipcase {

class DataFileWatch {
 public:
  // Remembers the file `path` names now; call right after the store opened
  // it.  A path that names nothing is remembered as naming nothing.
  void remember(const QString& path);
  // Whether the remembered path still names the remembered file: false once
  // it has been deleted, renamed away or replaced by another file.
  bool stillNamesOpenFile() const;
  const QString& path() const { return path_; }
  // The remembered file's mode, owner and group, for a copy that stands in
  // for it; nullopt when the path named nothing.
  const std::optional<FileOwnership>& ownership() const { return ownership_; }

 private:
  struct Identity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
  };
  static Identity identityOf(const QString& path);

  QString path_;
  Identity identity_;
  std::optional<FileOwnership> ownership_;
};

}  // namespace clipcase
