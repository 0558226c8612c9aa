/*
 * Finds the help file by trying two paths under the program's directory, in order, and returning
 * the first that exists as a regular file.
 */
#include "help/help_file_location.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "app/app_identity.h"
#include "app/runtime_error.h"

namespace clipcase {

namespace {

// The places looked in for `fileName`, in order.
QStringList helpFileCandidates(const QString& programDirectory, const QString& fileName) {
  const QDir program(programDirectory);
  return {QDir::cleanPath(program.filePath(fileName)),
          QDir::cleanPath(program.filePath(kInstalledDataDirectory + u'/' + fileName))};
}

}  // namespace

QString findHelpFile(const QString& programDirectory, const QString& fileName) {
  const QStringList candidates = helpFileCandidates(programDirectory, fileName);
  for (const QString& path : candidates) {
    if (QFileInfo(path).isFile()) return path;
  }
  // The error names each candidate's folder rather than its full path: the program's directory,
  // then its data directory, joined by commas.
  QStringList places;
  for (const QString& path : candidates) places << QFileInfo(path).absolutePath();
  throw RuntimeError(kFileNotFoundError,
                     QStringLiteral("File not found: the help file %1 is in none of "
                                    "these folders: %2")
                         .arg(fileName, places.join(QStringLiteral(", "))));
}

}  // namespace clipcase
