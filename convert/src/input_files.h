// The files an import reads: a folder expanded to the files in it, and each
// file read whole into memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "huge_buffer.h"
#include "tessel_convert/convert.h"

namespace tessel_convert {

// The files `inputs` stand for: a file itself, a folder its files in name
// order (for Markdown, its *.md ones).  Throws Failure for a folder that
// cannot be read.
std::vector<std::string> ExpandInputs(const std::vector<std::string>& inputs, Format format);

// The whole content of the file `path`, followed by kJsonPadding zero bytes
// (the quick JSON reader reads a little past the end).  Throws Failure naming
// the file when it cannot be read or is a folder.
HugeBuffer ReadWholeFile(const std::string& path);

// `text` without a UTF-8 byte order mark at its start.
std::string_view WithoutByteOrderMark(std::string_view text);

}  // namespace tessel_convert
