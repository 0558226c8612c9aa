// Appending a record to a store file that other writers, in this process or
// in others, may append to at the same moment.
#pragma once

#include <cstdint>
#include <string_view>

#include "tessel32/record_bytes.h"

namespace tessel32 {

class File;

// Appends one blank record (the flag byte 0 followed by blanks; one byte at
// least) at the next boundary of the record grid and returns the offset where
// it begins.  Holds the append lock from asking the length until the record
// is written, so appends never meet.  A torn last record, left by a writer
// that died part-way, is first completed with blanks, never built upon.  A
// file that ends before its header and field descriptors do (or before the
// 6 bytes of the header itself) is refused with 62, source "Tessel", and left
// as it is: its schema is no longer whole.
// Raises 6, writing nothing, when the record would reach past what 32-bit
// positions address; a write that fails (a full disk) is taken back, leaving
// the file as it was, and raises.
// Where an append of many records left its rollback record and its process
// has ended (rollback_record.h), cuts the file back to its length before that
// append, under the append lock.  Left to the holder where another writer
// holds the lock.  Raises where the file cannot be cut back.
void UndoDeadAppend(File& file);

uint64_t AppendBlankRecord(File& file, int64_t firstRecordPosition, int32_t recordLength);

// The appends of many records below write a rollback record beside the file
// before their first byte and remove it once all are flushed to the disk, so
// that one whose process is killed part-way is undone by the next open or
// append.  Every append first undoes such an unfinished one.
//
// Appends `records`, whole records of `recordLength` bytes each (1 or more)
// made ready by the caller, at the next boundary of the record grid under one
// hold of the append lock, and returns the offset where the first begins.  A
// torn last record is completed with blanks first, as above.  Raises 5 for a
// size that is no whole number of records and 6 when the records would reach
// past what 32-bit positions address, both writing nothing; a write that
// fails part-way is taken back, leaving the file as it was, and raises.
uint64_t AppendPreparedRecords(File& file, int64_t firstRecordPosition, int32_t recordLength,
                               std::string_view records);

// The same for `count` records that `source` writes, a batch at a time, into
// a buffer of this function's, which is written to the file after each
// batch.  Raises 5, writing nothing, for a negative count; whatever `source`
// throws takes back every byte written and goes on to the caller.
uint64_t AppendSourcedRecords(File& file, int64_t firstRecordPosition, int32_t recordLength,
                              int64_t count, const RecordSource& source);

}  // namespace tessel32
