// Whole records as raw bytes: reading them in blocks and appending many
// under one hold of the append lock, whole or not at all.
#include "tessel32/record_bytes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "editor_schema.h"
#include "memory_file_system.h"
#include "tessel32.h"
#include "tessel32/store_error.h"

namespace tessel32 {
namespace {

// Every raw record built in these tests is exactly this long.
constexpr int32_t kLength = kEditorRecordLength;

// Lays out one raw record: a flag byte, then the name from offset 1, blank-padded to kLength as
// long as the name fits.
std::string Record(char flag, const std::string& name) {
  std::string record(kLength, ' ');
  record[0] = flag;
  record.replace(1, name.size(), name);
  return record;
}

// Creates and opens an editor-schema store named "s" on an in-memory file system. File() exposes
// the stored bytes, so tests can tear or cut the file behind the store.
class RecordBytesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateEditorStore(store_, "s");
    store_.StartDb("s");
  }
  std::string& File() { return mem_.files["s"]; }

  MemoryFileSystem mem_;
  // Declared after mem_, so it is constructed once mem_ exists.
  Tessel32 store_{&mem_};
};

// AppendRecords returns the index of the first appended record. ReadRecords gives back only the
// records that exist, so five asked from index 1 yields the two, and asking from the count yields
// nothing.
TEST_F(RecordBytesTest, AppendsAfterTheWholeRecordsAndReadsThemBack) {
  store_.AddNew();
  store_.Field("Name", FieldValue::Text("first"));
  const std::string batch = Record(0, "two") + Record(1, "three");
  EXPECT_EQ(AppendRecords(store_, batch), 1);
  EXPECT_EQ(store_.RecordCount(), 3);
  EXPECT_EQ(store_.Record(), 0);  // the cursor stays
  EXPECT_EQ(ReadRecords(store_, 1, 5), batch);
  EXPECT_EQ(ReadRecords(store_, 0, 1), Record(0, "first"));
  EXPECT_EQ(ReadRecords(store_, 3, 1), "");
}

// Five stray bytes become record 0, filled out with blanks to kLength, and the new record lands at
// index 1.
TEST_F(RecordBytesTest, ATornLastRecordIsCompletedWithBlanksFirst) {
  File().append("\0torn", 5);
  EXPECT_EQ(AppendRecords(store_, Record(0, "whole")), 1);
  EXPECT_EQ(ReadRecords(store_, 0, 1), std::string("\0torn", 5) + std::string(kLength - 5, ' '));
  EXPECT_EQ(ReadRecords(store_, 1, 1), Record(0, "whole"));
}

// A batch one byte over a whole record fails with kInvalidArgument before anything is written. A
// negative start or count fails as well.
TEST_F(RecordBytesTest, RefusesWhatIsNoWholeNumberOfRecordsWritingNothing) {
  const size_t before = File().size();
  try {
    AppendRecords(store_, Record(0, "a") + "x");
    FAIL() << "no error";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.number(), err::kInvalidArgument);
  }
  EXPECT_EQ(File().size(), before);
  EXPECT_THROW(ReadRecords(store_, -1, 1), StoreError);
  try {
    AppendRecords(store_, -1, [](char*, int64_t, int64_t) {});
    FAIL() << "no error";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.number(), err::kInvalidArgument);
  }
  EXPECT_EQ(File().size(), before);
}

// Enough records for a source to be asked several times.
constexpr int64_t kSourced = 1000;

// Every third record carries flag 1, so batches mix flags, and index alone rebuilds the expected
// bytes.
std::string SourcedRecord(int64_t index) {
  return Record(index % 3 == 0, "r" + std::to_string(index));
}

// One added record plus the completed torn one make the first index 2. The source is asked in
// several contiguous batches of positive size that cover exactly 0 to kSourced. An append of zero
// never calls the source and returns the next index, kSourced + 2.
TEST_F(RecordBytesTest, RecordsFromASourceArriveInOrderAfterTheWholeRecords) {
  store_.AddNew();
  File().append("\0torn", 5);
  std::vector<std::pair<int64_t, int64_t>> asked;
  const int32_t first =
      AppendRecords(store_, kSourced, [&](char* out, int64_t from, int64_t count) {
        asked.emplace_back(from, count);
        for (int64_t i = 0; i < count; ++i) {
          SourcedRecord(from + i).copy(out + i * kLength, kLength);
        }
      });
  EXPECT_EQ(first, 2);
  EXPECT_GT(asked.size(), 1u);
  int64_t next = 0;
  for (const auto& [from, count] : asked) {
    EXPECT_EQ(from, next);
    EXPECT_GT(count, 0);
    next = from + count;
  }
  EXPECT_EQ(next, kSourced);
  std::string expected;
  for (int64_t i = 0; i < kSourced; ++i) expected += SourcedRecord(i);
  EXPECT_TRUE(ReadRecords(store_, 2, kSourced + 1) == expected);
  EXPECT_EQ(ReadRecords(store_, 1, 1), std::string("\0torn", 5) + std::string(kLength - 5, ' '));
  EXPECT_EQ(AppendRecords(store_, 0, [](char*, int64_t, int64_t) { FAIL() << "asked for none"; }),
            kSourced + 2);
}

// Each case tears the file anew and fails part-way, either by the source throwing on its second
// batch or by the size limit allowing half the records. The error reaches the caller and the torn
// tail stays uncompleted. Resizing then drops those five bytes for the next case.
TEST_F(RecordBytesTest, ASourceThatFailsOrAFullDiskLeavesTheFileAsItWas) {
  struct Case {
    const char* name;
    bool sourceFails;  // on its second batch
    bool diskFills;    // half way
  };
  for (const Case& c : {Case{"source", true, false}, Case{"disk", false, true}}) {
    File().append("\0torn", 5);
    const std::string before = File();
    mem_.maxFileSize = c.diskFills ? before.size() + kSourced / 2 * kLength : uint64_t{1} << 30;
    int64_t batches = 0;
    const RecordSource source = [&](char* out, int64_t from, int64_t count) {
      if (c.sourceFails && ++batches == 2) throw std::runtime_error("no more");
      for (int64_t i = 0; i < count; ++i) SourcedRecord(from + i).copy(out + i * kLength, kLength);
    };
    try {
      AppendRecords(store_, kSourced, source);
      FAIL() << c.name << ": no error";
    } catch (const StoreError& e) {
      EXPECT_TRUE(c.diskFills) << c.name;
      EXPECT_EQ(e.number(), err::kDiskFull);
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(c.sourceFails) << c.name;
      EXPECT_STREQ(e.what(), "no more");
    }
    EXPECT_TRUE(File() == before) << c.name;
    File().resize(before.size() - 5);
  }
}

// A file cut inside its field descriptors: blanks would fill in a schema
// it never had, so the append is refused as AddNew refuses it.
TEST_F(RecordBytesTest, AFileCutInsideItsHeaderIsRefusedUnchanged) {
  // The error is kPastEndOfFile and the cut header stays byte for byte.
  File().resize(100);
  const std::string before = File();
  try {
    AppendRecords(store_, Record(0, "a"));
    FAIL() << "no error";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.number(), err::kPastEndOfFile);
  }
  EXPECT_EQ(File(), before);
}

// The limit lets the completion and the first record fit, then fails inside the second. Because
// the file equals before, even the parts that did fit are taken back.
TEST_F(RecordBytesTest, AFullDiskPartWayLeavesTheFileAsItWas) {
  File().append("\0torn", 5);
  const std::string before = File();
  // Room for the completion and one record and a half of three.
  mem_.maxFileSize = before.size() + (kLength - 5) + kLength + kLength / 2;
  try {
    AppendRecords(store_, Record(0, "a") + Record(0, "b") + Record(0, "c"));
    FAIL() << "no error";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.number(), err::kDiskFull);
  }
  EXPECT_EQ(File(), before);
}

// The unary + turns each captureless lambda into a plain function pointer, so both share one type.
// Without StartDb, each call fails with kNotOpen.
TEST(RecordBytesClosedTest, NeedAnOpenFile) {
  MemoryFileSystem mem;
  Tessel32 store(&mem);
  for (const auto& call : {+[](ITessel32& s) { AppendRecords(s, "x"); },
                           +[](ITessel32& s) { ReadRecords(s, 0, 1); }}) {
    try {
      call(store);
      FAIL() << "no error";
    } catch (const StoreError& e) {
      EXPECT_EQ(e.number(), err::kNotOpen);
    }
  }
}

}  // namespace
}  // namespace tessel32
