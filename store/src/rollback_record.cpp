/*
 * Keeps a small text note beside a store file while many records are appended, so that an append
 * cut short by a killed process can be undone. Write creates the note exclusively, with the file's
 * length before the append, the file's device and inode, and the writer's process number, start
 * time and boot id, and syncs it and its folder before any record byte is written. Finish syncs
 * the store's data and then removes the note. UndoUnfinished, run under the append lock, cuts the
 * file back to the noted length when the note is for this file and its writer is gone or is this
 * process, then removes the note. DeadOwnerNoted and LiveOwnerNoted read the note only to tell
 * whether that undo is due or another writer is busy.
 */
#include "rollback_record.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "file.h"
#include "tessel32/store_error.h"

namespace tessel32 {

namespace {

// ParseRollbackText refuses any text whose first line is not exactly this.
constexpr const char* kNoteFirstLine = "tessel32 rollback record 1";
constexpr const char* kNoteLastLine = "end";
constexpr const char* kRollbackSuffix = ".rollback";
// A record is a few lines; anything longer is not one of ours.
constexpr size_t kMaxNoteBytes = 4096;
constexpr const char* kOtherWriterText =
    "The file is busy: another program is importing records into it; no record was appended.";

[[noreturn]] void RaiseErrno() {
  throw StoreError::Standard(ErrorNumberForErrno(errno));
}

// A missing or unreadable file gives an empty line, which the owner checks read as having no boot
// id.
std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The start time of process `pid` in clock ticks since boot (the 22nd field
// of its stat line); nothing when there is no such process to ask about.
std::optional<uint64_t> StartTicks(int64_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  // The command name (field 2) is in parentheses and may hold anything.
  const size_t close = line.rfind(')');
  // The last ')' ends the command name, so a name that itself holds ')' cannot shift the fields.
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  // The text after ')' begins at field 3, so twenty reads leave field 22 in `field`.
  for (int n = 3; n <= 22; ++n) {
    if (!(fields >> field)) return std::nullopt;
  }
  try {
    return std::stoull(field);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // "data.t32" gives ".", "/data.t32" gives "/", and "a/b/data.t32" gives "a/b".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Flushes the folder `directory`, so that a name made or removed in it
// survives a power cut.  A file system that cannot flush folders is passed.
void FlushFolder(const std::string& directory) {
  int fd;
  do {
    fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) RaiseErrno();
  const int rc = ::fsync(fd);
  // Kept before close, which could change errno, and put back below so the fsync's error is the
  // one raised.
  const int error = errno;
  ::close(fd);
  if (rc != 0 && error != EINVAL && error != EROFS) {
    errno = error;
    RaiseErrno();
  }
}

void WriteWhole(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseErrno();
    }
    // A write of nothing would loop for ever; it is taken as a full disk.
    if (n == 0) throw StoreError::Standard(err::kDiskFull);
    done += static_cast<size_t>(n);
  }
}

}  // namespace

RollbackOwner ThisProcessOwner() {
  RollbackOwner owner;
  owner.pid = ::getpid();
  // 0 when /proc cannot give the start time.
  owner.startTicks = StartTicks(owner.pid).value_or(0);
  owner.bootId = FirstLine("/proc/sys/kernel/random/boot_id");
  return owner;
}

bool OwnerGone(const RollbackOwner& owner) {
  // A number no process can have counts as gone, so its note gets cleared.
  if (owner.pid <= 0 || owner.pid > INT_MAX) return true;
  const std::string bootId = FirstLine("/proc/sys/kernel/random/boot_id");
  // Process numbers start again after a boot, so a different boot id means the writer is gone; on
  // the same boot, a different start time means the number now belongs to another process.
  if (!bootId.empty() && !owner.bootId.empty()) {
    if (bootId != owner.bootId) return true;
    const std::optional<uint64_t> start = StartTicks(owner.pid);
    return !start || *start != owner.startTicks;
  }
  // Without /proc, the process number alone tells.
  return ::kill(static_cast<pid_t>(owner.pid), 0) != 0 && errno == ESRCH;
}

// An empty boot id is written as "-", so that the parser still finds a word after "boot".
std::string RollbackText(const RollbackNote& note) {
  std::ostringstream text;
  text << kNoteFirstLine << '\n'
       << "length " << note.lengthBefore << '\n'
       << "device " << note.device << '\n'
       << "inode " << note.inode << '\n'
       << "pid " << note.owner.pid << '\n'
       << "start " << note.owner.startTicks << '\n'
       << "boot " << (note.owner.bootId.empty() ? "-" : note.owner.bootId) << '\n'
       << kNoteLastLine << '\n';
  return text.str();
}

std::optional<RollbackNote> ParseRollbackText(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kNoteFirstLine) return std::nullopt;
  RollbackNote note;
  std::string boot;
  // Reads a key word and then its value; a wrong key or a value that does not read fails the whole
  // parse.
  const auto number = [&](const char* key, auto& out) {
    std::string word;
    return static_cast<bool>(in >> word >> out) && word == key;
  };
  std::string word;
  if (!number("length", note.lengthBefore) || !number("device", note.device) ||
      !number("inode", note.inode) || !number("pid", note.owner.pid) ||
      !number("start", note.owner.startTicks) || !(in >> word >> boot) || word != "boot" ||
      !(in >> word) || word != kNoteLastLine) {
    return std::nullopt;
  }
  note.owner.bootId = boot == "-" ? std::string() : boot;
  return note;
}

std::string RollbackPathFor(const std::string& storeName) {
  std::string real = storeName;
  // Links are resolved so the note lies beside the file itself; where realpath fails, the name as
  // given is used.
  if (char* resolved = ::realpath(storeName.c_str(), nullptr)) {
    real = resolved;
    ::free(resolved);
  }
  const size_t slash = real.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : real.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? real : real.substr(slash + 1);
  // 255 is the fallback when the folder's limit on name length cannot be learned.
  const long limit = ::pathconf(directory.empty() ? "." : directory.c_str(), _PC_NAME_MAX);
  const size_t nameMax = limit > 0 ? static_cast<size_t>(limit) : 255;
  // "data.t32" gets ".data.t32.rollback" in the same folder.
  std::string hidden = "." + name + kRollbackSuffix;
  if (hidden.size() > nameMax) {
    // Cut to fit; the whole name's hash keeps two long names that begin
    // alike apart.
    char hash[24];
    std::snprintf(hash, sizeof hash, "-%016zx", std::hash<std::string>{}(name));
    // Room left for the name after the dot, the 17 characters of "-" and 16 hex digits, and the 9
    // of ".rollback": 228 where names may be 255 long.
    const size_t room =
        nameMax - 1 - std::string(hash).size() - std::string(kRollbackSuffix).size();
    hidden = "." + name.substr(0, room) + hash + kRollbackSuffix;
  }
  return directory + hidden;
}

void RollbackRecord::Write(uint64_t lengthBefore) {
  struct stat st;
  if (::fstat(fd_, &st) != 0) RaiseErrno();
  // A file with no links has no name for a later open to find, so no note is written and Finish
  // skips the removal.
  unnoted_ = st.st_nlink == 0;
  if (unnoted_) return;
  const RollbackNote note{.lengthBefore = lengthBefore,
                          .device = static_cast<uint64_t>(st.st_dev),
                          .inode = static_cast<uint64_t>(st.st_ino),
                          .owner = ThisProcessOwner()};
  int fd;
  do {
    // O_EXCL makes an existing note, another writer's or an unfinished one, refuse this append
    // rather than overwrite the note; O_NOFOLLOW refuses a link at that name.
    fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == EEXIST) throw StoreError::Tessel(err::kPermissionDenied, kOtherWriterText);
    RaiseErrno();
  }
  try {
    WriteWhole(fd, RollbackText(note));
    // The note and its name must be on the disk before any record byte is, or a crash could leave
    // records with no note to undo them.
    if (::fsync(fd) != 0) RaiseErrno();
    if (::close(fd) != 0) {
      // The descriptor is released even when close fails, so the cleanup below must not close it
      // again.
      fd = -1;
      RaiseErrno();
    }
    fd = -1;
    FlushFolder(FolderOf(path_));
  } catch (...) {
    // A note that could not be made whole is removed, so it does not block later appends.
    if (fd >= 0) ::close(fd);
    ::unlink(path_.c_str());
    throw;
  }
}

void RollbackRecord::Finish(bool appended) {
  // The records reach the disk before the note goes; after a failed append the bytes were cut
  // back, so there is nothing to sync.
  if (appended && ::fdatasync(fd_) != 0) RaiseErrno();
  if (unnoted_) {
    unnoted_ = false;
    return;
  }
  Remove();
}

void RollbackRecord::Remove() const {
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) RaiseErrno();
  FlushFolder(FolderOf(path_));
}

std::optional<RollbackNote> RollbackRecord::Read() const {
  int fd;
  do {
    fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  // A missing or unopenable note reads as none; O_NONBLOCK keeps a pipe at that name from holding
  // the open.
  if (fd < 0) return std::nullopt;
  std::string text(kMaxNoteBytes, '\0');
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  text.resize(done);
  return ParseRollbackText(text);
}

bool RollbackRecord::DeadOwnerNoted() const {
  struct stat st;
  // lstat finds even a link at the name; with nothing there, no undo is due.
  if (::lstat(path_.c_str(), &st) != 0) return false;
  const std::optional<RollbackNote> note = Read();
  // One never written whole is cleared under the lock too.
  return !note || OwnerGone(note->owner);
}

bool RollbackRecord::LiveOwnerNoted() const {
  const std::optional<RollbackNote> note = Read();
  // Used only to pick the busy message: an unreadable note or a gone writer gives false.
  return note && !OwnerGone(note->owner);
}

void RollbackRecord::UndoUnfinished() {
  struct stat record;
  if (::lstat(path_.c_str(), &record) != 0) return;
  const std::optional<RollbackNote> note = Read();
  struct stat st;
  if (::fstat(fd_, &st) != 0) RaiseErrno();
  // Device and inode must match, so a note left for another file that once had this name does not
  // cut this one; such a note is only removed.
  const bool ours = note && note->device == static_cast<uint64_t>(st.st_dev) &&
                    note->inode == static_cast<uint64_t>(st.st_ino);
  if (ours) {
    const RollbackOwner self = ThisProcessOwner();
    const bool thisProcess = note->owner.pid == self.pid &&
                             note->owner.startTicks == self.startTicks &&
                             note->owner.bootId == self.bootId;
    // The append lock is held here, so this process has no append under
    // way; one of another process still running is left to it.
    if (!thisProcess && !OwnerGone(note->owner)) {
      throw StoreError::Tessel(err::kPermissionDenied, kOtherWriterText);
    }
    // Only a longer file is cut; one already at or below the noted length is left as it is.
    if (static_cast<uint64_t>(st.st_size) > note->lengthBefore) {
      int rc;
      do {
        rc = ::ftruncate(fd_, static_cast<off_t>(note->lengthBefore));
      } while (rc != 0 && errno == EINTR);
      // The cut is synced before the note is removed, so a crash between them still finds the
      // note.
      if (rc != 0 || ::fsync(fd_) != 0) RaiseErrno();
    }
  }
  // Reached for every note found here: undone when ours, otherwise removed unread or as stale.
  Remove();
}

}  // namespace tessel32
