// Store behaviour that the shell transcripts cannot show: the written-back
// name, the factory, the 101st field, and failures of the file layer.
#include "tessel32.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

#include "editor_schema.h"
#include "file.h"
#include "memory_file_system.h"
#include "tessel32/factory.h"
#include "tessel32/store_error.h"

namespace tessel32 {
namespace {

namespace fs = std::filesystem;

// A fresh directory under the test's temporary directory, removed afterwards.
class ScratchDirectory {
 public:
  // mkdtemp replaces the trailing XXXXXX of the pattern in place, so it needs the string's
  // writable buffer; a failure throws, so no test runs without its directory.
  ScratchDirectory() {
    std::string pattern = ::testing::TempDir() + "tessel32_test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  // remove_all takes the whole tree, so the files, fifo and links a test made there go with the
  // directory.
  ~ScratchDirectory() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Field takes the name by reference and rewrites the caller's string on each call, whether setting
// or reading: "  clipling  " comes back as "CLIPLING".
TEST(Tessel32Test, FieldWritesTheNameBackTrimmedAndUpperCased) {
  MemoryFileSystem mem;
  Tessel32 store(&mem);
  CreateEditorStore(store, "s");
  store.StartDb("s");
  store.AddNew();
  std::string name = "  clipling  ";
  store.Field(name, FieldValue::Text("body"));
  EXPECT_EQ(name, "CLIPLING");
  name = " n\xe9me ";  // Windows-1252 letters upper-case too
  EXPECT_TRUE(store.Field(name).IsEmpty());
  EXPECT_EQ(name, "N\xc9ME");
  name = "name";
  EXPECT_EQ(store.Field(name), FieldValue::Text(""));
  EXPECT_EQ(name, "NAME");
}

TEST(Tessel32Test, TheHundredAndFirstFieldIsRefusedAndNotCounted) {
  MemoryFileSystem mem;
  Tessel32 store(&mem);
  store.StartCreate();
  // This loop fills the schema to its limit, so the next AddField is the one beyond it.
  for (int i = 1; i <= kMaxUserFields; ++i) {
    store.AddField(FieldValue::Text("F" + std::to_string(i)), FieldValue::Int16(kTypeByte));
  }
  try {
    store.AddField(FieldValue::Text("Extra"), FieldValue::Int16(kTypeByte));
    FAIL() << "no error";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.number(), err::kSubscriptOutOfRange);
  }
  // The schema still writes and opens whole.
  EXPECT_EQ(store.CreateDb("full"), -1);
  store.StartDb("full");
  EXPECT_EQ(store.FieldCount(), 100);
  // A hundred one-byte fields give a record length of 101, one byte more than the fields take.
  EXPECT_EQ(store.RecordLength(), 101);
  // Field numbers count from 1 here, so number 100 is the last field added.
  EXPECT_EQ(store.FieldName(100), "F100");
}

TEST(Tessel32Test, FactoryCreatesOnlyTheClass) {
  for (const char* id :
       {"7d3f1a25-2c4b-11d0-9a51-3b6c2d8e4f10", "7D3F1A25-2C4B-11D0-9A51-3B6C2D8E4F10",
        "{7d3f1a25-2c4b-11d0-9a51-3b6c2d8e4f10}"}) {
    // The same identifier is accepted in lower case, in upper case and in braces; DBOpen of 0
    // shows that a new object has no store open.
    const std::unique_ptr<ITessel32> store = CreateObject(id);
    ASSERT_NE(store, nullptr) << id;
    EXPECT_EQ(store->DBOpen(), 0);
  }
  // The interface id, an id one digit off, the empty string, an unclosed brace and an id one digit
  // short are each refused by raising kCannotCreateObject, not by returning null.
  for (const char* id :
       {kInterfaceId, "7d3f1a26-2c4b-11d0-9a51-3b6c2d8e4f10", "",
        "{7d3f1a25-2c4b-11d0-9a51-3b6c2d8e4f10", "7d3f1a25-2c4b-11d0-9a51-3b6c2d8e4f1"}) {
    try {
      CreateObject(id);
      ADD_FAILURE() << id;
    } catch (const StoreError& e) {
      EXPECT_EQ(e.number(), err::kCannotCreateObject) << id;
    }
  }
}

TEST(Tessel32Test, AFailingWriteRaisesAndLeavesTheObjectUsable) {
  MemoryFileSystem mem;
  Tessel32 store(&mem);
  CreateEditorStore(store, "s");
  store.StartDb("s");
  store.AddNew();
  store.Field("Name", FieldValue::Text("before"));
  // From here on, every write to the memory file system fails with this number.
  mem.failWritesWith = err::kDiskFull;
  try {
    store.AddNew();
    FAIL() << "no error";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.number(), err::kDiskFull);
    EXPECT_EQ(e.source(), kLibraryName);
  }
  // The failed AddNew left no record behind: the count, the current record and its field are as
  // they were.
  EXPECT_EQ(store.RecordCount(), 1);
  EXPECT_EQ(store.Record(), 0);
  // Once writes succeed again, the same object appends normally, with no reopen.
  mem.failWritesWith = 0;
  EXPECT_EQ(store.Field("Name"), FieldValue::Text("before"));
  store.AddNew();
  EXPECT_EQ(store.RecordCount(), 2);
}

TEST(Tessel32Test, CreateDbPassesFileErrorsOnUnchanged) {
  MemoryFileSystem mem;
  Tessel32 store(&mem);
  CreateEditorStore(store, "s");
  mem.failWritesWith = err::kPermissionDenied;
  try {
    // The file layer's error number reaches the caller as it was raised, with kLibraryName as the
    // source.
    store.CreateDb("t");
    FAIL() << "no error";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.number(), err::kPermissionDenied);
    EXPECT_EQ(e.source(), kLibraryName);
  }
}

TEST(Tessel32Test, StartDbRaisesRealFileErrorsAgainWithTheSourceTessel) {
  // Through the real file layer, with faults that bind every user, root too.
  ScratchDirectory scratch;
  const fs::path plainFile = scratch.path() / "plain";
  // The temporary ofstream writes and closes at the end of the statement, so the plain file exists
  // before a case uses it as a folder.
  std::ofstream(plainFile) << "x";
  const fs::path fifo = scratch.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    fs::path path;
    int32_t number;
  } cases[] = {
      {plainFile / "s.sdb", err::kPathNotFound},  // a file where a directory should be
      {scratch.path(), err::kPathFileAccess},     // a directory
      {fifo, err::kPathFileAccess},               // no regular file
  };
  for (const auto& c : cases) {
    Tessel32 store;
    try {
      // Each case must raise with kTesselSource and the standard description of its number, and
      // must leave the store closed.
      store.StartDb(c.path.string());
      ADD_FAILURE() << c.path << ": no error";
    } catch (const StoreError& e) {
      EXPECT_EQ(e.number(), c.number) << c.path;
      EXPECT_EQ(e.source(), kTesselSource) << c.path;
      EXPECT_EQ(e.description(), StoreError::StandardDescription(c.number)) << c.path;
    }
    EXPECT_EQ(store.DBOpen(), 0) << c.path;
  }
}

TEST(Tessel32Test, CreateDbThroughALinkToAMissingFileMakesTheFileOrRaises) {
  // The new file cannot take the link's name, which exists; the link is
  // followed instead, as opening it would, and that must end either way.
  ScratchDirectory scratch;
  const struct {
    fs::path target;
    int32_t number;  // 0: the target is made
  } cases[] = {
      {scratch.path() / "target.sdb", 0},
      {scratch.path() / "no-such-directory" / "target.sdb", err::kFileNotFound},
  };
  for (const auto& c : cases) {
    const fs::path link = scratch.path() / "link.sdb";
    // create_symlink fails when the name exists, so the previous case's link is removed first.
    fs::remove(link);
    fs::create_symlink(c.target, link);
    Tessel32 store;
    try {
      CreateEditorStore(store, link.string());
      // This check is reached only when no error was raised, and it fails every case that expects
      // one.
      EXPECT_EQ(c.number, 0) << c.target << ": no error";
      store.StartDb(link.string());
      EXPECT_EQ(store.RecordCount(), 0) << c.target;
      EXPECT_TRUE(fs::is_regular_file(c.target)) << c.target;
    } catch (const StoreError& e) {
      EXPECT_EQ(e.number(), c.number) << c.target;
    }
    // Whether the create succeeded or raised, the link is still a link to the same target and has
    // not been replaced by a file.
    EXPECT_EQ(fs::read_symlink(link), c.target);
  }
}

TEST(Tessel32Test, FieldsOfNoBytesReadAsEmpty) {
  // A text field of length 0 reads nothing at all (a fuzzer found the
  // zero-byte read handing a null buffer down).
  MemoryFileSystem mem;
  Tessel32 store(&mem);
  store.StartCreate();
  store.AddField(FieldValue::Text("Empty"), FieldValue::Int16(0), FieldValue::Int16(0));
  store.AddField(FieldValue::Text("After"), FieldValue::Int16(0), FieldValue::Int16(5));
  store.CreateDb("s");
  store.StartDb("s");
  store.AddNew();
  // A field of width 0 takes nothing, so the text is dropped and the field reads as empty text.
  store.Field("Empty", FieldValue::Text("ignored"));
  EXPECT_EQ(store.Field("Empty"), FieldValue::Text(""));
  store.FindFirst("Empty", "=", FieldValue::Text(""));
  // NoMatch reads 0 when a record matched and -1 when none did.
  EXPECT_EQ(store.NoMatch(), 0);
  store.FindFirst("Empty", "HAS", FieldValue::Text("x"));
  EXPECT_EQ(store.NoMatch(), -1);
}

TEST(Tessel32Test, AForwardScanExaminesRecordsAppendedDuringIt) {
  MemoryFileSystem mem;
  Tessel32 reader(&mem);
  Tessel32 writer(&mem);
  CreateEditorStore(reader, "s");
  writer.StartDb("s");
  for (int i = 0; i < 3; ++i) {
    writer.AddNew();
    writer.Field("Name", FieldValue::Text("other"));
  }
  reader.StartDb("s");
  // Another writer appends the only match while the scan is under way.
  int queries = 0;
  // The hook runs on each length query; on the second one, the writer appends the only matching
  // record while the reader's scan is running.
  mem.onLength = [&] {
    if (++queries == 2) {
      writer.AddNew();
      writer.Field("Name", FieldValue::Text("late"));
    }
  };
  // The value is given in upper case while the record holds "late", so the = operator ignores
  // case.
  reader.FindFirst("Name", "=", FieldValue::Text("LATE"));
  EXPECT_EQ(reader.NoMatch(), 0);
  // The match is record 3, the one after the three records that were there when the scan began.
  EXPECT_EQ(reader.Record(), 3);
  EXPECT_EQ(reader.EOF_(), -1);
}

}  // namespace
}  // namespace tessel32
