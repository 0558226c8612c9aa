// Whole records as raw bytes, for conversions that move many records at once
// (an export reads them in blocks; an import appends all of its records under
// one hold of the append lock, so they arrive whole or not at all).
//
// A record is RecordLength bytes: the deletion flag (1 for a deleted record,
// anything else for a live one) and then each field's bytes in descriptor
// order, as the file layout lays them out.  Both functions work on the file
// `store` has open and leave its cursor where it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tessel32/export.h"
#include "tessel32/itessel32.h"

namespace tessel32 {

// The bytes of up to `count` whole records from record `first` (0-based), in
// file order: fewer, or none, where the file ends sooner.  Raises 52 when no
// file is open, 5 for a record length below 1 or an object this library did
// not make, and 9 for a negative `first` or `count`.
TESSEL32_API std::string ReadRecords(ITessel32& store, int32_t first, int32_t count);

// Appends `records`, whole records ready to be stored, after the file's whole
// records and returns the index of the first.  Appends by other objects and
// processes wait, or are waited for, as for AddNew.  On any failure the file
// is cut back to its length before the call.  Raises 52 when no file is open;
// 5 for a size that is no whole number of records, a record length below 1 or
// an object this library did not make, and 6 when the records would reach
// past what 32-bit positions address, these three writing nothing.
TESSEL32_API int32_t AppendRecords(ITessel32& store, std::string_view records);

// Writes `count` whole records into `out`: records `first` to
// `first + count - 1` of an append, counted from 0.
using RecordSource = std::function<void(char* out, int64_t first, int64_t count)>;

// Appends `count` records as above, made by `source` a batch at a time while
// the append lock is held, so that records held in some smaller form need
// not be laid out whole in memory first.  The batches come in order, each
// written to the file before the next is asked for.  Whatever `source`
// throws takes back every byte of the append and goes on to the caller.
// Raises as above, 5 also for a negative `count`.
TESSEL32_API int32_t AppendRecords(ITessel32& store, int64_t count, const RecordSource& source);

}  // namespace tessel32
