// The cursor: moves, the record index and count, appending and deleting.
#include <cmath>
#include <optional>
#include <vector>

#include "file.h"
#include "store_format.h"
#include "tessel32.h"
#include "tessel32/store_error.h"

namespace tessel32 {

namespace {

// (dividend / divisor) in real arithmetic, rounded half to even, as a Long.
int32_t RoundedQuotient(int64_t dividend, int32_t divisor) {
  if (divisor == 0) throw StoreError::Standard(err::kDivisionByZero);
  const double q = std::nearbyint(static_cast<double>(dividend) / divisor);
  if (q < INT32_MIN || q > INT32_MAX) throw StoreError::Standard(err::kOverflow);
  return static_cast<int32_t>(q);
}

// Blank records larger than this are written in pieces to bound memory.
constexpr size_t kMaxAppendBuffer = size_t{4} << 20;

// Records up to this length are probed with one read.
constexpr int32_t kMaxProbedRecord = 64 * 1024;

}  // namespace

std::optional<Tessel32::Landing> Tessel32::Probe(int64_t position) const {
  if (position < 1 || recordLength_ < 1 || recordLength_ > kMaxProbedRecord) return std::nullopt;
  // The record and two bytes more: a byte at position + RecordLength + 1
  // means the file goes on past this record, so EOF is 0.
  const size_t count = static_cast<size_t>(recordLength_) + 2;
  probeBuffer_.resize(count);
  const size_t got = ReadAt(position, probeBuffer_.data(), count);
  return Landing{got >= 1, got < count, got >= 1 && probeBuffer_[0] == format::kDeletedMark};
}

void Tessel32::LandOn(int64_t position, const std::optional<Landing>& landing) {
  if (landing) {
    SetCurrentPosition(position);
    RefreshBof();
    eof_ = landing->eof ? -1 : 0;
    deleted_ = landing->deleted ? -1 : 0;
    return;
  }
  LandOn(position, FileLength());
}

void Tessel32::LandOn(int64_t position, int32_t length) {
  SetCurrentPosition(position);
  RefreshBof();
  RefreshEof(length);
  ReadDeletedFlag(length);
}

void Tessel32::MoveFirst() {
  RequireOpen();
  LandOn(firstRecordPosition_);  // BOF -1: the position is the first record's
}

void Tessel32::MoveLast() {
  RequireOpen();
  const int32_t length = FileLength();
  SetCurrentPosition(int64_t{length} + 1 - recordLength_);
  eof_ = -1;
  RefreshBof();
  ReadDeletedFlag(length);
}

void Tessel32::MoveNext() {
  RequireOpen();
  const int64_t next = int64_t{currentPosition_} + recordLength_;
  // A following record exists when its first byte does.
  auto pastEof = [] {
    return StoreError::Tessel(err::kMovePastEof, "Attempted to move past eof.");
  };
  if (const std::optional<Landing> landing = Probe(next)) {
    if (!landing->exists) throw pastEof();
    LandOn(next, landing);
    return;
  }
  const int32_t length = FileLength();
  if (length < next) throw pastEof();
  LandOn(next, length);
}

void Tessel32::MovePrevious() {
  RequireOpen();
  const int64_t previous = int64_t{currentPosition_} - recordLength_;
  if (previous < firstRecordPosition_) {
    throw StoreError::Tessel(err::kMoveBeforeFirst, "Attempted to move before first record.");
  }
  LandOn(previous);
}

int32_t Tessel32::Record() const {
  RequireOpen();
  return RoundedQuotient(int64_t{currentPosition_} - firstRecordPosition_, recordLength_);
}

void Tessel32::Record(int32_t index) {
  RequireOpen();
  if (index < 0) return;
  const int64_t position = firstRecordPosition_ + int64_t{index} * recordLength_;
  const int32_t length = FileLength();
  if (position > length) return;  // not even the first byte of that record exists
  SetCurrentPosition(position);
  RefreshBof();
  RefreshEof(length);
}

int32_t Tessel32::RecordCount() const {
  RequireOpen();
  return RoundedQuotient(int64_t{FileLength()} - firstRecordPosition_, recordLength_);
}

void Tessel32::AddNew() {
  RequireOpen();
  if (recordLength_ < 0) throw StoreError::Standard(err::kInvalidArgument);
  if (!file_) throw StoreError::Standard(err::kNotOpen);
  // The flag byte 0 and the blanks of the new record.
  const auto length = static_cast<size_t>(std::max(recordLength_, 1));
  std::vector<char> block(std::min(length, kMaxAppendBuffer), format::kBlank);
  block[0] = format::kLiveMark;
  int64_t position;
  if (length <= kMaxAppendBuffer) {
    // One append: two writers adding records at once each get a record of
    // their own, and a reader never sees a record without its flag.
    const uint64_t at = file_->Append(block.data(), block.size());
    if (at + length > static_cast<uint64_t>(INT32_MAX)) {
      // Past what 32-bit positions address: take the record back.
      file_->TruncateIfLength(at + length, at);
      throw StoreError::Standard(err::kOverflow);
    }
    position = static_cast<int64_t>(at) + 1;
  } else {
    // A record length written from outside, too large for one buffer.
    position = int64_t{FileLength()} + 1;
    WriteAt(position, block.data(), block.size());
    block[0] = format::kBlank;
    for (size_t done = block.size(); done < length; done += block.size()) {
      WriteAt(position + static_cast<int64_t>(done), block.data(),
              std::min(block.size(), length - done));
    }
  }
  SetCurrentPosition(position);
  eof_ = -1;
  RefreshBof();
}

void Tessel32::Delete() {
  RequireOpen();
  const char mark = format::kDeletedMark;
  WriteAt(currentPosition_, &mark, 1);
}

}  // namespace tessel32
