// Counting one byte value in a large text: the line ends of an import file
// before a place in it, for a line number.
#pragma once

#include <cstddef>
#include <string_view>

namespace tessel_convert {

// How many bytes of `text` are `byte`.
size_t CountByte(std::string_view text, char byte);

}  // namespace tessel_convert
