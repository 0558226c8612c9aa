// File access as the file system answers it, except for the paths a test
// marks read-only.  Permission bits cannot play a read-only file or
// directory for root, as CI runs the tests.
#pragma once

#include <QSet>
#include <QString>
#include <cerrno>
#include <memory>

#include "datafile/file_access.h"

class FakeFileAccess : public clipcase::FileAccess {
 public:
  // Files and directories that answer "Permission denied", by path.
  QSet<QString> readOnly;

  int fileWriteError(const QString& path) const override {
    return readOnly.contains(path) ? EACCES : real_->fileWriteError(path);
  }
  int directoryWriteError(const QString& path) const override {
    return readOnly.contains(path) ? EACCES : real_->directoryWriteError(path);
  }

 private:
  std::shared_ptr<clipcase::FileAccess> real_ = clipcase::FileAccess::system();
};
