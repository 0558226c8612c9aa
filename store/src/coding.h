// Little-endian encoding of the store's numbers.  Every multi-byte number read
// from or written to a store file goes through these helpers.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace tessel32 {

// Stores the low byte first; for example -2 is the pattern 0xFFFE and is written as the bytes FE
// FF.
inline void EncodeFixed16(char* dst, int16_t value) {
  const auto v = static_cast<uint16_t>(value);
  dst[0] = static_cast<char>(v & 0xff);
  dst[1] = static_cast<char>(v >> 8);
}

inline void EncodeFixed32(char* dst, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) dst[i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

inline void EncodeFixed64(char* dst, int64_t value) {
  const auto v = static_cast<uint64_t>(value);
  for (int i = 0; i < 8; ++i) dst[i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// Builds the number from the highest byte down, shifting eight bits each step, so the bytes 34 12
// with width 2 give 0x1234; a width above 8 shifts the first bytes out of the result.
inline uint64_t DecodeUnsigned(const char* src, int width) {
  uint64_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(src[i]);
  return v;
}

// The unsigned-then-signed cast restores two's complement, so FE FF comes back as 0xFFFE and then
// -2.
inline int16_t DecodeFixed16(const char* src) {
  return static_cast<int16_t>(static_cast<uint16_t>(DecodeUnsigned(src, 2)));
}
inline int32_t DecodeFixed32(const char* src) {
  return static_cast<int32_t>(static_cast<uint32_t>(DecodeUnsigned(src, 4)));
}
inline int64_t DecodeFixed64(const char* src) {
  return static_cast<int64_t>(DecodeUnsigned(src, 8));
}

// The float's bit pattern is stored unchanged, so every value, -0.0 included, decodes to the same
// bits.
inline void EncodeFloat(char* dst, float value) {
  EncodeFixed32(dst, std::bit_cast<int32_t>(value));
}
inline void EncodeDouble(char* dst, double value) {
  EncodeFixed64(dst, std::bit_cast<int64_t>(value));
}
inline float DecodeFloat(const char* src) {
  return std::bit_cast<float>(DecodeFixed32(src));
}
inline double DecodeDouble(const char* src) {
  return std::bit_cast<double>(DecodeFixed64(src));
}

}  // namespace tessel32
