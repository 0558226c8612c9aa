// The hidden names under which a file is written beside the one it becomes,
// and the cleaning up after processes that died while writing one.
//
// A temporary file for NAME is ".NAME.new-PID-N": hidden, the writer's
// process id, and N counting up past names already taken.  When NAME is so
// long that the whole would not fit the directory's longest name, NAME is
// cut short to fit.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace tessel32 {

// The longest name the directory `directory` ("" for the current one) takes.
size_t NameMax(const std::string& directory);

// The temporary name number `attempt` of this process for `name`, at most
// `nameMax` bytes long.
std::string TemporaryName(const std::string& name, unsigned attempt, size_t nameMax);

// The process id in `entry` when it is a temporary name that TemporaryName
// gives for `name` in a directory of `nameMax`; 0 otherwise.
pid_t TemporaryOwner(const std::string& entry, const std::string& name, size_t nameMax);

// Removes the temporary files of `name` that a writer killed part-way left
// in `directory` ("" for the current one): regular files of those names
// whose process has ended and that nobody touched for a minute (a process of
// the same number on another machine sharing the directory may still be
// writing a newer one).  Does nothing where the directory cannot be read.
void RemoveStaleTemporaries(const std::string& directory, const std::string& name, size_t nameMax);

}  // namespace tessel32
