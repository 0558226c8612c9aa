// The file layer on POSIX: open, pread, pwrite and fstat, and an open file
// description lock for appends.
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
    struct flock lock = ByteRange(offset, F_WRLCK);
    while (::fcntl(fd_, F_OFD_SETLKW, &lock) != 0) {
      if (errno != EINTR) ThrowErrno();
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
