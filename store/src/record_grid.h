// The record grid: record k of a store file begins at the first-record
// position + k x RecordLength.  Readers count only the whole records on it,
// so a record that another writer is still appending, or that a writer killed
// part-way left torn, is not there for them: every length a move, a count or
// a find goes by is the file's length cut back to its last whole record.
#pragma once

#include <cstdint>

namespace tessel32 {

// The file length as readers see it: up to the end of the last whole record.
// Where there is no grid (a record length below 1, or a file that ends before
// its first record) it is the file length itself.
int64_t VisibleLength(int64_t fileLength, int64_t firstRecordPosition, int64_t recordLength);

// The number of whole records in a file of `fileLength` bytes; 0 for a file
// that ends before its first record.  Needs a record length of 1 or more.
int64_t WholeRecords(int64_t fileLength, int64_t firstRecordPosition, int64_t recordLength);

}  // namespace tessel32
