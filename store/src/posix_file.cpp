// The file layer on POSIX: open, pread, pwrite and fstat, an open file
// description lock for appends, and new files made whole before they are
// named.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "file.h"
#include "rollback_record.h"
#include "tessel32/store_error.h"

namespace tessel32 {

int32_t ErrorNumberForErrno(int error) {
  switch (error) {
    case ENOENT:
      return err::kFileNotFound;
    case ENOTDIR:
      return err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return err::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return err::kDiskFull;
    case EIO:
      return err::kDeviceIo;
    case EMFILE:
    case ENFILE:
      return err::kTooManyFiles;
    case ENOMEM:
      return err::kOutOfMemory;
    case EBADF:
      return err::kNotOpen;
    default:
      return err::kPathFileAccess;
  }
}

namespace {

// How long an appender waits for another to release the append lock.  An
// append holds it for microseconds (a few milliseconds on a slow disk), so a
// wait this long means the holder has stopped.
constexpr auto kLockPatience = std::chrono::seconds(5);
constexpr const char* kBusyText =
    "The file is busy: another program has held its append lock for 5 seconds; "
    "no record was appended.";
constexpr const char* kImportingText =
    "The file is busy: another program is importing records into it; no record was appended.";

[[noreturn]] void ThrowErrno() {
  throw StoreError::Standard(ErrorNumberForErrno(errno));
}

// Writes all of `data` at `offset`, going on after a short write; a write
// that stops (a full disk) raises.
void WriteFully(int fd, uint64_t offset, const char* data, size_t count) {
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(fd, data + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno();
    }
    if (n == 0) throw StoreError::Standard(err::kDiskFull);
    done += static_cast<size_t>(n);
  }
}

class PosixFile final : public File {
 public:
  PosixFile(int fd, const std::string& name) : fd_(fd), rollback_(fd, RollbackPathFor(name)) {}
  ~PosixFile() override { ::close(fd_); }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  size_t ReadAt(uint64_t offset, char* buffer, size_t count) override {
    size_t done = 0;
    while (done < count) {
      const ssize_t n =
          ::pread(fd_, buffer + done, count - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowErrno();
      }
      if (n == 0) break;  // end of file
      done += static_cast<size_t>(n);
    }
    return done;
  }

  void WriteAt(uint64_t offset, const char* data, size_t count) override {
    WriteFully(fd_, offset, data, count);
  }

  void LockByte(uint64_t offset) override {
    // An open file description lock: it belongs to this descriptor's open,
    // not to the process, so closing another descriptor of the same file
    // (CreateDb does) does not drop it, and two store objects in one process
    // exclude each other.  It conflicts with classic fcntl locks as well, so
    // another program may take either kind.
    //
    // The lock is asked for without waiting, again and again, for a bounded
    // time: a holder that is stopped (SIGSTOP, a debugger) or hung would
    // otherwise keep every other appender waiting for ever.
    const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
      struct flock lock = ByteRange(offset, F_WRLCK);
      if (::fcntl(fd_, F_OFD_SETLK, &lock) == 0) return;
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EACCES) ThrowErrno();
      if (std::chrono::steady_clock::now() >= deadline) {
        throw StoreError::Tessel(err::kPermissionDenied,
                                 rollback_.LiveOwnerNoted() ? kImportingText : kBusyText);
      }
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
  }

  void UnlockByte(uint64_t offset) noexcept override {
    struct flock lock = ByteRange(offset, F_UNLCK);
    ::fcntl(fd_, F_OFD_SETLK, &lock);
  }

  void CutBack(uint64_t length, uint64_t limit) override {
    const uint64_t now = Length();
    if (now <= length || now > limit) return;
    int rc;
    do {
      rc = ::ftruncate(fd_, static_cast<off_t>(length));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) ThrowErrno();
  }

  uint64_t Length() override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) ThrowErrno();
    return static_cast<uint64_t>(st.st_size);
  }

  void NoteAppend(uint64_t lengthBefore) override { rollback_.Write(lengthBefore); }
  void EndAppendNote(bool appended) override { rollback_.Finish(appended); }
  bool DeadAppendNoted() override { return rollback_.DeadOwnerNoted(); }
  void UndoUnfinishedAppend() override { rollback_.UndoUnfinished(); }

 private:
  static struct flock ByteRange(uint64_t offset, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(offset);
    lock.l_len = 1;
    return lock;  // l_pid stays 0, as open file description locks require
  }

  int fd_;
  RollbackRecord rollback_;
};

// Opens `name` with `flags`, retrying when a signal interrupts; -1 with errno
// set on failure.
int OpenRetrying(const std::string& name, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(name.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The descriptor as a file, when it is a regular file; closes it and raises
// otherwise, since a device or pipe could block or never end.
std::unique_ptr<File> RegularFile(int fd, const std::string& name) {
  struct stat st;
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    error = EISDIR;
  }
  if (error != 0) {
    ::close(fd);
    throw StoreError::Standard(ErrorNumberForErrno(error));
  }
  return std::make_unique<PosixFile>(fd, name);
}

// The directory part of `path` with its slash ("" for a bare name), and the
// name after it.
std::string DirectoryPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
std::string LastName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a new file named `name` lands: `name` itself, or, when `name` is a
// symbolic link to nothing (or a chain of them), the name its last link
// points to.  A link's relative target counts from the link's directory, as
// the kernel counts it.  A chain longer than the kernel would follow raises.
std::string WherePathLeads(const std::string& name) {
  constexpr int kMaxLinks = 40;  // the kernel's own limit
  std::string path = name;
  for (int links = 0;; ++links) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (links == kMaxLinks) throw StoreError::Standard(ErrorNumberForErrno(ELOOP));
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    // Changed meanwhile, or too long to be followed: let the open judge it.
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return path;
    target.resize(static_cast<size_t>(n));
    path = target.front() == '/' ? target : DirectoryPart(path) + target;
  }
}

// The longest name the directory `directory` ("" for the current one) takes.
size_t NameMax(const std::string& directory) {
  const long max = ::pathconf(directory.empty() ? "." : directory.c_str(), _PC_NAME_MAX);
  return max > 0 ? static_cast<size_t>(max) : 255;
}

// Temporary names: "." + the new file's name + ".new-PID-N", its name cut
// short as far as needed for the whole to fit in `nameMax` bytes.
std::string TemporaryName(const std::string& name, unsigned attempt, size_t nameMax) {
  const std::string suffix = ".new-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
  const size_t room = nameMax > suffix.size() + 1 ? nameMax - suffix.size() - 1 : 0;
  return "." + name.substr(0, room) + suffix;
}

// The process id in `entry` when it is a temporary name that TemporaryName
// gives for `name` in a directory of `nameMax`; 0 otherwise.
pid_t TemporaryOwner(const std::string& entry, const std::string& name, size_t nameMax) {
  const size_t mark = entry.rfind(".new-");
  if (entry.empty() || entry[0] != '.' || mark == std::string::npos || mark == 0) return 0;
  const std::string kept = entry.substr(1, mark - 1);
  const bool cutToFit = entry.size() == nameMax && name.compare(0, kept.size(), kept) == 0;
  if (kept != name && !cutToFit) return 0;
  const std::string numbers = entry.substr(mark + 5);
  const size_t dash = numbers.find('-');
  if (dash == 0 || dash == std::string::npos || dash > 9 || dash + 1 == numbers.size()) return 0;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i != dash && (numbers[i] < '0' || numbers[i] > '9')) return 0;
  }
  return static_cast<pid_t>(std::stol(numbers.substr(0, dash)));
}

// Removes the temporary files of `name` that a create killed part-way left
// in `directory`: regular files of our own names whose process has ended,
// untouched for a minute (a process of the same number on another machine
// sharing the directory is still writing to a newer one).
void RemoveStaleTemporaries(const std::string& directory, const std::string& name, size_t nameMax) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return;  // the create itself reports what is wrong
  const time_t minuteAgo = ::time(nullptr) - 60;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t owner = TemporaryOwner(entry->d_name, name, nameMax);
    if (owner <= 0 || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
    struct stat st;
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode) && st.st_mtime < minuteAgo) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

// Removes the file at `name` and closes `fd`, keeping errno for the caller.
void Discard(const std::string& name, int fd) {
  const int saved = errno;
  if (fd >= 0) ::close(fd);
  ::unlink(name.c_str());
  errno = saved;
}

// Gives the finished file `temporary` the name `name` unless something has
// taken that name meanwhile.  Returns false when it had.
bool LinkIntoPlace(const std::string& temporary, const std::string& name) {
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) ThrowErrno();
  // A file system without renameat2's flags (NFS): a hard link refuses an
  // existing name just the same.
  if (::link(temporary.c_str(), name.c_str()) != 0) {
    if (errno == EEXIST) return false;
    ThrowErrno();
  }
  ::unlink(temporary.c_str());
  return true;
}

// Writes all of `bytes` to `fd` and flushes them to the disk.
void WriteAndSync(int fd, std::string_view bytes) {
  WriteFully(fd, 0, bytes.data(), bytes.size());
  if (::fsync(fd) != 0) ThrowErrno();
}

enum class Linked { kYes, kNameTaken, kCannot };

// Gives the unnamed file open on `fd` the name `name`, never over an
// existing file.
Linked LinkUnnamed(int fd, const std::string& name) {
  if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return Linked::kYes;
  if (errno == EEXIST) return Linked::kNameTaken;
  if (errno != ENOENT && errno != EPERM) ThrowErrno();
  // Linking by the descriptor alone asks for a privilege on older kernels;
  // its name under /proc asks for none.
  const std::string byName = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, byName.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return Linked::kYes;
  }
  if (errno == EEXIST) return Linked::kNameTaken;
  if (errno != ENOENT && errno != EPERM) ThrowErrno();
  return Linked::kCannot;  // no /proc
}

class PosixFileSystem final : public FileSystem {
 public:
  explicit PosixFileSystem(bool unnamedTemporaries) : unnamedTemporaries_(unnamedTemporaries) {}

  std::unique_ptr<File> Open(const std::string& name, bool /*shared*/) override {
    if (name.empty()) throw StoreError::Standard(err::kFileNotFound);
    const int fd = OpenRetrying(name, O_RDWR | O_CREAT, 0666);
    if (fd < 0) ThrowErrno();
    return RegularFile(fd, name);
  }

  void WriteFileStart(const std::string& name, std::string_view bytes) override {
    if (name.empty()) throw StoreError::Standard(err::kFileNotFound);
    const int fd = OpenRetrying(name, O_RDWR);
    if (fd >= 0) {
      RegularFile(fd, name)->WriteAt(0, bytes.data(), bytes.size());
      return;
    }
    if (errno != ENOENT) ThrowErrno();
    // Through a link to no file, the file is made where the link leads, so
    // that it is made there whole (on that file system) or not at all.
    if (CreateWhole(WherePathLeads(name), bytes)) return;
    // The name exists yet would not open: a file that appeared while the new
    // one was being made, or a link that changed meanwhile.  Either is
    // written in place, a link's target made as an ordinary open makes it.
    Open(name, /*shared=*/false)->WriteAt(0, bytes.data(), bytes.size());
  }

 private:
  // Writes `bytes` into a new file in the directory of `name`, flushes it to
  // the disk and only then gives it the name, so that neither a failed write
  // nor a crash leaves a part of it there.  Returns false when the name
  // appeared meanwhile.
  bool CreateWhole(const std::string& name, std::string_view bytes) const {
    const std::string directory = DirectoryPart(name);
    const size_t nameMax = NameMax(directory);
    // Also where this process makes no named temporary file: one may be
    // left from a file system without unnamed files, or an older version.
    RemoveStaleTemporaries(directory, LastName(name), nameMax);
    if (unnamedTemporaries_) {
      // A file with no name at all until it is whole: a process killed while
      // writing it leaves nothing, and the new file's name may be as long as
      // the directory allows.
      const int fd = OpenRetrying(directory.empty() ? "." : directory, O_RDWR | O_TMPFILE, 0666);
      if (fd >= 0) {
        Linked linked;
        try {
          WriteAndSync(fd, bytes);
          linked = LinkUnnamed(fd, name);
        } catch (...) {
          ::close(fd);
          throw;
        }
        ::close(fd);
        if (linked != Linked::kCannot) return linked == Linked::kYes;
      } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        ThrowErrno();
      }
    }
    return CreateWholeNamed(directory, LastName(name), nameMax, bytes);
  }

  // As CreateWhole, for file systems without unnamed files: under a hidden
  // temporary name beside the new file's, renamed when whole.
  static bool CreateWholeNamed(const std::string& directory, const std::string& name,
                               size_t nameMax, std::string_view bytes) {
    std::string temporary;
    int fd = -1;
    for (unsigned attempt = 0; fd < 0; ++attempt) {
      temporary = directory + TemporaryName(name, attempt, nameMax);
      fd = OpenRetrying(temporary, O_RDWR | O_CREAT | O_EXCL, 0666);
      if (fd < 0 && (errno != EEXIST || attempt == 100)) ThrowErrno();
    }
    try {
      WriteAndSync(fd, bytes);
      if (::close(fd) != 0) {
        fd = -1;
        ThrowErrno();
      }
      fd = -1;
      if (LinkIntoPlace(temporary, directory + name)) return true;
    } catch (...) {
      Discard(temporary, fd);
      throw;
    }
    Discard(temporary, -1);
    return false;
  }

  bool unnamedTemporaries_;
};

}  // namespace

FileSystem* FileSystem::Default() {
  static PosixFileSystem fs(/*unnamedTemporaries=*/true);
  return &fs;
}

std::unique_ptr<FileSystem> FileSystem::PosixWithNamedTemporaries() {
  return std::make_unique<PosixFileSystem>(/*unnamedTemporaries=*/false);
}

}  // namespace tessel32
