// The event reader of JSON imports: nlohmann's SAX parser walks the document
// and every record goes straight into the record builder, without a tree of
// the whole document.  It reads every document the quick reader passes on,
// and its messages are the ones users see.
#pragma once

#include <string_view>

#include "json_target.h"

namespace tessel_convert {

// Reads the JSON document `text` into `target`.  Throws Failure for a
// malformed document ("line N"), one that is not {"fields": [...],
// "records": [...]}, and for a record a field cannot take ("record N" and the
// field).
void ReadJsonEvents(std::string_view text, JsonTarget& target);

}  // namespace tessel_convert
