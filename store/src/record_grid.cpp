/*
 * Measures a store file against its record grid, with record 0 at byte offset firstRecordPosition
 * - 1, counting whole records and the length at which they end.
 */
#include "record_grid.h"

namespace tessel32 {

int64_t VisibleLength(int64_t fileLength, int64_t firstRecordPosition, int64_t recordLength) {
  const int64_t recordsStart = firstRecordPosition - 1;  // offset of record 0
  if (recordLength < 1 || fileLength < recordsStart) return fileLength;
  // A first-record position of 129, a length of 32 and 200 bytes give 2 whole records, and a
  // visible length of 192.
  const int64_t whole = (fileLength - recordsStart) / recordLength;
  return recordsStart + whole * recordLength;
}

int64_t WholeRecords(int64_t fileLength, int64_t firstRecordPosition, int64_t recordLength) {
  const int64_t recordsStart = firstRecordPosition - 1;
  if (recordLength < 1 || fileLength < recordsStart) return 0;
  return (fileLength - recordsStart) / recordLength;
}

}  // namespace tessel32
