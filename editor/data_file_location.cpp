/*
 * Chooses the data file's path: an existing file beside the program comes first, then a new one
 * there when that directory is writable, and otherwise the per-user application data directory,
 * made first.
 */
#include "data_file_location.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app_identity.h"
#include "file_access.h"

namespace clipcase {

namespace {

DataFileLocation existingFile(const QString& path, const FileAccess& access) {
  return {path, access.fileWriteError(path)};
}

}  // namespace

DataFileLocation locateDataFile(const QString& programDirectory, const FileAccess& access) {
  const QString besideProgram = QDir(programDirectory).filePath(kDataFileName);
  if (QFileInfo::exists(besideProgram)) return existingFile(besideProgram, access);
  // A result of 0 means writable; no file is made here, only its path returned.
  if (access.directoryWriteError(programDirectory) == 0) return {besideProgram};
  const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(dataDir);
  const QString perUser = QDir(dataDir).filePath(kDataFileName);
  if (QFileInfo::exists(perUser)) return existingFile(perUser, access);
  return {perUser};
}

}  // namespace clipcase
