// The file layer on POSIX: open, pread, pwrite and fstat, and an open file
// description lock for appends.  New files are made by the whole-file
// writer (whole_file.cpp).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "file.h"
#include "rollback_record.h"
#include "tessel32/store_error.h"
#include "tessel32/whole_file.h"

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
    case EEXIST:
      return err::kFileAlreadyExists;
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

  std::optional<FileIdentity> Identity() override { return IdentityOfDescriptor(fd_); }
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
    // A new file, also through a link to no file: made whole where the
    // name leads, or not at all.
    try {
      WholeFile file(name, WhenNameTaken::kRefuse, unnamedTemporaries_);
      file.Append(bytes);
      file.Commit();
      return;
    } catch (const StoreError& e) {
      // CreateDb's file errors carry their numbers' own words.
      if (e.number() != err::kFileAlreadyExists) throw StoreError::Standard(e.number());
    }
    // A file appeared at the name while the new one was being made, or a
    // link changed meanwhile: it is written in place, as an existing file
    // is, a link's target made as an ordinary open makes it.
    Open(name, /*shared=*/false)->WriteAt(0, bytes.data(), bytes.size());
  }

 private:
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
