#include "datafile/data_file_location.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/app_identity.h"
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

}  // namespace

DataFileLocation locateDataFile(const QString& programDirectory, const FileAccess& access) {
  const QString besideProgram = QDir(programDirectory).filePath(kDataFileName);
  if (QFileInfo::exists(besideProgram)) return existingFile(besideProgram, access);
  if (access.directoryWriteError(programDirectory) == 0 && !isInstalledCopy(programDirectory)) {
    return {besideProgram};
  }
  const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(dataDir);
  const QString perUser = QDir(dataDir).filePath(kDataFileName);
  if (QFileInfo::exists(perUser)) return existingFile(perUser, access);
  return {perUser};
}

}  // namespace clipcase
