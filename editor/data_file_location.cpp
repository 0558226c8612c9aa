#include "data_file_location.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app_identity.h"

namespace clipcase {

QString dataFilePath(const QString& programDirectory) {
  const QString besideProgram = QDir(programDirectory).filePath(kDataFileName);
  // access() rather than the permission bits: it answers for this user.
  const bool fileWritable = ::access(QFile::encodeName(besideProgram).constData(), W_OK) == 0;
  const bool dirWritable = ::access(QFile::encodeName(programDirectory).constData(), W_OK) == 0;
  if (fileWritable || (dirWritable && !QFileInfo::exists(besideProgram))) {
    return besideProgram;
  }
  const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(dataDir);
  return QDir(dataDir).filePath(kDataFileName);
}

}  // namespace clipcase
