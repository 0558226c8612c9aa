// The store object: its state, its file access, and the schema members
// (StartCreate, AddField, CreateDb, StartDb, StopDb, FieldName/Type/Length).
#include "tessel32.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "coding.h"
#include "file.h"
#include "record_append.h"
#include "record_grid.h"
#include "store_format.h"
#include "tessel32/store_error.h"
#include "text.h"

namespace tessel32 {

namespace {

void SetName(FieldDef* def, std::string_view name) {
  def->name.fill(format::kBlank);
  name = name.substr(0, std::min<size_t>(name.size(), kFieldNameWidth));
  std::copy(name.begin(), name.end(), def->name.begin());
}

std::string_view NameOf(const FieldDef& def) {
  return {def.name.data(), def.name.size()};
}

}  // namespace

Tessel32::Tessel32() : Tessel32(FileSystem::Default()) {}

Tessel32::Tessel32(FileSystem* fs) : fs_(fs) {}

Tessel32::~Tessel32() = default;

// ---------------------------------------------------------------------------
// File access and cursor steps shared by the members.

void Tessel32::RequireOpen() const {
  if (dbOpen_ != -1) throw StoreError::Standard(err::kNotOpen);
}

std::optional<FileIdentity> Tessel32::OpenFileIdentity() const {
  RequireOpen();
  // DBOpen is writable from outside, so "open" does not promise a file.
  if (!file_) throw StoreError::Standard(err::kNotOpen);
  return file_->Identity();
}

int32_t Tessel32::FileLength() const {
  // DBOpen is writable from outside, so "open" does not promise a file.
  if (!file_) throw StoreError::Standard(err::kNotOpen);
  const uint64_t length = file_->Length();
  // Positions are 32-bit; a longer file cannot be addressed.
  if (length > static_cast<uint64_t>(INT32_MAX)) throw StoreError::Standard(err::kOverflow);
  return static_cast<int32_t>(length);
}

int64_t Tessel32::VisibleFileLength() const {
  return VisibleLength(FileLength(), firstRecordPosition_, recordLength_);
}

size_t Tessel32::ReadAt(int64_t position, char* buffer, size_t count) const {
  if (!file_) throw StoreError::Standard(err::kNotOpen);
  if (position < 1) throw StoreError::Standard(err::kBadRecordNumber);
  if (count == 0) return 0;  // a field of no bytes, whose buffer may be null
  return file_->ReadAt(static_cast<uint64_t>(position - 1), buffer, count);
}

void Tessel32::WriteAt(int64_t position, const char* data, size_t count) const {
  if (!file_) throw StoreError::Standard(err::kNotOpen);
  if (position < 1) throw StoreError::Standard(err::kBadRecordNumber);
  if (position - 1 + static_cast<int64_t>(count) > INT32_MAX) {
    throw StoreError::Standard(err::kOverflow);
  }
  if (count > 0) file_->WriteAt(static_cast<uint64_t>(position - 1), data, count);
}

void Tessel32::SetCurrentPosition(int64_t position) {
  if (position < INT32_MIN || position > INT32_MAX) throw StoreError::Standard(err::kOverflow);
  currentPosition_ = static_cast<int32_t>(position);
}

void Tessel32::RefreshBof() {
  bof_ = currentPosition_ == firstRecordPosition_ ? -1 : 0;
}

void Tessel32::RefreshEof(int64_t fileLength) {
  eof_ = int64_t{currentPosition_} + recordLength_ >= fileLength ? -1 : 0;
}

void Tessel32::ReadDeletedFlag(int64_t fileLength) {
  if (currentPosition_ > fileLength) {
    deleted_ = 0;
    return;
  }
  char flag = 0;
  ReadAt(currentPosition_, &flag, 1);
  deleted_ = flag == format::kDeletedMark ? -1 : 0;
}

// ---------------------------------------------------------------------------
// Defining and creating a schema.

void Tessel32::StartCreate() {
  if (dbOpen_ != 0) throw StoreError::Standard(err::kAlreadyOpen);
  for (int j = 1; j <= kMaxUserFields; ++j) {
    SetName(&fields_[j], {});
    fields_[j].type = kTypeNoValue9;
    fields_[j].length = 0;
  }
  SetName(&fields_[0], format::kDeletedFlagName);
  fields_[0].type = kTypeByte;
  fields_[0].length = 1;
  creating_ = -1;
  userFieldCount_ = 0;
}

void Tessel32::AddField(const FieldValue& fname, const FieldValue& ftype,
                        const FieldValue* flength) {
  if (creating_ == 0) {
    throw StoreError::Tessel(err::kAddFieldWithoutCreate,
                             "Attempted add field with no createdb process started.");
  }
  // User fields have the entries 1 to 100.  A 101st field is refused and not
  // counted, so CreateDb never writes a schema that StartDb could not read
  // back; so is a field after a count below 0 read from a file, whose next
  // entry would be 0, the deletion flag's.
  const int n = userFieldCount_ + 1;
  if (n < 1 || n > kMaxUserFields) throw StoreError::Standard(err::kSubscriptOutOfRange);
  userFieldCount_ = static_cast<int16_t>(n);
  FieldDef& def = fields_[n];
  SetName(&def, TrimBlanks(fname.ToText()));
  def.type = ftype.ToInt16();
  // The length follows the value given, not the rounded type: 0.4 is no type.
  const double typeValue = ftype.ToDouble();
  if (typeValue == int{kTypeText}) {
    if (flength == nullptr) throw StoreError::Standard(err::kTypeMismatch);
    def.length = flength->ToInt16();
  } else if (typeValue >= int{kTypeInt16} && typeValue <= int{kTypeNoValue9} &&
             typeValue == static_cast<int>(typeValue)) {
    def.length = static_cast<int16_t>(format::ValueWidth(static_cast<int16_t>(typeValue)));
  } else {
    throw StoreError::Tessel(err::kInvalidFieldType, "Invalid field type in addfield.");
  }
}

int16_t Tessel32::CreateDb(const std::string& DBNAME) {
  storeName_ = std::string(TrimBlanks(DBNAME));
  // A count past the table (left by a refused StartDb) cannot be written whole.
  if (userFieldCount_ > kMaxUserFields) throw StoreError::Standard(err::kSubscriptOutOfRange);
  const int n = userFieldCount_;
  std::vector<char> image(format::DescriptorOffset(std::max(n + 1, 0)));
  std::memcpy(image.data() + format::kHeaderValueOffset, headerValue_.data(), headerValue_.size());
  EncodeFixed16(image.data() + format::kFieldCountOffset, userFieldCount_);
  for (int j = 0; j <= n; ++j) {
    char* d = image.data() + format::DescriptorOffset(j);
    std::memcpy(d + format::kNameOffset, fields_[j].name.data(), kFieldNameWidth);
    EncodeFixed16(d + format::kTypeOffset, fields_[j].type);
    EncodeFixed16(d + format::kLengthOffset, fields_[j].length);
  }
  // An existing file is written over in place and keeps its records; a new
  // one appears whole or not at all.
  fs_->WriteFileStart(storeName_, {image.data(), image.size()});
  return -1;
}

// ---------------------------------------------------------------------------
// Opening and closing.

void Tessel32::StartDb(const std::string& DBNAME) {
  try {
    if (dbOpen_ == -1) throw StoreError::Standard(err::kAlreadyOpen);
    storeName_ = std::string(TrimBlanks(DBNAME));
    // Replaces (and so closes) a handle kept from an earlier failed open.
    file_ = fs_->Open(storeName_, /*shared=*/true);
    // Records of an import killed part-way are taken back before anything
    // is read.
    UndoDeadAppend(*file_);
    recordLength_ = 0;
    OpenSchema();
    // Ask the length before counting the file open, so that a file the store
    // cannot address leaves the object closed, as the earlier steps do.
    const int32_t length = FileLength();
    dbOpen_ = -1;
    bof_ = -1;
    RefreshEof(VisibleLength(length, firstRecordPosition_, recordLength_));
  } catch (const StoreError& e) {
    throw StoreError(e.number(), kTesselSource, StoreError::StandardDescription(e.number()));
  } catch (const std::bad_alloc&) {
    throw StoreError(err::kOutOfMemory, kTesselSource,
                     StoreError::StandardDescription(err::kOutOfMemory));
  }
}

void Tessel32::OpenSchema() {
  // Bytes missing at the end of a short file read as zero in numbers and as
  // blanks in names.
  char header[format::kHeaderSize] = {};
  ReadAt(1, header, sizeof header);
  std::memcpy(headerValue_.data(), header + format::kHeaderValueOffset, headerValue_.size());
  const int16_t n = DecodeFixed16(header + format::kFieldCountOffset);
  userFieldCount_ = n;
  fieldCount_ = n;

  const int readable = std::min<int>(n, kMaxUserFields);
  if (readable >= 0) {
    std::vector<char> descriptors(format::kDescriptorSize * (readable + 1), 0);
    for (int j = 0; j <= readable; ++j) {
      std::fill_n(descriptors.data() + format::kDescriptorSize * j, kFieldNameWidth,
                  format::kBlank);
    }
    ReadAt(format::DescriptorOffset(0) + 1, descriptors.data(), descriptors.size());
    for (int j = 0; j <= readable; ++j) {
      const char* d = descriptors.data() + format::kDescriptorSize * j;
      std::memcpy(fields_[j].name.data(), d + format::kNameOffset, kFieldNameWidth);
      fields_[j].type = DecodeFixed16(d + format::kTypeOffset);
      fields_[j].length = DecodeFixed16(d + format::kLengthOffset);
      recordLength_ += fields_[j].length;
    }
  }
  // The table has no entry 101.
  if (n > kMaxUserFields) throw StoreError::Standard(err::kSubscriptOutOfRange);
  firstRecordPosition_ = static_cast<int32_t>(format::FirstRecordPosition(n));
  currentPosition_ = firstRecordPosition_;
}

void Tessel32::StopDb() {
  RequireOpen();
  file_.reset();
  dbOpen_ = 0;
}

// ---------------------------------------------------------------------------
// Describing the schema.

const FieldDef& Tessel32::Descriptor(int16_t fieldnumber) const {
  RequireOpen();
  if (fieldnumber < 0 || fieldnumber > kMaxUserFields) {
    throw StoreError::Standard(err::kSubscriptOutOfRange);
  }
  return fields_[fieldnumber];
}

std::string Tessel32::FieldName(int16_t fieldnumber) const {
  return std::string(TrimBlanks(NameOf(Descriptor(fieldnumber))));
}

int16_t Tessel32::FieldType(int16_t fieldnumber) const {
  return Descriptor(fieldnumber).type;
}

int16_t Tessel32::FieldLength(int16_t fieldnumber) const {
  const FieldDef& def = Descriptor(fieldnumber);
  switch (def.type) {
    case kTypeText:
      return def.length;
    case kTypeNoValue8:
      return 2;  // reported although such a field takes no bytes
    default:
      return static_cast<int16_t>(format::ValueWidth(def.type));
  }
}

}  // namespace tessel32
