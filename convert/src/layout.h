// The record layout a conversion works with: every user field's name, type,
// width and offset inside a record, read from an open store or planned for a
// new one; and the spelling of a field's bytes as text, both ways.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "huge_buffer.h"
#include "tessel32/itessel32.h"
#include "tessel32/store_error.h"
#include "tessel_convert/convert.h"

namespace tessel_convert {

// A problem raised inside the conversion; the caller fills in the parts it
// knows (the file, the record) where they are empty.
struct Failure {
  Problem problem;
};

// Thrown when the progress callback asks to stop.
class Cancelled {};

// A store error as a problem's reason: "error N source: description".
std::string StoreErrorText(const tessel32::StoreError& e);

// A field as a schema declares it: the name in Windows-1252, type and length.
struct FieldSpec {
  std::string name;
  int16_t type = 0;
  int16_t length = 0;
};

struct Column {
  std::string name;        // UTF-8, trimmed
  std::string storedName;  // Windows-1252
  int16_t type = 0;
  int16_t length = 0;   // as FieldLength reports it
  int width = 0;        // bytes in a record
  int offset = 0;       // from the start of the record
  bool valued = false;  // types 0-7 hold a value
  int index = 0;        // among the layout's columns, from 0
};

class Layout {
 public:
  // The columns of `specs` after the deletion flag's one byte.  `store`
  // compares names for Find and must outlive the layout.
  Layout(const std::vector<FieldSpec>& specs, const tessel32::ITessel32& store);

  const std::vector<Column>& columns() const { return columns_; }
  int32_t recordLength() const { return recordLength_; }
  // The first valued column whose name matches `utf8Name` the way the store
  // matches names (trimmed, upper-cased); null when none does.
  const Column* Find(std::string_view utf8Name) const;

 private:
  std::vector<Column> columns_;
  int32_t recordLength_ = 1;
  const tessel32::ITessel32& store_;
  // Names already looked up (a document repeats the same few).
  mutable std::unordered_map<std::string, const Column*> found_;
};

// Throws Failure naming the field when two fields' names are equal as the
// store compares names (trimmed, any letter case), so that records could not
// tell them apart, or, with `json`, when a field is named "deleted", the key
// that gives a JSON record's deletion flag.
void CheckNamesApart(const Layout& layout, bool json);

// The schema of the open store; throws Failure when its fields do not add up
// to its record length (a schema the conversion cannot lay out safely).
std::vector<FieldSpec> SpecsOfStore(tessel32::ITessel32& store);

// The value of `column` in `record` as text: UTF-8 for a text field (its
// trailing blanks removed), the spellings of convert.h for the others.
// `quoted` tells whether JSON writes it as a string.
std::string SpellValue(const Column& column, const char* record, bool& quoted);

// Appends `utf8` to `out` as a JSON string, quotes included.
void AppendJsonString(std::string_view utf8, std::string& out);

// Fills records one after another, each checked whole.  A record is built
// in a buffer of its own and then kept without its trailing blanks: most of
// a fixed-length record is blanks, which are written again only as the
// records go to the file (Write).
class RecordBuilder {
 public:
  RecordBuilder(const Layout& layout, const ImportOptions& options);

  // Records read between two reports to the options' recordProgress.
  static constexpr int32_t kRecordsBetweenReports = 4096;

  // Makes room for the records of an input of `inputBytes`: a record kept
  // without its trailing blanks takes about as many bytes as its text in
  // the input, and the room grows where it takes more (numbers in fields
  // wider than their digits).  What the input holds is never guessed from
  // characters that texts hold too (braces, line breaks).
  void ReserveFor(size_t inputBytes);
  // Starts a record: live, every field as AddNew leaves it (blanks).  The
  // record before it is finished.
  void Begin();
  void SetDeleted(bool deleted);
  // Note that the record being built names `column`, or the deletion flag;
  // false when it named it before (a value given twice would otherwise
  // leave the later one over the earlier's bytes).
  bool NameOnce(const Column& column);
  bool NameDeletionFlagOnce();
  // Each throws Failure naming the field for a value the field cannot hold.
  void SetText(const Column& column, std::string_view utf8);
  // A value spelt as text (CSV, or a JSON string): an empty one leaves a
  // field that is not text as it is.
  void SetFromText(const Column& column, std::string_view text);
  // A JSON number: an integer, or a double as the parser read it.
  void SetInteger(const Column& column, int64_t value, bool isUnsigned);
  void SetReal(const Column& column, double value);
  // Finishes the last record; Begin starts another.
  void Finish();

  // The records finished so far, to take back to (a reader that hands a
  // document on to another takes back what it built of it).
  struct Mark {
    int32_t count = 0;
    size_t kept = 0;
    int64_t truncated = 0;
    int64_t replaced = 0;
  };
  Mark Finished();
  void TakeBack(const Mark& mark);

  int32_t count() const { return count_; }
  int64_t truncated() const { return truncated_; }
  int64_t replaced() const { return replaced_; }
  // Writes the finished records `first` to `first + count - 1` (from 0) to
  // `out`, whole: a record length each.
  void Write(char* out, int64_t first, int64_t count) const;

 private:
  // Where `column` begins in the record being built, `bytes` of it about to
  // be written.
  char* Field(const Column& column, size_t bytes);
  char* Field(const Column& column) { return Field(column, static_cast<size_t>(column.width)); }
  [[noreturn]] void Fail(const Column& column, std::string reason) const;

  const Layout& layout_;
  const ImportOptions& options_;
  // The record being built, and how much of it may hold more than blanks.
  std::string record_;
  size_t written_ = 0;
  bool building_ = false;
  // The record (count_) that last named each column, and the flag.
  std::vector<int32_t> namedBy_;
  int32_t flagNamedBy_ = 0;
  // Where a text is encoded before it goes into its field.
  std::string encoded_;
  // Every finished record up to its last byte that is not a blank, one after
  // another, and where each ends.
  HugeBuffer kept_;
  std::vector<uint32_t> ends_;
  int32_t count_ = 0;
  int64_t truncated_ = 0;
  int64_t replaced_ = 0;
};

}  // namespace tessel_convert
