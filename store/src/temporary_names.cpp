/*
 * Makes and recognises the hidden names ".NAME.new-PID-N" under which a file is written beside its
 * final name, and deletes those left by dead writers. RemoveStaleTemporaries lists the folder,
 * uses TemporaryOwner to take the pid back out of names TemporaryName yields, and removes only old
 * regular files whose process is gone.
 */
#include "temporary_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace tessel32 {

namespace {

constexpr const char* kMark = ".new-";
// Must equal the length of kMark, five bytes.
constexpr size_t kMarkLength = 5;
// A process id has at most this many digits (the kernel's limit is 2^22).
constexpr size_t kMaxPidDigits = 9;

bool IsDigits(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

size_t NameMax(const std::string& directory) {
  const long max = ::pathconf(directory.empty() ? "." : directory.c_str(), _PC_NAME_MAX);
  // A failed pathconf, or one reporting no limit, falls back to 255.
  return max > 0 ? static_cast<size_t>(max) : 255;
}

std::string TemporaryName(const std::string& name, unsigned attempt, size_t nameMax) {
  const std::string suffix = kMark + std::to_string(::getpid()) + "-" + std::to_string(attempt);
  // With nameMax 255 and suffix ".new-1234-0" (11 bytes), 243 bytes of NAME remain after the
  // leading dot; if nothing remains, NAME is dropped entirely.
  const size_t room = nameMax > suffix.size() + 1 ? nameMax - suffix.size() - 1 : 0;
  return "." + name.substr(0, room) + suffix;
}

pid_t TemporaryOwner(const std::string& entry, const std::string& name, size_t nameMax) {
  const size_t mark = entry.rfind(kMark);
  if (entry.empty() || entry[0] != '.' || mark == std::string::npos || mark == 0) return 0;
  const std::string kept = entry.substr(1, mark - 1);
  // A shorter kept part is accepted only when the entry is exactly nameMax long, as a cut name is.
  const bool cutToFit = entry.size() == nameMax && name.compare(0, kept.size(), kept) == 0;
  if (kept != name && !cutToFit) return 0;
  const std::string numbers = entry.substr(mark + kMarkLength);
  const size_t dash = numbers.find('-');
  // Capping the digits keeps stol from overflowing.
  if (dash == std::string::npos || dash > kMaxPidDigits) return 0;
  const std::string pid = numbers.substr(0, dash);
  if (!IsDigits(pid) || !IsDigits(numbers.substr(dash + 1))) return 0;
  return static_cast<pid_t>(std::stol(pid));
}

void RemoveStaleTemporaries(const std::string& directory, const std::string& name, size_t nameMax) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return;  // the write itself reports what is wrong
  const time_t minuteAgo = ::time(nullptr) - 60;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t owner = TemporaryOwner(entry->d_name, name, nameMax);
    // errno is read only after kill fails; EPERM means the process exists under another user, so
    // only ESRCH counts as ended.
    if (owner <= 0 || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
    struct stat st;
    // Links are not followed, so a link is never a regular file here and stays.
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode) && st.st_mtime < minuteAgo) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

}  // namespace tessel32
