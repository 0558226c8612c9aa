// A quick reader of JSON imports beside the event reader (json_events.h): it
// takes the documents it can read exactly as the event reader would, and
// passes every other one on to it.
#pragma once

#include <cstddef>
#include <string_view>

#include "json_target.h"

namespace tessel_convert {

// Readable bytes the quick reader needs after the end of a document (its
// parser reads whole blocks at a time).
constexpr size_t kJsonPadding = 64;

// Reads the JSON document `text`, followed by kJsonPadding readable bytes,
// into `target`.  False when the document is not one it reads quickly:
// malformed, or holding something it does not take (a number too large for
// 64 bits, nesting deeper than 1024, a record that is not an object, ...);
// the records it began are then the caller's to take back.  A Failure of
// the target's (a value a field cannot hold) goes through to the caller.
bool ReadJsonQuickly(std::string_view text, JsonTarget& target);

}  // namespace tessel_convert
