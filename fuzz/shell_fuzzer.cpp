// Fuzzes the tessel shell with arbitrary lines.  Its store objects work on
// an in-memory file system, so no line reaches a real file.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "memory_file_system.h"
#include "shell.h"
#include "tessel32.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessel32::MemoryFileSystem fs;
  fs.maxFileSize = 8u << 20;
  std::ostringstream out;
  tessel::Shell shell(out, [&fs] { return std::make_unique<tessel32::Tessel32>(&fs); });
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (int lines = 0; !input.empty() && lines < 64; ++lines) {
    const size_t end = input.find('\n');
    if (shell.RunLine(input.substr(0, end)) == tessel::Shell::Outcome::kQuit) break;
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
    if (out.tellp() > (1 << 20)) out.str("");
  }
  return 0;
}
