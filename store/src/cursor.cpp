// The cursor: moves, the record index and count, appending and deleting.
#include <cmath>
#include <vector>

#include "store_format.h"
#include "tessel32/store_error.h"
#include "tessel32/tessel32.h"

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

}  // namespace

void Tessel32::MoveFirst() {
  RequireOpen();
  currentPosition_ = firstRecordPosition_;
  bof_ = -1;
  RefreshEof();
  ReadDeletedFlag();
}

void Tessel32::MoveLast() {
  RequireOpen();
  SetCurrentPosition(int64_t{FileLength()} + 1 - recordLength_);
  eof_ = -1;
  RefreshBof();
  ReadDeletedFlag();
}

void Tessel32::MoveNext() {
  RequireOpen();
  const int64_t next = int64_t{currentPosition_} + recordLength_;
  if (FileLength() < next)
    throw StoreError::Tessel(err::kMovePastEof, "Attempted to move past eof.");
  SetCurrentPosition(next);
  RefreshBof();
  RefreshEof();
  ReadDeletedFlag();
}

void Tessel32::MovePrevious() {
  RequireOpen();
  const int64_t previous = int64_t{currentPosition_} - recordLength_;
  if (previous < firstRecordPosition_) {
    throw StoreError::Tessel(err::kMoveBeforeFirst, "Attempted to move before first record.");
  }
  SetCurrentPosition(previous);
  RefreshBof();
  RefreshEof();
  ReadDeletedFlag();
}

int32_t Tessel32::Record() const {
  RequireOpen();
  return RoundedQuotient(int64_t{currentPosition_} - firstRecordPosition_, recordLength_);
}

void Tessel32::Record(int32_t index) {
  RequireOpen();
  if (index < 0) return;
  const int64_t position = firstRecordPosition_ + int64_t{index} * recordLength_;
  if (position > FileLength()) return;  // not even the first byte of that record exists
  SetCurrentPosition(position);
  RefreshBof();
  RefreshEof();
}

int32_t Tessel32::RecordCount() const {
  RequireOpen();
  return RoundedQuotient(int64_t{FileLength()} - firstRecordPosition_, recordLength_);
}

void Tessel32::AddNew() {
  RequireOpen();
  if (recordLength_ < 0) throw StoreError::Standard(err::kInvalidArgument);
  const int64_t position = int64_t{FileLength()} + 1;
  // The flag byte and the blanks go out in one write where the record is of a
  // sane size: a reader never sees a record without its flag.
  const auto length = static_cast<size_t>(std::max(recordLength_, 1));
  std::vector<char> block(std::min(length, kMaxAppendBuffer), format::kBlank);
  block[0] = format::kLiveMark;
  WriteAt(position, block.data(), block.size());
  block[0] = format::kBlank;
  for (size_t done = block.size(); done < length; done += block.size()) {
    WriteAt(position + static_cast<int64_t>(done), block.data(),
            std::min(block.size(), length - done));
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
