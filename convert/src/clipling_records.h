// A Markdown file or a plain text file as one record of the editor's kind:
// its text fields Name and Clipling.
#pragma once

#include <string_view>

#include "layout.h"
#include "tessel_convert/convert.h"

namespace tessel_convert {

// Adds the record the file `text` holds to `builder`: for Markdown the name
// and body of markdown.h, for a text file (`format` kText) the file whole as
// the body and `fileStem` (its name without extension) as the name.  Throws
// Failure for a layout without the text fields Name and Clipling, a file
// that is not such a Markdown file, and a text its field cannot hold.
void ReadClipling(Format format, std::string_view text, std::string_view fileStem,
                  const Layout& layout, RecordBuilder& builder);

}  // namespace tessel_convert
