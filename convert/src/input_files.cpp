/*
 * Turns an import's inputs into a list of files and reads each file into one buffer. ExpandInputs
 * keeps any path that is not a folder as given, and replaces a folder with its regular files
 * sorted by path. ReadWholeFile reads through a file descriptor into a HugeBuffer and ends the
 * content with kJsonPadding zero bytes. WithoutByteOrderMark then trims a leading UTF-8 mark from
 * the text.
 */
#include "input_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "json_fast.h"
#include "layout.h"

namespace tessel_convert {

namespace fs = std::filesystem;

std::vector<std::string> ExpandInputs(const std::vector<std::string>& inputs, Format format) {
  std::vector<std::string> files;
  for (const std::string& input : inputs) {
    std::error_code error;
    // A path that is missing or cannot be checked counts as no folder here, so it is kept and
    // fails later, when it is read.
    if (!fs::is_directory(input, error)) {
      files.push_back(input);
      continue;
    }
    std::vector<std::string> inFolder;
    for (const fs::directory_entry& entry : fs::directory_iterator(input, error)) {
      if (!entry.is_regular_file(error)) continue;
      if (format == Format::kMarkdown && entry.path().extension() != ".md") continue;
      inFolder.push_back(entry.path().string());
    }
    // A folder that could not be opened leaves the loop with no entries and `error` still set.
    if (error) throw Failure{{.file = input, .reason = error.message()}};
    std::sort(inFolder.begin(), inFolder.end());
    files.insert(files.end(), inFolder.begin(), inFolder.end());
  }
  return files;
}

HugeBuffer ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw Failure{{.file = path, .reason = std::strerror(errno)}};
  HugeBuffer content;
  try {
    struct stat status {};
    if (::fstat(fd, &status) != 0) throw Failure{{.file = path, .reason = std::strerror(errno)}};
    if (S_ISDIR(status.st_mode)) throw Failure{{.file = path, .reason = "it is a folder"}};
    // The size where it is known, a byte more to see the end, and the quick
    // JSON reader's padding; a file that grows meanwhile, or has no size (a
    // pipe), is read on.
    content.Reserve(S_ISREG(status.st_mode) ? static_cast<size_t>(status.st_size) + 1 + kJsonPadding
                                            : 1 << 16);
    while (true) {
      // A full buffer asks for more room before the next read, so a file that grew past its stat
      // size, or a pipe, is still read whole.
      if (content.room() == 0) content.Reserve(content.size() + 1);
      const ssize_t n = ::read(fd, content.end(), content.room());
      // An interrupted read is tried again, not reported.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw Failure{{.file = path, .reason = std::strerror(errno)}};
      if (n == 0) break;
      content.Grow(static_cast<size_t>(n));
    }
    // The quick JSON reader reads a little past the end.
    if (content.room() < kJsonPadding) content.Reserve(content.size() + kJsonPadding);
    // The padding is zeroed so the bytes the reader looks at past the end are defined.
    std::memset(content.end(), 0, kJsonPadding);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return content;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

}  // namespace tessel_convert
