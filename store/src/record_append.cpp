#include "record_append.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "file.h"
#include "store_format.h"
#include "tessel32/store_error.h"

namespace tessel32 {

namespace {

// Appends longer than this (a record length written from outside) are
// written in pieces, to bound memory; readers see none of it until the
// record is whole, and a failure takes every piece back.
constexpr uint64_t kMaxWriteBuffer = uint64_t{4} << 20;

// Records made by a source are written a batch of about this size at a
// time: a buffer that stays in the processor's cache, and a write call per
// batch.
constexpr uint64_t kSourceBatchBytes = uint64_t{1} << 20;

// The append lock, held for the lifetime of the object.
class AppendLock {
 public:
  explicit AppendLock(File& file) : file_(file) { file_.LockByte(format::kAppendLockOffset); }
  ~AppendLock() { file_.UnlockByte(format::kAppendLockOffset); }
  AppendLock(const AppendLock&) = delete;
  AppendLock& operator=(const AppendLock&) = delete;

 private:
  File& file_;
};

// Where an append goes: from the end of the file, blanks up to the next
// record boundary, then the record.
struct Placement {
  uint64_t start;         // the file's length before the append
  uint64_t recordOffset;  // where the new record begins
  uint64_t end;           // the file's length after it
};

// The records' grid is counted from where it begins.  A file cut inside its
// header or field descriptors has lost part of its schema: blanks written up
// to the first record would stand in for the missing bytes (a type or length
// of 8224) and give the file a schema it never had, under which the new
// records are not where they were written.  Such a file is refused.
Placement Place(uint64_t length, int64_t firstRecordPosition, int32_t recordLength) {
  const int64_t headerEnd = std::max<int64_t>(format::kHeaderSize, firstRecordPosition - 1);
  if (length < static_cast<uint64_t>(headerEnd)) {
    throw StoreError::Tessel(err::kPastEndOfFile,
                             "The file ends inside its header; no record was appended.");
  }
  const auto recordBytes = static_cast<uint64_t>(std::max(recordLength, 1));
  const int64_t recordsStart = firstRecordPosition - 1;
  auto at = static_cast<int64_t>(length);
  if (recordLength >= 1 && at >= recordsStart) {
    if (const int64_t torn = (at - recordsStart) % recordLength; torn != 0) {
      at += recordLength - torn;
    }
  }
  return {length, static_cast<uint64_t>(at), static_cast<uint64_t>(at) + recordBytes};
}

void WriteBlanks(File& file, const Placement& placement) {
  const uint64_t total = placement.end - placement.start;
  std::vector<char> buffer(std::min(total, kMaxWriteBuffer), format::kBlank);
  for (uint64_t done = 0; done < total;) {
    const uint64_t offset = placement.start + done;
    const auto count = static_cast<size_t>(std::min<uint64_t>(buffer.size(), total - done));
    const bool holdsFlag =
        placement.recordOffset >= offset && placement.recordOffset - offset < count;
    if (holdsFlag) buffer[placement.recordOffset - offset] = format::kLiveMark;
    file.WriteAt(offset, buffer.data(), count);
    if (holdsFlag) buffer[placement.recordOffset - offset] = format::kBlank;
    done += count;
  }
}

// Places `bytes` of records at the next boundary of the record grid under
// one hold of the append lock, completes a torn record with blanks, and lets
// `write(offset)` write the records from `offset`.  Whatever fails on the
// way (a write, the records' maker) takes every byte back.
template <typename Write>
uint64_t AppendWith(File& file, int64_t firstRecordPosition, int32_t recordLength, uint64_t bytes,
                    Write&& write) {
  const AppendLock lock(file);
  file.UndoUnfinishedAppend();
  const Placement placement = Place(file.Length(), firstRecordPosition, recordLength);
  const uint64_t end = placement.recordOffset + bytes;
  if (end > static_cast<uint64_t>(INT32_MAX)) throw StoreError::Standard(err::kOverflow);
  // From here until the note goes, a process that ends part-way is undone
  // by the next open or append.
  file.NoteAppend(placement.start);
  try {
    // Blanks complete a torn record.
    if (const uint64_t gap = placement.recordOffset - placement.start; gap > 0) {
      const std::vector<char> blanks(gap, format::kBlank);
      file.WriteAt(placement.start, blanks.data(), blanks.size());
    }
    write(placement.recordOffset);
    file.EndAppendNote(/*appended=*/true);
  } catch (...) {
    try {
      file.CutBack(placement.start, end);
      file.EndAppendNote(/*appended=*/false);
    } catch (const StoreError&) {
      // The note stays where the bytes could not be taken back: the next
      // open or append takes them back.
    }
    throw;
  }
  return placement.recordOffset;
}

}  // namespace

void UndoDeadAppend(File& file) {
  if (!file.DeadAppendNoted()) return;
  std::optional<AppendLock> lock;
  try {
    lock.emplace(file);
  } catch (const StoreError&) {
    // Another writer holds the lock, and undoes the append before its own.
    return;
  }
  file.UndoUnfinishedAppend();
}

uint64_t AppendBlankRecord(File& file, int64_t firstRecordPosition, int32_t recordLength) {
  const AppendLock lock(file);
  file.UndoUnfinishedAppend();
  const Placement placement = Place(file.Length(), firstRecordPosition, recordLength);
  if (placement.end > static_cast<uint64_t>(INT32_MAX)) throw StoreError::Standard(err::kOverflow);
  try {
    WriteBlanks(file, placement);
  } catch (const StoreError&) {
    try {
      file.CutBack(placement.start, placement.end);
    } catch (const StoreError&) {
      // What stays is a torn record, which the next append completes.
    }
    throw;
  }
  return placement.recordOffset;
}

uint64_t AppendPreparedRecords(File& file, int64_t firstRecordPosition, int32_t recordLength,
                               std::string_view records) {
  if (recordLength < 1 || records.size() % static_cast<uint64_t>(recordLength) != 0) {
    throw StoreError::Standard(err::kInvalidArgument);
  }
  return AppendWith(file, firstRecordPosition, recordLength, records.size(), [&](uint64_t at) {
    for (uint64_t done = 0; done < records.size();) {
      const auto count =
          static_cast<size_t>(std::min<uint64_t>(kMaxWriteBuffer, records.size() - done));
      file.WriteAt(at + done, records.data() + done, count);
      done += count;
    }
  });
}

uint64_t AppendSourcedRecords(File& file, int64_t firstRecordPosition, int32_t recordLength,
                              int64_t count, const RecordSource& source) {
  if (recordLength < 1 || count < 0) throw StoreError::Standard(err::kInvalidArgument);
  const auto length = static_cast<uint64_t>(recordLength);
  // More than 32-bit positions address is refused below; the product must
  // not wrap on the way there.
  const uint64_t bytes =
      std::min<uint64_t>(static_cast<uint64_t>(count), uint64_t{1} << 32) * length;
  return AppendWith(file, firstRecordPosition, recordLength, bytes, [&](uint64_t at) {
    // One batch of whole records at a time, in a buffer used again for each.
    const int64_t batch = std::max<int64_t>(1, static_cast<int64_t>(kSourceBatchBytes / length));
    std::vector<char> buffer(static_cast<size_t>(std::min(batch, count)) * length);
    for (int64_t first = 0; first < count;) {
      const int64_t n = std::min(batch, count - first);
      source(buffer.data(), first, n);
      file.WriteAt(at + static_cast<uint64_t>(first) * length, buffer.data(),
                   static_cast<size_t>(n) * length);
      first += n;
    }
  });
}

}  // namespace tessel32
