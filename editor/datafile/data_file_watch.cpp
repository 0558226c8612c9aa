/*
 * Remembers the device and inode a path names, with its ownership, then compares a fresh stat of
 * that path with them; a path missing when remembered never matches.
 */
#include "datafile/data_file_watch.h"

#include <sys/stat.h>

#include <QFile>

namespace clipcase {

void DataFileWatch::remember(const QString& path) {
  path_ = path;
  identity_ = identityOf(path);
  ownership_ = ownershipOf(path);
}

bool DataFileWatch::stillNamesOpenFile() const {
  const Identity now = identityOf(path_);
  return now.exists && now == identity_;
}

DataFileWatch::Identity DataFileWatch::identityOf(const QString& path) {
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return {true, st.st_dev, st.st_ino};
}

}  // namespace clipcase
