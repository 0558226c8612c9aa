// What both JSON readers of an import feed: the layout records are read
// into, the builder that makes them, and the schema a document declares for
// a store still to be made.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "layout.h"

namespace tessel_convert {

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

}  // namespace tessel_convert
