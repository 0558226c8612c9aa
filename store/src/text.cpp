#include "text.h"

#include <cstdint>
#include <cstring>

namespace tessel32 {

namespace {

constexpr std::array<unsigned char, 256> MakeUpperCaseTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 32);
  // Latin-1 letters with an upper-case partner 32 below, except the division sign.
  for (int c = 0xE0; c <= 0xFE; ++c) {
    if (c != 0xF7) table[c] = static_cast<unsigned char>(c - 32);
  }
  table[0x9A] = 0x8A;  // s caron
  table[0x9C] = 0x8C;  // oe
  table[0x9E] = 0x8E;  // z caron
  table[0xFF] = 0x9F;  // y diaeresis
  return table;
}

}  // namespace

const std::array<unsigned char, 256> kUpperCase1252 = MakeUpperCaseTable();

std::string_view TrimBlanks(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  // Fields are mostly blank padding on the right: skip it eight bytes at a time.
  constexpr uint64_t kEightBlanks = 0x2020202020202020ULL;
  while (end - begin >= 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + end - 8, 8);
    if (word != kEightBlanks) break;
    end -= 8;
  }
  while (end > begin && text[end - 1] == ' ') --end;
  return text.substr(begin, end - begin);
}

void UpperCaseInPlace(std::string& text) {
  for (char& c : text) c = UpperCase(c);
}

std::string TrimUpper(std::string_view text) {
  std::string result(TrimBlanks(text));
  UpperCaseInPlace(result);
  return result;
}

bool EqualsTrimUpper(std::string_view raw, std::string_view upper) {
  const std::string_view trimmed = TrimBlanks(raw);
  if (trimmed.size() != upper.size()) return false;
  for (size_t i = 0; i < trimmed.size(); ++i) {
    if (UpperCase(trimmed[i]) != upper[i]) return false;
  }
  return true;
}

}  // namespace tessel32
