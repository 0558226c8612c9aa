// Tessel32: a store of fixed-length records in one flat file.  This header is
// the library's own: callers make objects through CreateObject (factory.h)
// and use them through ITessel32; tests, benchmarks and fuzzers reach the
// class itself through the static library and the testing library.
//
// One object manages at most one store file at a time: it defines a schema and
// creates a file from it (StartCreate, AddField, CreateDb), opens a file and
// reads its schema (StartDb), keeps a cursor over the records, reads and
// writes typed fields by name, appends records and marks them deleted, and
// closes the file (StopDb).  The file is opened shared, and every operation
// asks for the file's length afresh and sees whole records only; an append
// holds an advisory lock for the moment it writes (record_append.h), so
// several writers, in one process or several, never tear or misplace one.
//
// Objects share no state.  Destroying an object closes a file it still holds.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessel32/field_def.h"
#include "tessel32/field_value.h"
#include "tessel32/itessel32.h"
#include "tessel32/record_bytes.h"
#include "tessel32/whole_file.h"

namespace tessel32 {

class File;
class FileSystem;

// Descriptor table entries: 0 is the deletion flag, 1 to 100 user fields.
inline constexpr int kMaxUserFields = 100;
inline constexpr int kDescriptorCount = kMaxUserFields + 1;

class Tessel32 final : public ITessel32 {
 public:
  Tessel32();
  // Uses `fs` for every file it opens; `fs` must outlive the object.
  explicit Tessel32(FileSystem* fs);
  ~Tessel32() override;
  Tessel32(const Tessel32&) = delete;
  Tessel32& operator=(const Tessel32&) = delete;

  int16_t FieldCount() const override { return fieldCount_; }
  void FieldCount(int16_t value) override { fieldCount_ = value; }
  int16_t NoMatch() const override { return noMatch_; }
  void NoMatch(int16_t value) override { noMatch_ = value; }
  int16_t DBOpen() const override { return dbOpen_; }
  void DBOpen(int16_t value) override { dbOpen_ = value; }
  int32_t RecordLength() const override { return recordLength_; }
  void RecordLength(int32_t value) override { recordLength_ = value; }
  int16_t Deleted() const override { return deleted_; }
  void Deleted(int16_t value) override { deleted_ = value; }
  int16_t EOF_() const override { return eof_; }
  void EOF_(int16_t value) override { eof_ = value; }
  int16_t BOF() const override { return bof_; }
  void BOF(int16_t value) override { bof_ = value; }

  using ITessel32::AddField;
  void AddField(const FieldValue& fname, const FieldValue& ftype,
                const FieldValue* flength) override;
  void AddNew() override;
  void CompareNumber(const FieldValue& mynumber, const std::string& f2, const FieldValue& searchfor,
                     int16_t& result) const override;
  std::string DatabaseName() const override { return storeName_; }
  int16_t CreateDb(const std::string& DBNAME) override;
  void Delete() override;
  void comparestring(const std::string& mystring, const std::string& f2,
                     const std::string& searchfor, int16_t& result) const override;
  int16_t FieldLength(int16_t fieldnumber) const override;
  std::string FieldName(int16_t fieldnumber) const override;
  int16_t FieldType(int16_t fieldnumber) const override;
  void FindFirst(const std::string& FieldName, const std::string& Comparison,
                 const FieldValue& searchfor) override;
  void FindNext() override;
  void FindPrevious() override;
  void MoveFirst() override;
  void MoveLast() override;
  void MoveNext() override;
  void MovePrevious() override;
  void Record(int32_t index) override;
  int32_t Record() const override;
  int32_t RecordCount() const override;
  void StartDb(const std::string& DBNAME) override;
  using ITessel32::Field;
  FieldValue Field(std::string& name) override;
  void Field(std::string& name, const FieldValue& value) override;
  void StartCreate() override;
  void StopDb() override;

  // Whole records as raw bytes (tessel32/record_bytes.h): the cursor stays.
  std::string ReadRecordBytes(int32_t first, int32_t count);
  int32_t AppendRecordBytes(std::string_view records);
  int32_t AppendRecordBytes(int64_t count, const RecordSource& source);
  // The identity of the open file (tessel32/whole_file.h); 52 when none is.
  std::optional<FileIdentity> OpenFileIdentity() const;

 private:
  // A field found by name: its descriptor and its offset inside a record.
  struct FieldSlot {
    int index;
    int64_t offset;
  };

  void RequireOpen() const;
  void OpenSchema();
  const FieldDef& Descriptor(int16_t fieldnumber) const;
  // Walks descriptors 0..N for `upperName`; with `valuedOnly`, types 8 and 9
  // are passed over.  Returns false when nothing matches.
  bool FindSlot(std::string_view upperName, bool valuedOnly, FieldSlot* slot) const;

  // The scans of the three finds; each ends in a match or NoMatch -1.
  enum class Direction { kForward, kBackward };
  void Scan(const FieldSlot& slot, int64_t fieldPosition, Direction direction);

  // File access in 1-based positions.  Bytes past the end of the file are
  // left as the caller filled them; ReadAt returns how many it read.
  int32_t FileLength() const;
  size_t ReadAt(int64_t position, char* buffer, size_t count) const;
  void WriteAt(int64_t position, const char* data, size_t count) const;

  // The file length cut back to its last whole record (see record_grid.h):
  // the length every move, count and find goes by.
  int64_t VisibleFileLength() const;

  // What one read of the record at a position, the next one and a byte more
  // tells: whether a whole record is there, EOF for a cursor there, and its
  // flag.
  struct Landing {
    bool exists;
    bool eof;
    bool deleted;
  };
  // Null where the record length makes such a read unsound or too large.
  std::optional<Landing> Probe(int64_t position) const;
  // Moves the cursor to `position` and refreshes BOF, EOF and Deleted from
  // `landing` (the Probe of that position) where there is one, else with a
  // length query and a flag read.
  void LandOn(int64_t position, const std::optional<Landing>& landing);
  // The same with the file length already asked: a length query's worth of
  // steps, no probe.
  void LandOn(int64_t position, int64_t length);
  void LandOn(int64_t position) { LandOn(position, Probe(position)); }

  // The cursor steps; `fileLength` is the length the operation asked once.
  void SetCurrentPosition(int64_t position);
  void RefreshBof();
  void RefreshEof(int64_t fileLength);
  void ReadDeletedFlag(int64_t fileLength);

  FileSystem* fs_;
  std::unique_ptr<File> file_;

  // Public data members.
  int16_t fieldCount_ = 0;
  int16_t noMatch_ = 0;
  int16_t dbOpen_ = 0;
  int32_t recordLength_ = 0;
  int16_t deleted_ = 0;
  int16_t eof_ = 0;
  int16_t bof_ = 0;

  // Schema.
  std::array<FieldDef, kDescriptorCount> fields_{};
  int16_t userFieldCount_ = 0;
  int16_t creating_ = 0;
  std::string storeName_;
  std::array<char, 4> headerValue_{};

  // Cursor, in 1-based file positions.
  // Read buffers kept between operations: a move's probe, a find's blocks.
  mutable std::string probeBuffer_;
  std::vector<char> scanBuffer_;
  int32_t currentPosition_ = 0;
  int32_t firstRecordPosition_ = 0;

  // Criteria of the latest FindFirst, for FindNext and FindPrevious.
  std::string savedFieldName_;
  std::string savedOperator_;
  FieldValue savedValue_;
};

}  // namespace tessel32
