#include "datafile/data_file_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>

#include "commands/runtime_error.h"
#include "datafile/data_file.h"
#include "datafile/data_file_schema.h"
#include "tessel32/itessel32.h"

namespace clipcase {

namespace {

[[noreturn]] void throwFileError(int error) {
  throw RuntimeError(kPathFileAccessError, qt_error_string(error));
}

// An empty file beside `path` that nobody else made, removed again unless
// kept.
class TemporaryFile {
 public:
  explicit TemporaryFile(const QString& path)
      : path_(path + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid())) {
    const int fd =
        ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) throwFileError(errno);
    ::close(fd);
  }
  ~TemporaryFile() {
    if (!kept_) QFile::remove(path_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const QString& path() const { return path_; }
  void renameTo(const QString& path) {
    if (std::rename(QFile::encodeName(path_).constData(), QFile::encodeName(path).constData()) != 0)
      throwFileError(errno);
    kept_ = true;
  }

 private:
  QString path_;
  bool kept_ = false;
};

void copyRecords(tessel32::ITessel32& from, tessel32::ITessel32& to) {
  const int32_t count = from.RecordCount();
  for (int32_t i = 0; i < count; ++i) {
    from.Record(i);
    to.AddNew();
    to.Field(kDeletionFlag.name, from.Field(kDeletionFlag.name));
    for (const SchemaField& field : kUserFields) to.Field(field.name, from.Field(field.name));
  }
}

}  // namespace

void copyDataFile(tessel32::ITessel32& from, tessel32::ITessel32& to, const QString& path) {
  TemporaryFile temporary(path);
  const std::string name = storeName(temporary.path());
  defineSchema(to);
  to.CreateDb(name);
  to.StartDb(name);
  const int32_t current = from.Record();
  try {
    copyRecords(from, to);
  } catch (...) {
    from.Record(current);
    to.StopDb();
    throw;
  }
  from.Record(current);
  to.StopDb();
  temporary.renameTo(path);
}

}  // namespace clipcase
