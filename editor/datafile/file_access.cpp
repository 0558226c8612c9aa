#include "datafile/file_access.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace clipcase {

namespace {

class SystemFileAccess final : public FileAccess {
 public:
  int fileWriteError(const QString& path) const override {
    // Opening is the one true test: it also answers for read-only file
    // systems, access control lists and files in use.  Without O_TRUNC or
    // a write nothing in the file changes; O_NONBLOCK keeps a FIFO from
    // blocking the open.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
  }

  int directoryWriteError(const QString& path) const override {
    // The effective user's rights, as the open that makes the file has them.
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK | X_OK, AT_EACCESS) != 0)
      return errno;
    return 0;
  }
};

}  // namespace

std::shared_ptr<FileAccess> FileAccess::system() {
  return std::make_shared<SystemFileAccess>();
}

}  // namespace clipcase
