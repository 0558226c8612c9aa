// Reads a fuzzer's input front to back: numbers, byte strings and choices.
// Past the end every read gives zeros, so any input is a whole program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz {

class InputReader {
 public:
  InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool empty() const { return pos_ >= size_; }

  template <typename T>
  T Take() {
    T value{};
    const size_t n = std::min(sizeof(T), size_ - std::min(pos_, size_));
    if (n > 0) std::memcpy(&value, data_ + pos_, n);
    pos_ += sizeof(T);
    return value;
  }

  // A byte string of a length the input gives first (at most `max`).
  std::string Bytes(size_t max) {
    const size_t wanted = Take<uint16_t>() % (max + 1);
    const size_t n = std::min(wanted, size_ - std::min(pos_, size_));
    std::string s(reinterpret_cast<const char*>(data_ + std::min(pos_, size_)), n);
    pos_ += n;
    return s;
  }

  // One of `count` choices.
  size_t Choice(size_t count) { return count == 0 ? 0 : Take<uint8_t>() % count; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace fuzz
