// The editor's data file: two text fields, the snippet's name and its body.
// With the store's one-byte deletion flag a record takes 1 + 35 + 3300 bytes.
#pragma once

namespace clipcase {

inline constexpr char kNameField[] = "Name";
inline constexpr int kNameLength = 35;
inline constexpr char kBodyField[] = "Clipling";
inline constexpr int kBodyLength = 3300;

}  // namespace clipcase
