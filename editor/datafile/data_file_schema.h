// The editor's data file: two text fields, the snippet's name and its body,
// behind the store's one-byte deletion flag.  This is the one place in the
// editor that spells the schema out; making a data file, checking one and the
// editor's tests all read it from here.  The store's own tests, which cannot
// depend on the editor, keep a copy in store/testing/editor_schema.h.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "tessel32/field_def.h"

namespace tessel32 {
class ITessel32;
}

namespace clipcase {

struct SchemaField {
  const char* name;
  int16_t type;
  int16_t length;
};

inline constexpr char kNameField[] = "Name";
inline constexpr int16_t kNameLength = 35;
inline constexpr char kBodyField[] = "Clipling";
inline constexpr int16_t kBodyLength = 3300;

// The flag the store puts in front of every record.
inline constexpr SchemaField kDeletionFlag = {"DELETEDFLAG", tessel32::kTypeByte, 1};
// The user fields, in the order they are defined.
inline constexpr std::array<SchemaField, 2> kUserFields = {{
    {kNameField, tessel32::kTypeText, kNameLength},
    {kBodyField, tessel32::kTypeText, kBodyLength},
}};
// Bytes of one record, the deletion flag included.
inline constexpr int32_t kRecordLength = kDeletionFlag.length + kNameLength + kBodyLength;

// Begins the editor's schema on `store` (StartCreate, then one AddField per
// user field); CreateDb writes it.  Raises the store's error.
void defineSchema(tessel32::ITessel32& store);

// What keeps the file open in `store` from being an editor's data file, in
// words for the user ("it has 3 fields where ..."), or nothing when its
// schema is the editor's.  Reads the open store's schema only.
std::optional<QString> schemaProblem(const tessel32::ITessel32& store);

}  // namespace clipcase
