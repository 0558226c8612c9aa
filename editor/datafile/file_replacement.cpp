#include "datafile/file_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

#include "app/runtime_error.h"

namespace clipcase {

namespace {

[[noreturn]] void throwFileError(int error) {
  throw RuntimeError(kPathFileAccessError, qt_error_string(error));
}

// Names a temporary file may try before the folder counts as refusing one.
constexpr int kAttempts = 100;

// The file a path names at the end of its symbolic links: the file that is
// replaced, so that the links keep pointing at the new one.  A path that is
// no link, or whose target does not exist yet, is itself.
QString fileBehindLinks(const QString& path) {
  const QFileInfo info(path);
  if (!info.isSymLink()) return path;
  const QString target = info.canonicalFilePath();
  return target.isEmpty() ? path : target;
}

// An empty file beside `path` that nobody else made, removed again unless
// renamed.  Its name is short and hidden, whatever the length of the name
// it stands in for (which may already be the longest the folder takes).
class TemporaryFile {
 public:
  explicit TemporaryFile(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    const qint64 pid = QCoreApplication::applicationPid();
    for (int attempt = 0;; ++attempt) {
      path_ = folder + QStringLiteral("/.clipcase-%1-%2.tmp").arg(pid).arg(attempt);
      const int fd = ::open(QFile::encodeName(path_).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        ::close(fd);
        return;
      }
      // One left by an earlier process of the same number: take the next.
      if (errno != EEXIST || attempt == kAttempts) throwFileError(errno);
    }
  }
  ~TemporaryFile() {
    if (!renamed_) QFile::remove(path_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const QString& path() const { return path_; }
  void renameTo(const QString& path) {
    if (std::rename(QFile::encodeName(path_).constData(), QFile::encodeName(path).constData()) != 0)
      throwFileError(errno);
    renamed_ = true;
  }

 private:
  QString path_;
  bool renamed_ = false;
};

void syncOrThrow(const SyncToDisk& sync, const QString& path) {
  if (const int error = sync(path)) throwFileError(error);
}

}  // namespace

int syncToDisk(const QString& path) {
  // A folder opens only for reading; fsync asks for no more of a file.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

void replaceFile(const QString& link, const std::function<void(const QString& temporary)>& write,
                 const SyncToDisk& sync) {
  const QString path = fileBehindLinks(link);
  TemporaryFile temporary(path);
  write(temporary.path());
  // The contents reach the disk before the name does, so that a crash never
  // leaves the name on a file that is not whole.
  syncOrThrow(sync, temporary.path());
  temporary.renameTo(path);
  // The rename itself lasts only once the folder is on the disk.
  syncOrThrow(sync, QFileInfo(path).absolutePath());
}

}  // namespace clipcase
