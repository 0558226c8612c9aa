// Counting one byte value in a large text: the line ends of an import file
// (for a line number, and to size the records ahead), the braces of a JSON
// document.
#pragma once

#include <cstddef>
#include <string_view>

namespace tessel_convert {

// How many bytes of `text` are `byte`.
size_t CountByte(std::string_view text, char byte);

}  // namespace tessel_convert
