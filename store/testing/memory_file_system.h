// An in-memory file system under a store object, for tests and fuzzers:
// files live in a map, writes can be made to fail, a hook runs at every
// length query, and files cannot grow past a cap (a write past it writes what
// fits and then fails, as on a full disk).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "file.h"

namespace tessel32 {

class MemoryFileSystem : public FileSystem {
 public:
  // A StoreError number that every write raises, or 0.
  int failWritesWith = 0;
  // Runs at every length query (another writer's turn, say).
  std::function<void()> onLength;
  // The largest a file may grow.
  uint64_t maxFileSize = uint64_t{1} << 30;
  std::map<std::string, std::string> files;

  std::unique_ptr<File> Open(const std::string& name, bool shared) override;
  void WriteFileStart(const std::string& name, std::string_view bytes) override;
};

}  // namespace tessel32
