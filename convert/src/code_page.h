// Windows-1252, the store's code page (tessel32/text_code.h), to and from
// UTF-8.  Every byte has a character, so any stored text comes back byte for
// byte after a trip through UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tessel32/text_code.h"

namespace tessel_convert {

// The store's codec, byte to character and back.
using tessel32::ByteOf1252;
using tessel32::CharacterOf1252;

// Appends the UTF-8 form of the Windows-1252 text `bytes` to `out`.
void AppendUtf8From1252(std::string_view bytes, std::string& out);
std::string Utf8From1252(std::string_view bytes);

// The outcome of turning UTF-8 into Windows-1252.
struct Encoded {
  std::string bytes;
  // Characters the code page cannot hold (each "?" in `bytes`).
  int64_t unmappable = 0;
  // The first such character, for a message.
  char32_t firstUnmappable = 0;
  // Where the UTF-8 is broken: the byte offset, or nullopt when it is valid.
  std::optional<size_t> invalidAt;
};

// Windows-1252 bytes of the UTF-8 text `utf8`, one byte a character.
Encoded EncodeTo1252(std::string_view utf8);

// The same written to `out`, which has room for `utf8.size()` bytes (a
// character never takes more bytes in Windows-1252 than in UTF-8): for
// texts encoded one after another into the same memory.
struct EncodedInto {
  size_t size = 0;  // bytes written
  int64_t unmappable = 0;
  char32_t firstUnmappable = 0;
  std::optional<size_t> invalidAt;
};
EncodedInto EncodeTo1252(std::string_view utf8, char* out);

// "U+20AC" for a message.
std::string CharacterName(char32_t character);

}  // namespace tessel_convert
