// Running a test body in a child process, so that limits, identities and
// mounts changed there leave the test process as it was, and a child can be
// killed at any moment.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <string>

#include "tessel32/store_error.h"

namespace tessel32 {

// In a child: prints where a condition failed and makes the body return false.
#define CHILD_CHECK(condition)                                             \
  do {                                                                     \
    if (!(condition)) {                                                    \
      std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition); \
      return false;                                                        \
    }                                                                      \
  } while (0)

// Runs `f` and returns the StoreError number it raised, or 0.
inline int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const StoreError& e) {
    return e.number();
  }
  return 0;
}

// Starts `body` in a child process and returns its id.  The child exits 0
// when the body returns true, 1 otherwise; a StoreError is printed.
inline pid_t StartChild(const std::function<bool()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  bool ok = false;
  try {
    ok = body();
  } catch (const StoreError& e) {
    std::fprintf(stderr, "unexpected error %d %s\n", e.number(), e.description().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "unexpected exception %s\n", e.what());
  }
  std::fflush(nullptr);
  ::_exit(ok ? 0 : 1);
}

// Whether the child `pid` ended by exiting 0.
inline bool ExitedCleanly(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;  // no such child: fork failed
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `body` in a child process; true when it returned true.
inline bool InChild(const std::function<bool()>& body) {
  return ExitedCleanly(StartChild(body));
}

// Gives the calling process a mount namespace of its own, so that what it
// mounts no other process sees.  Without the privilege for that, it tries a
// user namespace first.  False where no namespace can be made.
inline bool EnterMountNamespace() {
  if (::unshare(CLONE_NEWNS) != 0) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  }
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Hides /proc from the calling process: an empty file system mounted over
// it in a mount namespace of its own.
inline bool HideProc() {
  return EnterMountNamespace() && ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0 &&
         ::access("/proc/self/fd", F_OK) != 0;
}

// Whether this machine lets a process hide /proc from itself.
inline bool CanHideProc() {
  return InChild([] { return HideProc(); });
}

}  // namespace tessel32
