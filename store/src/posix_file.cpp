// The file layer on POSIX: open, pread, pwrite and fstat, and an open file
// description lock for appends.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "file.h"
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
  explicit PosixFile(int fd) : fd_(fd) {}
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
        throw StoreError::Tessel(err::kPermissionDenied, kBusyText);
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
std::unique_ptr<File> RegularFile(int fd) {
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
  return std::make_unique<PosixFile>(fd);
}

// A name for a file beside `name`, in the same directory and hidden there,
// that no one else is likely to pick.
std::string NameBeside(const std::string& name, unsigned attempt) {
  const size_t slash = name.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  return name.substr(0, base) + "." + name.substr(base) + ".new-" + std::to_string(::getpid()) +
         "-" + std::to_string(attempt);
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

class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> Open(const std::string& name, bool /*shared*/) override {
    if (name.empty()) throw StoreError::Standard(err::kFileNotFound);
    const int fd = OpenRetrying(name, O_RDWR | O_CREAT, 0666);
    if (fd < 0) ThrowErrno();
    return RegularFile(fd);
  }

  void WriteFileStart(const std::string& name, std::string_view bytes) override {
    if (name.empty()) throw StoreError::Standard(err::kFileNotFound);
    const int fd = OpenRetrying(name, O_RDWR);
    if (fd >= 0) {
      RegularFile(fd)->WriteAt(0, bytes.data(), bytes.size());
      return;
    }
    if (errno != ENOENT) ThrowErrno();
    if (CreateWhole(name, bytes)) return;
    // The name exists yet would not open: a file that appeared while the new
    // one was being made, or a link to a file not there.  Either is written
    // in place, the link's target made as an ordinary open makes it.
    Open(name, /*shared=*/false)->WriteAt(0, bytes.data(), bytes.size());
  }

 private:
  // Writes `bytes` into a new file beside `name`, flushes it to the disk and
  // only then gives it the name, so that neither a failed write nor a crash
  // leaves a part of it there.  Returns false when the name appeared meanwhile.
  static bool CreateWhole(const std::string& name, std::string_view bytes) {
    std::string temporary;
    int fd = -1;
    for (unsigned attempt = 0; fd < 0; ++attempt) {
      temporary = NameBeside(name, attempt);
      fd = OpenRetrying(temporary, O_RDWR | O_CREAT | O_EXCL, 0666);
      if (fd < 0 && (errno != EEXIST || attempt == 100)) ThrowErrno();
    }
    try {
      WriteFully(fd, 0, bytes.data(), bytes.size());
      if (::fsync(fd) != 0) ThrowErrno();
      if (::close(fd) != 0) {
        fd = -1;
        ThrowErrno();
      }
      fd = -1;
      if (LinkIntoPlace(temporary, name)) return true;
    } catch (...) {
      Discard(temporary, fd);
      throw;
    }
    Discard(temporary, -1);
    return false;
  }
};

}  // namespace

FileSystem* FileSystem::Default() {
  static PosixFileSystem fs;
  return &fs;
}

}  // namespace tessel32
