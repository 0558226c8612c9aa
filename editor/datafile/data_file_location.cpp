#include "datafile/data_file_location.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "app/app_identity.h"
#include "app/user_directories.h"
#include "datafile/file_access.h"

namespace clipcase {

namespace {

DataFileLocation existingFile(const QString& path, const FileAccess& access) {
  return {path, access.fileWriteError(path)};
}

// An installed copy's bin/ holds programs, not data, even where the user
// may write it (root may write /usr/bin).
bool isInstalledCopy(const QString& programDirectory) {
  return QFileInfo(QDir(programDirectory).filePath(kInstalledDataDirectory)).isDir();
}

// Makes the directory `path` (absolute) and those above it that are
// missing, each for the user alone as the XDG rules ask; 0, or the errno
// value of the failure.
int makeDirectories(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat st;
  if (::stat(name.constData(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  if (errno != ENOENT) return errno;
  const QString parent = QFileInfo(path).path();
  if (parent != path) {
    if (const int error = makeDirectories(parent)) return error;
  }
  if (::mkdir(name.constData(), 0700) == 0) return 0;
  // Made meanwhile by another start of the program.
  if (errno == EEXIST && ::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
  return errno;
}

}  // namespace

DataFileLocation locateDataFile(const QString& programDirectory, const FileAccess& access) {
  const QString besideProgram = QDir(programDirectory).filePath(kDataFileName);
  if (QFileInfo::exists(besideProgram)) return existingFile(besideProgram, access);
  if (access.directoryWriteError(programDirectory) == 0 && !isInstalledCopy(programDirectory)) {
    return {besideProgram};
  }
  const QString dataDir = userDataDirectory();
  const QString perUser = QDir(dataDir).filePath(kDataFileName);
  if (const int error = makeDirectories(dataDir)) return {perUser, 0, error};
  if (QFileInfo::exists(perUser)) return existingFile(perUser, access);
  return {perUser};
}

}  // namespace clipcase
