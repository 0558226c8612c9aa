// The one writer of whole files (tessel32/whole_file.h).
#include "tessel32/whole_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "file.h"
#include "temporary_names.h"
#include "tessel32.h"
#include "tessel32/store_error.h"

namespace tessel32 {

namespace {

// Tries for a free temporary name before the folder counts as refusing one.
constexpr unsigned kNameAttempts = 100;

constexpr const char* kNotRegularText =
    "The file to be replaced is no regular file (a folder or a device); nothing was written.";

// The writer's errors carry the system's own words for the cause ("No such
// file or directory"), which tell a user more than the number's.
[[noreturn]] void ThrowErrno(int error) {
  throw StoreError::Tessel(ErrorNumberForErrno(error), std::system_category().message(error));
}
[[noreturn]] void ThrowErrno() {
  ThrowErrno(errno);
}

int OpenRetrying(const std::string& name, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(name.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The directory part of `path` with its slash ("" for a bare name), and the
// name after it.
std::string DirectoryPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
std::string LastName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file `path` leads to: `path` itself, or, when it is a symbolic link
// (or a chain of them), the name its last link points to, whether a file is
// there or not.  A link's relative target counts from the link's
// directory, as the kernel counts it.  A chain longer than the kernel would
// follow raises.
std::string WherePathLeads(const std::string& path) {
  constexpr int kMaxLinks = 40;  // the kernel's own limit
  std::string at = path;
  for (int links = 0;; ++links) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    if (links == kMaxLinks) ThrowErrno(ELOOP);
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    // Changed meanwhile, or too long to be followed: let the open judge it.
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return at;
    target.resize(static_cast<size_t>(n));
    at = target.front() == '/' ? target : DirectoryPart(at) + target;
  }
}

// The name under /proc that opens the file on `fd` itself, when /proc is
// there; "" otherwise.
std::string ProcName(int fd) {
  const std::string name = "/proc/self/fd/" + std::to_string(fd);
  return ::access(name.c_str(), F_OK) == 0 ? name : std::string();
}

void WriteAllAt(int fd, uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno();
    }
    if (n == 0) ThrowErrno(ENOSPC);
    bytes.remove_prefix(static_cast<size_t>(n));
    offset += static_cast<uint64_t>(n);
  }
}

void SyncOrThrow(int fd) {
  if (::fsync(fd) != 0) ThrowErrno();
}

// Flushes the folder `directory` ("" for the current one), so that a name
// given in it lasts a crash.  File systems that cannot flush a folder say
// EINVAL; they keep names by other means.
void SyncFolder(const std::string& directory) {
  const int fd = OpenRetrying(directory.empty() ? "." : directory, O_RDONLY | O_DIRECTORY, 0);
  if (fd < 0) ThrowErrno();
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  if (error != 0 && error != EINVAL) ThrowErrno(error);
}

// Gives the file at `from` the name `to` unless something has that name.
// Returns false when something had.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) ThrowErrno();
  // A file system without renameat2's flags (NFS): a hard link refuses an
  // existing name just the same.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) return false;
    ThrowErrno();
  }
  ::unlink(from.c_str());
  return true;
}

// A mode, owner and group for the new file.
struct Ownership {
  mode_t mode;
  uid_t uid;
  gid_t gid;
};

// Gives the new file on `fd` an owner, group and mode.  An owner or group
// this process may not give is left as it is (the new file is then this
// user's), and the set-id bits go with it.
void TakeOwnership(int fd, const Ownership& wanted) {
  mode_t mode = wanted.mode & 07777;
  if (::fchown(fd, wanted.uid, wanted.gid) != 0) {
    mode &= ~mode_t{S_ISUID | S_ISGID};
    if (::fchown(fd, static_cast<uid_t>(-1), wanted.gid) != 0) {
      // The new file keeps this user's group as well.
    }
  }
  if (::fchmod(fd, mode) != 0) ThrowErrno();
}

}  // namespace

struct WholeFile::State {
  std::string target;
  std::string directory;  // the target's, with its slash; "" for the current one
  std::string name;       // the target's last name
  size_t nameMax = 255;
  WhenNameTaken whenTaken = WhenNameTaken::kReplace;
  int fd = -1;
  std::string temporary;  // the named temporary file; "" for an unnamed file
  std::string openName;
  std::optional<Ownership> ownership;  // given in place of the replaced file's
  bool committed = false;

  // Makes the unfinished file, unnamed where possible.
  void Make(bool unnamedWhereItCan, mode_t mode) {
    if (unnamedWhereItCan && MakeUnnamed(mode)) return;
    temporary = MakeNamed(name, mode);
    openName = ProcName(fd);
    if (openName.empty()) openName = temporary;
  }

  bool MakeUnnamed(mode_t mode) {
    fd = OpenRetrying(directory.empty() ? "." : directory, O_RDWR | O_TMPFILE, mode);
    if (fd < 0) {
      if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return false;
      ThrowErrno();
    }
    // An unnamed file is named, and opened by name, through /proc; without
    // it (a chroot, a container) a named temporary file does the job.
    openName = ProcName(fd);
    if (!openName.empty()) return true;
    ::close(fd);
    fd = -1;
    return false;
  }

  // Makes a new, empty file under a free temporary name for `forName`, open
  // on `fd`, and returns the name.
  std::string MakeNamed(const std::string& forName, mode_t mode) {
    for (unsigned attempt = 0;; ++attempt) {
      const std::string path = directory + TemporaryName(forName, attempt, nameMax);
      fd = OpenRetrying(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
      if (fd >= 0) return path;
      // One left by an earlier process of the same number: take the next.
      if (errno != EEXIST || attempt == kNameAttempts) ThrowErrno();
    }
  }

  // Links the unnamed file under a free temporary name and returns it.
  std::string LinkUnderTemporaryName() {
    for (unsigned attempt = 0;; ++attempt) {
      const std::string path = directory + TemporaryName(name, attempt, nameMax);
      if (::linkat(AT_FDCWD, openName.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return path;
      }
      if (errno != EEXIST || attempt == kNameAttempts) ThrowErrno();
    }
  }

  // Gives the finished file the target's name; false when kRefuse finds it
  // taken.
  bool Name() {
    if (whenTaken == WhenNameTaken::kRefuse) {
      if (!temporary.empty()) return RenameNoReplace(temporary, target);
      if (::linkat(AT_FDCWD, openName.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
      }
      if (errno == EEXIST) return false;
      ThrowErrno();
    }
    // A replacement takes a name of its own first, as rename needs one.
    const bool linked = temporary.empty();
    const std::string from = linked ? LinkUnderTemporaryName() : temporary;
    if (::rename(from.c_str(), target.c_str()) != 0) {
      const int error = errno;
      if (linked) ::unlink(from.c_str());
      ThrowErrno(error);
    }
    return true;
  }
};

WholeFile::WholeFile(const std::string& path, WhenNameTaken whenTaken, bool unnamedWhereItCan)
    : state_(std::make_unique<State>()) {
  if (path.empty()) ThrowErrno(ENOENT);
  State& s = *state_;
  s.whenTaken = whenTaken;
  s.target = WherePathLeads(path);
  s.directory = DirectoryPart(s.target);
  s.name = LastName(s.target);
  if (s.name.empty()) ThrowErrno(EISDIR);  // "folder/"
  s.nameMax = NameMax(s.directory);

  struct stat st;
  const bool taken = ::lstat(s.target.c_str(), &st) == 0;
  if (taken && whenTaken == WhenNameTaken::kRefuse) {
    ThrowErrno(EEXIST);
  }
  if (taken && !S_ISREG(st.st_mode))
    throw StoreError::Tessel(err::kPathFileAccess, kNotRegularText);
  RemoveStaleTemporaries(s.directory, s.name, s.nameMax);
  // A replacement may hold what the replaced file kept from others: nobody
  // else may read it before it takes that file's mode.  A new file is made
  // with the mode every new file gets.
  s.Make(unnamedWhereItCan, taken ? 0600 : 0666);
}

WholeFile::~WholeFile() {
  if (!state_) return;
  if (state_->fd >= 0) ::close(state_->fd);
  if (!state_->committed && !state_->temporary.empty()) ::unlink(state_->temporary.c_str());
}

int WholeFile::descriptor() const {
  return state_->fd;
}
const std::string& WholeFile::openName() const {
  return state_->openName;
}
const std::string& WholeFile::target() const {
  return state_->target;
}
bool WholeFile::committed() const {
  return state_->committed;
}

void WholeFile::TakeModeAndOwner(uint32_t mode, uint32_t uid, uint32_t gid) {
  state_->ownership =
      Ownership{static_cast<mode_t>(mode), static_cast<uid_t>(uid), static_cast<gid_t>(gid)};
}

void WholeFile::Append(std::string_view bytes) {
  struct stat st;
  if (::fstat(state_->fd, &st) != 0) ThrowErrno();
  WriteAllAt(state_->fd, static_cast<uint64_t>(st.st_size), bytes);
}

void WholeFile::Commit() {
  State& s = *state_;
  if (s.committed) return;
  // The contents reach the disk before the name does, so that a crash never
  // leaves the name on a file that is not whole.
  SyncOrThrow(s.fd);
  struct stat st;
  if (s.whenTaken == WhenNameTaken::kReplace && ::stat(s.target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) throw StoreError::Tessel(err::kPathFileAccess, kNotRegularText);
    if (!s.ownership) s.ownership = Ownership{st.st_mode, st.st_uid, st.st_gid};
  }
  if (s.ownership) TakeOwnership(s.fd, *s.ownership);
  if (!s.Name()) ThrowErrno(EEXIST);
  s.committed = true;
  // The name itself lasts a crash only once the folder is on the disk.
  SyncFolder(s.directory);
}

std::optional<FileIdentity> IdentityOfPath(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

std::optional<FileIdentity> IdentityOfDescriptor(int descriptor) {
  struct stat st;
  if (::fstat(descriptor, &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

std::optional<FileIdentity> IdentityOfStore(const ITessel32& store) {
  const auto* object = dynamic_cast<const Tessel32*>(&store);
  if (object == nullptr) throw StoreError::Standard(err::kInvalidArgument);
  return object->OpenFileIdentity();
}

}  // namespace tessel32
