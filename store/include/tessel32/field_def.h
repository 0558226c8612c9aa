// FieldDef: one field descriptor of a store schema, as kept in memory.
#pragma once

#include <array>
#include <cstdint>

namespace tessel32 {

// Width of a field name in a descriptor, in bytes.
inline constexpr int kFieldNameWidth = 50;

// Field type codes.  Types 8 and 9 carry no value and take no bytes.
enum FieldType : int16_t {
  kTypeText = 0,
  kTypeInt16 = 1,
  kTypeInt32 = 2,
  kTypeSingle = 3,
  kTypeDouble = 4,
  kTypeCurrency = 5,
  kTypeDate = 6,
  kTypeByte = 7,
  kTypeNoValue8 = 8,
  kTypeNoValue9 = 9,
};

struct FieldDef {
  // Blank-padded 8-bit name; a new descriptor holds 50 zero bytes.
  std::array<char, kFieldNameWidth> name{};
  int16_t type = 0;
  // Bytes the field takes in every record.
  int16_t length = 0;
};

}  // namespace tessel32
