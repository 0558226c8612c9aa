/*
 * Replaces a file in one step through tessel32::WholeFile. The writer chooses an unseen file
 * beside the target, the caller's callback fills it, and Commit gives it the name. Store errors
 * from the writer become RuntimeError with the path-access number, while whatever the callback
 * raises passes through as it is. Before each replacement, leftover temporary files of dead
 * processes are swept from the target's folder.
 */
#include "datafile/file_replacement.h"

#include <signal.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>

#include "app/runtime_error.h"
#include "tessel32/store_error.h"
#include "tessel32/whole_file.h"

namespace clipcase {

namespace {

// Earlier versions of the program wrote a new data file as
// ".clipcase-PID-N.tmp" beside it; one that a crash left there is removed
// once its process has gone and it has not changed for a minute.
void removeOldLeftovers(const QString& folder) {
  // Group 1 captures the process id in the name; both numbers are capped at nine digits, so toLong
  // cannot overflow.
  static const QRegularExpression leftover(
      QStringLiteral("^\\.clipcase-(\\d{1,9})-\\d{1,9}\\.tmp$"));
  const QDateTime minuteAgo = QDateTime::currentDateTimeUtc().addSecs(-60);
  const QDir dir(folder);
  const QFileInfoList entries = dir.entryInfoList({QStringLiteral(".clipcase-*.tmp")},
                                                  QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& entry : entries) {
    const QRegularExpressionMatch match = leftover.match(entry.fileName());
    // Names that only share the glob's prefix are skipped, as are links and files changed within
    // the last minute.
    if (!match.hasMatch() || entry.isSymLink() || entry.lastModified() >= minuteAgo) continue;
    const pid_t owner = static_cast<pid_t>(match.captured(1).toLong());
    // Signal 0 only probes. ESRCH means the process is gone, so the file goes; EPERM, a live
    // process of another user, keeps it.
    if (owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH) QFile::remove(entry.filePath());
  }
}

[[noreturn]] void raise(const tessel32::StoreError& error) {
  throw RuntimeError(kPathFileAccessError, QString::fromStdString(error.description()));
}

}  // namespace

std::optional<FileOwnership> ownershipOf(const QString& path) {
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  return FileOwnership{st.st_mode & 07777, st.st_uid, st.st_gid};
}

void replaceFile(const QString& path, const std::function<void(const QString& newFile)>& write,
                 const std::optional<FileOwnership>& ownership) {
  std::optional<tessel32::WholeFile> file;
  try {
    // kReplace lets the writer take a name that is already in use.
    file.emplace(QFile::encodeName(path).toStdString(), tessel32::WhenNameTaken::kReplace);
    removeOldLeftovers(QFileInfo(QFile::decodeName(file->target().c_str())).absolutePath());
    if (ownership) file->TakeModeAndOwner(ownership->mode, ownership->uid, ownership->gid);
  } catch (const tessel32::StoreError& error) {
    raise(error);
  }
  // write runs outside both try blocks, so what it raises reaches the caller unchanged instead of
  // as RuntimeError.
  write(QFile::decodeName(file->openName().c_str()));
  try {
    file->Commit();
  } catch (const tessel32::StoreError& error) {
    raise(error);
  }
}

}  // namespace clipcase
