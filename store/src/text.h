// The store's text rules: blanks are the only characters trimmed, and
// upper-casing is the Windows-1252 mapping, one byte at a time.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "tessel32/text_code.h"

namespace tessel32 {

// The Windows-1252 upper-case mapping of every byte.
extern const std::array<unsigned char, 256> kUpperCase1252;

inline char UpperCase(char c) {
  return static_cast<char>(kUpperCase1252[static_cast<unsigned char>(c)]);
}

// Upper-cases `text` in place.
void UpperCaseInPlace(std::string& text);

// `text` trimmed of blanks and upper-cased, in a new string.
std::string TrimUpper(std::string_view text);

// Whether `raw` trimmed and upper-cased equals `upper` (already trimmed and
// upper-cased), without making a copy.
bool EqualsTrimUpper(std::string_view raw, std::string_view upper);

}  // namespace tessel32
