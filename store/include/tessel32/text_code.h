// The store's text, as every program that reads or writes store files sees
// it: Windows-1252, one byte a character, and blanks trimmed at both ends.
// The one codec and the one trim the conversions and the editor use.
//
// Every byte has a character: the five bytes the code page leaves undefined
// (81, 8D, 8F, 90, 9D) stand for the C1 control of the same number, so any
// stored text comes back byte for byte after a trip through Unicode.
#pragma once

#include <optional>
#include <string_view>

#include "tessel32/export.h"

namespace tessel32 {

// The character byte `byte` stands for.
TESSEL32_API char32_t CharacterOf1252(unsigned char byte);

// The byte that stands for `character`, or nullopt where the code page has
// none.
TESSEL32_API std::optional<unsigned char> ByteOf1252(char32_t character);

// `text` without blanks (byte 32) at either end; nothing else is trimmed.
TESSEL32_API std::string_view TrimBlanks(std::string_view text);

}  // namespace tessel32
