// Bulk record access for conversions (tessel32/record_bytes.h).
#include "tessel32/record_bytes.h"

#include <algorithm>

#include "file.h"
#include "record_append.h"
#include "record_grid.h"
#include "tessel32.h"
#include "tessel32/store_error.h"

namespace tessel32 {

namespace {

// The store class behind the interface; the byte-level access needs its file.
Tessel32& StoreClass(ITessel32& store) {
  auto* object = dynamic_cast<Tessel32*>(&store);
  if (object == nullptr) throw StoreError::Standard(err::kInvalidArgument);
  return *object;
}

}  // namespace

// The byte access works through this class's own file and grid fields.
std::string Tessel32::ReadRecordBytes(int32_t first, int32_t count) {
  RequireOpen();
  if (first < 0 || count < 0) throw StoreError::Standard(err::kSubscriptOutOfRange);
  if (recordLength_ < 1) throw StoreError::Standard(err::kInvalidArgument);
  // Clamped to the whole records past `first`: with 10 whole records, a first of 8 and a count of
  // 5 give 2; a first of 12 gives 0 and an empty string, with no read.
  const int64_t whole = WholeRecords(FileLength(), firstRecordPosition_, recordLength_);
  const int64_t records = std::max<int64_t>(0, std::min<int64_t>(count, whole - first));
  std::string bytes(static_cast<size_t>(records * recordLength_), '\0');
  // Counted on the same base as firstRecordPosition_, which the grid places one byte past record
  // 0's offset.
  const int64_t position = firstRecordPosition_ + int64_t{first} * recordLength_;
  if (records > 0 && ReadAt(position, bytes.data(), bytes.size()) != bytes.size()) {
    // The file was cut back while being read: a truncation by hand.
    throw StoreError::Standard(err::kDeviceIo);
  }
  return bytes;
}

int32_t Tessel32::AppendRecordBytes(std::string_view records) {
  RequireOpen();
  // RequireOpen passing is not enough here: an append needs the file object itself.
  if (!file_) throw StoreError::Standard(err::kNotOpen);
  if (recordLength_ < 1) throw StoreError::Standard(err::kInvalidArgument);
  const uint64_t at = AppendPreparedRecords(*file_, firstRecordPosition_, recordLength_, records);
  // Turns the byte offset back into a record index from 0: a first-record position of 129 and a
  // length of 32 put record 0 at offset 128, so an offset of 224 gives (224 - 128) / 32 = 3. The
  // placement keeps the division exact.
  return static_cast<int32_t>((static_cast<int64_t>(at) - (firstRecordPosition_ - 1)) /
                              recordLength_);
}

int32_t Tessel32::AppendRecordBytes(int64_t count, const RecordSource& source) {
  RequireOpen();
  if (!file_) throw StoreError::Standard(err::kNotOpen);
  if (recordLength_ < 1) throw StoreError::Standard(err::kInvalidArgument);
  const uint64_t at =
      AppendSourcedRecords(*file_, firstRecordPosition_, recordLength_, count, source);
  return static_cast<int32_t>((static_cast<int64_t>(at) - (firstRecordPosition_ - 1)) /
                              recordLength_);
}

std::string ReadRecords(ITessel32& store, int32_t first, int32_t count) {
  return StoreClass(store).ReadRecordBytes(first, count);
}

int32_t AppendRecords(ITessel32& store, std::string_view records) {
  return StoreClass(store).AppendRecordBytes(records);
}

int32_t AppendRecords(ITessel32& store, int64_t count, const RecordSource& source) {
  return StoreClass(store).AppendRecordBytes(count, source);
}

}  // namespace tessel32
