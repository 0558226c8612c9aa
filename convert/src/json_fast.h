// A quick reader of JSON imports beside the event reader of import.cpp: it
// takes the documents it can read exactly as the event reader would, and
// passes every other one on to it.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "layout.h"
#include "tessel_convert/convert.h"

namespace tessel_convert {

// Readable bytes the quick reader needs after the end of a document (its
// parser reads whole blocks at a time).
constexpr size_t kJsonPadding = 64;

// Which reader an import uses for JSON.  Imports read with kQuickFirst;
// the others let tests and fuzzers compare the two.
enum class JsonReading {
  kQuickFirst,  // the quick reader, and the event reader where it passes
  kEventsOnly,  // the event reader alone
  kQuickOnly,   // the quick reader alone: a document it passes on fails
};

// The reason of the problem kQuickOnly gives for a document passed on.
inline constexpr const char* kPassedOn = "the quick reader passed the document on";

// What the quick reader feeds: the calls the event reader makes.
class JsonTarget {
 public:
  virtual ~JsonTarget() = default;
  // The layout records are read into; null while a store is still to be
  // made from the document's "fields".
  virtual const Layout* layout() const = 0;
  virtual RecordBuilder& builder() = 0;
  // The "fields" member read while layout() is null.
  virtual void FieldsRead(const nlohmann::json& fields) = 0;
};

// Reads the JSON document `text`, followed by kJsonPadding readable bytes,
// into `target`.  False when the document is not one it reads quickly:
// malformed, or holding something it does not take (a number too large for
// 64 bits, nesting deeper than 1024, a record that is not an object, ...);
// the records it began are then the caller's to take back.  A Failure of
// the target's (a value a field cannot hold) goes through to the caller.
bool ReadJsonQuickly(std::string_view text, JsonTarget& target);

// ImportInto and ImportIntoFile reading JSON as `reading` says.
ImportResult ImportIntoWith(tessel32::ITessel32& store, Format format,
                            const std::vector<std::string>& inputs, const ImportOptions& options,
                            const std::string& storeName, JsonReading reading);
ImportResult ImportIntoFileWith(const std::string& storePath, Format format,
                                const std::vector<std::string>& inputs,
                                const ImportOptions& options, JsonReading reading);

}  // namespace tessel_convert
