// Files that appear whole: the one way this library, the editor and the
// conversions make a new file or replace one, so that a reader, a crash or a
// failure in the middle never sees a part of it at its name.
//
// The new contents are written into a file beside the target that has no
// name (O_TMPFILE), or a hidden temporary name where the file system has no
// unnamed files; the file is flushed to the disk, then given the target's
// name in one step, then the folder is flushed.  Until then the target's
// name holds what it held.  Whatever fails on the way, and when the writer
// is given up, the unfinished file goes; one left by a process that was
// killed is removed by the next writer of that name once its process has
// gone.
//
//   tessel32::WholeFile file(path, tessel32::WhenNameTaken::kReplace);
//   file.Append(text);
//   file.Commit();
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tessel32/export.h"
#include "tessel32/itessel32.h"

namespace tessel32 {

// What happens when the target's name is taken by the time the new file is
// named.
enum class WhenNameTaken {
  // The file there is replaced; the new one takes its mode and, where the
  // system lets this process give it, its owner and group.
  kReplace,
  // Nothing is named and the writer raises 58 (the file exists): the file
  // at the name is this writer's own or another's, never both.
  kRefuse,
};

class TESSEL32_API WholeFile {
 public:
  // Begins a new file for `path`.  A `path` that is a symbolic link stays
  // one: the file the link leads to is replaced, or made where a link to
  // nothing leads.  The unfinished file is made in the target's folder, with
  // no permissions for anyone else until Commit.  Stale temporary files of
  // the target's name are removed first.
  //
  // Every error of the writer has the source "Tessel" and the system's words
  // for its cause ("No such file or directory").  Raises 58 with kRefuse
  // when the name is taken already; 75 when the target is no regular file
  // (a folder, a device); the file layer's number (53, 70, 76, 61, ...) when
  // the folder takes no new file.  `unnamedWhereItCan` false always takes a named temporary file, as
  // on a file system without unnamed files (for tests).
  WholeFile(const std::string& path, WhenNameTaken whenTaken, bool unnamedWhereItCan = true);
  // Removes the unfinished file unless Commit named it.
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // The unfinished file's descriptor, open for reading and writing.  It stays
  // this object's: do not close it.
  int descriptor() const;
  // A name that opens the unfinished file itself, for code that opens files
  // by name (a store object's StartDb): it leads to this very file whatever
  // happens meanwhile in the folder.  Valid until Commit or the end of this
  // object.
  const std::string& openName() const;
  // The file the new one becomes: `path`, or where its links lead.
  const std::string& target() const;

  // Gives the new file `mode` (permission bits), owner `uid` and group `gid`
  // at Commit, in place of what a replaced file had: for a file that stands
  // in for one no longer there.  An owner or group the system does not let
  // this process give is left as it is, and the set-id bits go with it.
  void TakeModeAndOwner(uint32_t mode, uint32_t uid, uint32_t gid);

  // Writes all of `bytes` after what the file holds.  Raises the file
  // layer's error (61 for a full disk).
  void Append(std::string_view bytes);

  // Flushes the file to the disk, gives it the target's name, and flushes
  // the folder.  With kRefuse, raises 58 and names nothing when the name was
  // taken meanwhile.  Any other failure before the name is given raises the
  // file layer's error and leaves the target as it was; a failed flush of the
  // folder raises 57 with the file already in place (committed() tells).
  void Commit();
  // Whether the file has its name.
  bool committed() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Which file a name leads to: its device and inode.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file `path` names, its links followed; nullopt when it
// names none (or cannot be looked at).
TESSEL32_API std::optional<FileIdentity> IdentityOfPath(const std::string& path);
// The identity of the file open on `descriptor`; nullopt when it is no open
// descriptor.
TESSEL32_API std::optional<FileIdentity> IdentityOfDescriptor(int descriptor);
// The identity of the file `store` has open; nullopt for a file that has
// none (one held in memory by a test).  Raises 52 when no file is open and 5
// for an object this library did not make.
TESSEL32_API std::optional<FileIdentity> IdentityOfStore(const ITessel32& store);

}  // namespace tessel32
