#include "memory_file_system.h"

#include <algorithm>
#include <cstring>

#include "tessel32/store_error.h"

namespace tessel32 {

namespace {

class MemoryFile final : public File {
 public:
  MemoryFile(MemoryFileSystem* fs, std::string* data) : fs_(fs), data_(data) {}

  size_t ReadAt(uint64_t offset, char* buffer, size_t count) override {
    if (count == 0 || offset >= data_->size()) return 0;
    const size_t n = std::min<size_t>(count, data_->size() - offset);
    std::memcpy(buffer, data_->data() + offset, n);
    return n;
  }

  void WriteAt(uint64_t offset, const char* data, size_t count) override {
    if (fs_->failWritesWith != 0) throw StoreError::Standard(fs_->failWritesWith);
    if (offset + count > fs_->maxFileSize) throw StoreError::Standard(err::kDiskFull);
    if (count == 0) return;
    if (data_->size() < offset + count) data_->resize(offset + count, '\0');
    std::memcpy(data_->data() + offset, data, count);
  }

  uint64_t Append(const char* data, size_t count) override {
    const uint64_t at = data_->size();
    WriteAt(at, data, count);
    return at;
  }

  void TruncateIfLength(uint64_t expectedLength, uint64_t length) override {
    if (data_->size() == expectedLength) data_->resize(length);
  }

  uint64_t Length() override {
    if (fs_->onLength) fs_->onLength();
    return data_->size();
  }

 private:
  MemoryFileSystem* fs_;
  std::string* data_;
};

}  // namespace

std::unique_ptr<File> MemoryFileSystem::Open(const std::string& name, bool /*shared*/) {
  if (name.empty()) throw StoreError::Standard(err::kFileNotFound);
  return std::make_unique<MemoryFile>(this, &files[name]);
}

}  // namespace tessel32
