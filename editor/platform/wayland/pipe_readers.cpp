#include "platform/wayland/pipe_readers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace clipcase::wayland {

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using Dir = std::unique_ptr<DIR, DirCloser>;

bool isNumber(const char* name) {
  return *name != '\0' && std::all_of(name, name + std::char_traits<char>::length(name),
                                      [](char c) { return c >= '0' && c <= '9'; });
}

// Whether process `pid` has a descriptor on the pipe named `link`
// ("pipe:[inode]").
bool holds(pid_t pid, const std::string& link) {
  const std::string dirName = "/proc/" + std::to_string(pid) + "/fd";
  const Dir dir(opendir(dirName.c_str()));
  if (!dir) return false;
  char target[64];
  while (const dirent* entry = readdir(dir.get())) {
    if (!isNumber(entry->d_name)) continue;
    const std::string path = dirName + '/' + entry->d_name;
    const ssize_t n = readlink(path.c_str(), target, sizeof target);
    if (n > 0 && static_cast<std::size_t>(n) == link.size() &&
        link.compare(0, link.size(), target, static_cast<std::size_t>(n)) == 0) {
      return true;
    }
  }
  return false;
}

std::string pipeLink(ino_t inode) {
  return "pipe:[" + std::to_string(inode) + "]";
}

}  // namespace

ino_t pipeInode(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode)) return 0;
  return status.st_ino;
}

std::vector<pid_t> processesHoldingPipe(ino_t inode) {
  std::vector<pid_t> found;
  if (inode == 0) return found;
  const Dir proc(opendir("/proc"));
  if (!proc) return found;
  const std::string link = pipeLink(inode);
  const pid_t self = getpid();
  while (const dirent* entry = readdir(proc.get())) {
    if (!isNumber(entry->d_name)) continue;
    const auto pid = static_cast<pid_t>(std::strtol(entry->d_name, nullptr, 10));
    if (pid != self && holds(pid, link)) found.push_back(pid);
  }
  return found;
}

bool anyHoldsPipe(const std::vector<pid_t>& processes, ino_t inode) {
  const std::string link = pipeLink(inode);
  return std::any_of(processes.begin(), processes.end(),
                     [&](pid_t pid) { return holds(pid, link); });
}

}  // namespace clipcase::wayland
