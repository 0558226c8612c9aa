// The store file format.
//
//   Offset            Width         Content
//   0                 4             header value, carried but never interpreted
//   4                 2             N, the number of user fields (int16)
//   6                 54 x (N + 1)  field descriptors 0..N, descriptor j at 6 + 54 j
//   D = 6 + 54 (N+1)  RL x k        records 0..k-1, record i at D + RL i
//
//   Field descriptor, 54 bytes:
//   0                 50            name, 8-bit text, blank-padded
//   50                2             type code (int16)
//   52                2             length in bytes (int16)
//
// Every number is little-endian; texts are Windows-1252, one byte per
// character, blank-padded, never zero-terminated.  Descriptor 0 is the
// deletion flag "DELETEDFLAG", type 7, length 1: the first byte of every record
// is 1 for a deleted record and anything else for a live one.  RL is the sum
// of all descriptor lengths.  The record count is the number of whole records,
// (L - D) / RL rounded down, where L is the file length; the first record's
// position is P = D + 1.
//
// Appending.  Every writer that appends holds an exclusive fcntl lock on the
// byte at kAppendLockOffset (past every byte a 32-bit position can address)
// while it asks the length, completes a torn last record with blanks, writes
// its record at the next record boundary and, when that write fails, cuts the
// file back to where it was.  Readers count whole records only.
#pragma once

#include <cstdint>

#include "tessel32/field_def.h"

namespace tessel32::format {

inline constexpr int kHeaderValueOffset = 0;
inline constexpr int kHeaderValueSize = 4;
inline constexpr int kFieldCountOffset = 4;
inline constexpr int kHeaderSize = 6;
inline constexpr int kDescriptorSize = 54;
inline constexpr int kNameOffset = 0;
inline constexpr int kTypeOffset = kFieldNameWidth;
inline constexpr int kLengthOffset = kFieldNameWidth + 2;

inline constexpr char kBlank = ' ';
inline constexpr char kDeletedMark = 1;
inline constexpr char kLiveMark = 0;
inline constexpr char kDeletedFlagName[] = "DELETEDFLAG";

// The byte whose lock appenders hold; no record ever reaches it.
inline constexpr uint64_t kAppendLockOffset = 0x7FFFFFFF;

// Byte offset of descriptor j.
constexpr int64_t DescriptorOffset(int64_t j) {
  return kHeaderSize + kDescriptorSize * j;
}

// 1-based position of record 0 for N user fields.
constexpr int64_t FirstRecordPosition(int64_t n) {
  return DescriptorOffset(n + 1) + 1;
}

// Bytes of a value of each type; types 8, 9 and unknown codes hold none.
constexpr int ValueWidth(int16_t type) {
  switch (type) {
    case kTypeInt16:
      return 2;
    case kTypeInt32:
      return 4;
    case kTypeSingle:
      return 4;
    case kTypeDouble:
    case kTypeCurrency:
    case kTypeDate:
      return 8;
    case kTypeByte:
      return 1;
    default:
      return 0;
  }
}

}  // namespace tessel32::format
