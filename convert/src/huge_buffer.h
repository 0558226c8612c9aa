// A large byte buffer growing at the end, for an import's file and records.
// The memory is asked of the system directly and marked for huge pages:
// hundreds of megabytes in small pages cost a page fault every 4 KB, which
// on a virtual machine dominated an import.
#pragma once

#include <cstddef>
#include <string_view>

namespace tessel_convert {

class HugeBuffer {
 public:
  HugeBuffer() = default;
  ~HugeBuffer();
  HugeBuffer(HugeBuffer&& other) noexcept;
  HugeBuffer(const HugeBuffer&) = delete;
  HugeBuffer& operator=(const HugeBuffer&) = delete;

  // Room for `bytes` in all; throws std::bad_alloc when there is none.
  void Reserve(size_t bytes);
  // Appends `count` bytes from `bytes`.
  void Append(const char* bytes, size_t count);
  // Room after the bytes, and taking `count` bytes of it as written.
  char* end() { return data_ + size_; }
  size_t room() const { return capacity_ - size_; }
  void Grow(size_t count) { size_ += count; }
  // Keeps the first `size` bytes (no more than there are).
  void Truncate(size_t size) { size_ = size < size_ ? size : size_; }

  char* data() { return data_; }
  const char* data() const { return data_; }
  size_t size() const { return size_; }
  std::string_view view() const { return {data_, size_}; }

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace tessel_convert
