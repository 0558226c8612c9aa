// The schema of a store an import makes from a JSON document: its "fields"
// member, checked field by field.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "layout.h"

namespace tessel_convert {

// The fields `fields` declares ([{"name", "type", "length"}, ...]).  Throws
// Failure naming the entry ("fields[2]") and the field for one a store cannot
// have.
std::vector<FieldSpec> SpecsOfJson(const nlohmann::json& fields);

}  // namespace tessel_convert
