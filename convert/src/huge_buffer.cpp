#include "huge_buffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace tessel_convert {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

}  // namespace

HugeBuffer::~HugeBuffer() {
  if (data_ != nullptr) ::munmap(data_, capacity_);
}

HugeBuffer::HugeBuffer(HugeBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

void HugeBuffer::Reserve(size_t bytes) {
  if (bytes <= capacity_) return;
  const size_t wanted = std::max(bytes, capacity_ * 2);
  if (wanted > SIZE_MAX - kHugePage) throw std::bad_alloc();
  const size_t capacity = (wanted + kHugePage - 1) / kHugePage * kHugePage;
  // Growing moves the pages, never copies the bytes, so the buffer may start
  // small and double as often as it needs to.
  void* memory =
      data_ == nullptr
          ? ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
          : ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  // Advice only: without huge pages the memory works the same.
  ::madvise(memory, capacity, MADV_HUGEPAGE);
  data_ = static_cast<char*>(memory);
  capacity_ = capacity;
}

void HugeBuffer::Append(const char* bytes, size_t count) {
  if (count > capacity_ - size_) Reserve(size_ + count);
  if (count > 0) std::memcpy(data_ + size_, bytes, count);
  size_ += count;
}

}  // namespace tessel_convert
