// Creating store objects by class identifier, and the store's identifiers.
#pragma once

#include <memory>
#include <string_view>

#include "tessel32/export.h"
#include "tessel32/itessel32.h"

namespace tessel32 {

inline constexpr const char* kInterfaceId = "7d3f1a24-2c4b-11d0-9a51-3b6c2d8e4f10";
inline constexpr const char* kClassId = "7d3f1a25-2c4b-11d0-9a51-3b6c2d8e4f10";

// A new, closed Tessel32 object for the class identifier `classId` (any
// letter case, braces optional).  Any other identifier raises StoreError 429.
TESSEL32_API std::unique_ptr<ITessel32> CreateObject(std::string_view classId);

}  // namespace tessel32
