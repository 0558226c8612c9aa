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
    // As on a full disk, what fits below the cap is written before the failure.
    const uint64_t end = std::min<uint64_t>(offset + count, std::max(fs_->maxFileSize, offset));
    if (end > offset) {
      if (data_->size() < end) data_->resize(end, '\0');
      std::memcpy(data_->data() + offset, data, end - offset);
    }
    if (end < offset + count) throw StoreError::Standard(err::kDiskFull);
  }

  // One process, one thread: there is never another writer to wait for.
  void LockByte(uint64_t /*offset*/) override {}
  void UnlockByte(uint64_t /*offset*/) noexcept override {}

  void CutBack(uint64_t length, uint64_t limit) override {
    if (data_->size() > length && data_->size() <= limit) data_->resize(length);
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

void MemoryFileSystem::WriteFileStart(const std::string& name, std::string_view bytes) {
  if (name.empty()) throw StoreError::Standard(err::kFileNotFound);
  if (files.count(name) == 0) {
    // A new file is written aside first: a failing write leaves no file.
    std::string made;
    MemoryFile(this, &made).WriteAt(0, bytes.data(), bytes.size());
    files[name] = std::move(made);
    return;
  }
  MemoryFile(this, &files[name]).WriteAt(0, bytes.data(), bytes.size());
}

}  // namespace tessel32
