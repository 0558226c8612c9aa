// The file layer on POSIX: open, pread, pwrite and fstat, with no locks.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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

[[noreturn]] void ThrowErrno() {
  throw StoreError::Standard(ErrorNumberForErrno(errno));
}

class PosixFile final : public File {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override {
    if (appendFd_ >= 0) ::close(appendFd_);
    ::close(fd_);
  }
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
    size_t done = 0;
    while (done < count) {
      const ssize_t n = ::pwrite(fd_, data + done, count - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowErrno();
      }
      if (n == 0) throw StoreError::Standard(err::kDiskFull);
      done += static_cast<size_t>(n);
    }
  }

  uint64_t Append(const char* data, size_t count) override {
    const int fd = AppendDescriptor();
    if (fd < 0) {
      // No second descriptor to be had: append at the length just asked.
      const uint64_t at = Length();
      WriteAt(at, data, count);
      return at;
    }
    ssize_t n;
    do {
      n = ::write(fd, data, count);
    } while (n < 0 && errno == EINTR);
    if (n < 0) ThrowErrno();
    // The descriptor's offset now stands where this append ended, whatever
    // other writers appended since.
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    if (end < 0) ThrowErrno();
    const uint64_t start = static_cast<uint64_t>(end) - static_cast<uint64_t>(n);
    if (static_cast<size_t>(n) < count) {
      TruncateIfLength(static_cast<uint64_t>(end), start);
      throw StoreError::Standard(err::kDiskFull);
    }
    return start;
  }

  void TruncateIfLength(uint64_t expectedLength, uint64_t length) override {
    if (Length() != expectedLength) return;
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
  // A write-only, append-mode descriptor on the same file, opened at the
  // first append through /proc so that it is the very file of fd_ even if
  // its name has changed since; -1 where that cannot be had.
  int AppendDescriptor() {
    if (appendFd_ == -2) {
      const std::string self = "/proc/self/fd/" + std::to_string(fd_);
      appendFd_ = ::open(self.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      if (appendFd_ < 0) appendFd_ = -1;
    }
    return appendFd_;
  }

  int fd_;
  int appendFd_ = -2;  // -2 not tried yet, -1 not to be had
};

class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> Open(const std::string& name, bool /*shared*/) override {
    if (name.empty()) throw StoreError::Standard(err::kFileNotFound);
    int fd;
    do {
      fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) ThrowErrno();
    // Only regular files hold records; a device or pipe could block or never end.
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
};

}  // namespace

FileSystem* FileSystem::Default() {
  static PosixFileSystem fs;
  return &fs;
}

}  // namespace tessel32
