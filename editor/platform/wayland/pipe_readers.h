// Which processes hold the other end of a pipe, read from /proc: a program
// that fetched the clipboard closes its end once it has read the text to
// its end, so its closing tells that it has taken the text in.  Processes
// of other users cannot be looked into and are not found.
#pragma once

#include <sys/types.h>

#include <vector>

namespace clipcase::wayland {

// The pipe `fd` is one end of: its inode number; 0 when `fd` is no pipe.
ino_t pipeInode(int fd);
// The other processes that hold an end of the pipe `inode` now.
std::vector<pid_t> processesHoldingPipe(ino_t inode);
// Whether any of `processes` still holds an end of the pipe `inode`.
bool anyHoldsPipe(const std::vector<pid_t>& processes, ino_t inode);

}  // namespace clipcase::wayland
