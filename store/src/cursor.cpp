// The cursor: moves, the record index and count, appending and deleting.
#include <cmath>
#include <optional>

#include "file.h"
#include "record_append.h"
#include "record_grid.h"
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

// Records up to this length are probed with one read.
constexpr int32_t kMaxProbedRecord = 64 * 1024;

}  // namespace

std::optional<Tessel32::Landing> Tessel32::Probe(int64_t position) const {
  if (position < 1 || recordLength_ < 1 || recordLength_ > kMaxProbedRecord) return std::nullopt;
  // The record, the next one and a byte more: when all of that is there, the
  // record is whole and so is a next one, so EOF is 0.  A shorter read ends at
  // the end of the file, and the file length is known.
  const int64_t rl = recordLength_;
  const size_t count = static_cast<size_t>(2 * rl + 1);
  probeBuffer_.resize(count);
  const size_t got = ReadAt(position, probeBuffer_.data(), count);
  const bool flag = got >= 1 && probeBuffer_[0] == format::kDeletedMark;
  if (got == count) return Landing{true, false, flag};
  const int64_t length =
      VisibleLength(position - 1 + static_cast<int64_t>(got), firstRecordPosition_, rl);
  const bool exists = position <= length;
  return Landing{exists, position + rl >= length, exists && flag};
}

void Tessel32::LandOn(int64_t position, const std::optional<Landing>& landing) {
  if (landing) {
    SetCurrentPosition(position);
    RefreshBof();
    eof_ = landing->eof ? -1 : 0;
    deleted_ = landing->deleted ? -1 : 0;
    return;
  }
  LandOn(position, VisibleFileLength());
}

void Tessel32::LandOn(int64_t position, int64_t length) {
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
  // The last whole record: one still being appended is not there yet.
  const int64_t length = VisibleFileLength();
  SetCurrentPosition(length + 1 - recordLength_);
  eof_ = -1;
  RefreshBof();
  ReadDeletedFlag(length);
}

void Tessel32::MoveNext() {
  RequireOpen();
  const int64_t next = int64_t{currentPosition_} + recordLength_;
  // A following record exists when it is whole in the file.
  auto pastEof = [] {
    return StoreError::Tessel(err::kMovePastEof, "Attempted to move past eof.");
  };
  if (const std::optional<Landing> landing = Probe(next)) {
    if (!landing->exists) throw pastEof();
    LandOn(next, landing);
    return;
  }
  const int64_t length = VisibleFileLength();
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
  const int64_t length = VisibleFileLength();
  if (position > length) return;  // no whole record begins there
  SetCurrentPosition(position);
  RefreshBof();
  RefreshEof(length);
}

int32_t Tessel32::RecordCount() const {
  RequireOpen();
  // Whole records only, so the count agrees with MoveLast and the finds.
  if (recordLength_ < 1) {
    return RoundedQuotient(int64_t{FileLength()} - firstRecordPosition_, recordLength_);
  }
  // Fewer records than bytes: a file length fits 32 bits, so the count does.
  return static_cast<int32_t>(WholeRecords(FileLength(), firstRecordPosition_, recordLength_));
}

void Tessel32::AddNew() {
  RequireOpen();
  if (recordLength_ < 0) throw StoreError::Standard(err::kInvalidArgument);
  if (!file_) throw StoreError::Standard(err::kNotOpen);
  const uint64_t at = AppendBlankRecord(*file_, firstRecordPosition_, recordLength_);
  SetCurrentPosition(static_cast<int64_t>(at) + 1);
  eof_ = -1;
  RefreshBof();
}

void Tessel32::Delete() {
  RequireOpen();
  const char mark = format::kDeletedMark;
  WriteAt(currentPosition_, &mark, 1);
}

}  // namespace tessel32
