// Faults through the real file layer: a full disk, a read-only file, a file
// cut short or deleted by another process while a store has it open, and two
// processes appending at once.  Limits and identities are changed in a child
// process so the test process keeps its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "editor_schema.h"
#include "tessel32.h"
#include "tessel32/store_error.h"

namespace tessel32 {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kHeader = kEditorHeaderBytes;
constexpr int64_t kRecord = kEditorRecordLength;

// Runs `body` in a child process; true when it returned true.  Failures are
// reported by the child on standard error.
bool InChild(const std::function<bool()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    bool ok = false;
    try {
      ok = body();
    } catch (const StoreError& e) {
      std::fprintf(stderr, "unexpected error %d %s\n", e.number(), e.description().c_str());
    }
    std::fflush(nullptr);
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#define CHILD_CHECK(condition)                                             \
  do {                                                                     \
    if (!(condition)) {                                                    \
      std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition); \
      return false;                                                        \
    }                                                                      \
  } while (0)

// Runs `f` and returns the StoreError number it raised, or 0.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const StoreError& e) {
    return e.number();
  }
  return 0;
}

class FaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "tessel-fault-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::permissions(dir_, fs::perms::all);
    path_ = (dir_ / "store.sdb").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void CreateStore(int records) {
    Tessel32 store;
    CreateEditorStore(store, path_);
    store.StartDb(path_);
    for (int i = 0; i < records; ++i) {
      store.AddNew();
      store.Field("Name", FieldValue::Text("r" + std::to_string(i)));
      store.Field("Clipling", FieldValue::Text(std::string(kEditorBodyLength, 'x')));
    }
    store.StopDb();
  }
  int64_t FileSize() const { return static_cast<int64_t>(fs::file_size(path_)); }

  fs::path dir_;
  std::string path_;
};

TEST_F(FaultTest, AFullDiskRefusesTheAppendWholeAndTheStoreGoesOn) {
  CreateStore(2);
  EXPECT_TRUE(InChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // Room for half a record more: the append would be cut short.
    const rlimit limit{static_cast<rlim_t>(kHeader + 2 * kRecord + kRecord / 2), RLIM_INFINITY};
    CHILD_CHECK(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    Tessel32 store;
    store.StartDb(path_);
    store.MoveLast();
    CHILD_CHECK(ErrorOf([&] { store.AddNew(); }) == err::kDiskFull);
    // No half record is left behind, and the cursor stayed where it was.
    CHILD_CHECK(FileSize() == kHeader + 2 * kRecord);
    CHILD_CHECK(store.Record() == 1);
    CHILD_CHECK(store.RecordCount() == 2);
    // Writes inside the file still work, and so do appends with room again.
    store.Field("Name", FieldValue::Text("after"));
    CHILD_CHECK(store.Field("Name").ToText() == "after");
    const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
    CHILD_CHECK(::setrlimit(RLIMIT_FSIZE, &room) == 0);
    store.AddNew();
    CHILD_CHECK(store.RecordCount() == 3 && FileSize() == kHeader + 3 * kRecord);
    // A schema that does not fit is refused as a full disk too.
    const rlimit tiny{100, RLIM_INFINITY};
    CHILD_CHECK(::setrlimit(RLIMIT_FSIZE, &tiny) == 0);
    Tessel32 other;
    other.StartCreate();
    other.AddField(FieldValue::Text("Name"), FieldValue::Int16(0), FieldValue::Int16(35));
    other.AddField(FieldValue::Text("Body"), FieldValue::Int16(0), FieldValue::Int16(3300));
    CHILD_CHECK(ErrorOf([&] { other.CreateDb((dir_ / "new.sdb").string()); }) == err::kDiskFull);
    return true;
  }));
}

TEST_F(FaultTest, AReadOnlyFileIsRefusedWithPermissionDenied) {
  CreateStore(1);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(InChild([&] {
    // Permissions bind everyone but root: drop to an ordinary user.
    if (::geteuid() == 0) CHILD_CHECK(::setresuid(65534, 65534, 65534) == 0);
    Tessel32 store;
    try {
      store.StartDb(path_);
      CHILD_CHECK(false);
    } catch (const StoreError& e) {
      CHILD_CHECK(e.number() == err::kPermissionDenied);
      CHILD_CHECK(e.source() == kTesselSource);
    }
    CHILD_CHECK(store.DBOpen() == 0);
    store.StartCreate();
    store.AddField(FieldValue::Text("Name"), FieldValue::Int16(0), FieldValue::Int16(35));
    CHILD_CHECK(ErrorOf([&] { store.CreateDb(path_); }) == err::kPermissionDenied);
    // The object is still usable: a writable file opens.
    const std::string other = (dir_ / "mine.sdb").string();
    CHILD_CHECK(store.CreateDb(other) == -1);
    store.StartDb(other);
    store.AddNew();
    CHILD_CHECK(store.RecordCount() == 1);
    return true;
  }));
}

TEST_F(FaultTest, AFileCutShortWhileOpenReadsWhatIsLeft) {
  CreateStore(3);
  Tessel32 store;
  store.StartDb(path_);
  store.MoveLast();
  // Another process cuts the file in the middle of record 1.
  fs::resize_file(path_, kHeader + kRecord + kRecord / 2);
  EXPECT_EQ(store.Field("Name").ToText(), "");  // record 2 is gone: blanks
  EXPECT_EQ(ErrorOf([&] { store.MoveNext(); }), err::kMovePastEof);
  store.MovePrevious();
  EXPECT_EQ(store.Field("Name").ToText(), "r1");
  EXPECT_EQ(store.Field("Clipling").ToText(), std::string(kRecord / 2 - 36, 'x'));
  EXPECT_EQ(store.RecordCount(), 1);  // (length - first position) / 3336 = 1.4997
  store.FindFirst("Clipling", "HAS", FieldValue::Text("y"));
  EXPECT_EQ(store.NoMatch(), -1);
  // Cut to nothing: every member still answers.
  fs::resize_file(path_, 0);
  store.MoveFirst();
  EXPECT_EQ(store.Deleted(), 0);
  EXPECT_EQ(store.RecordCount(), 0);
  EXPECT_EQ(store.Field("Name").ToText(), "");
  store.FindFirst("Name", "=", FieldValue::Text(""));
  EXPECT_EQ(ErrorOf([&] { store.MoveLast(); }), err::kBadRecordNumber);
  store.AddNew();  // appends at the new end, as the store always does
  EXPECT_EQ(FileSize(), kRecord);
  store.StopDb();
}

TEST_F(FaultTest, AFileDeletedWhileOpenStaysUsableUntilClosed) {
  CreateStore(2);
  Tessel32 store;
  store.StartDb(path_);
  fs::remove(path_);
  // The open file lives on until it is closed.
  store.MoveLast();
  store.AddNew();
  store.Field("Name", FieldValue::Text("late"));
  EXPECT_EQ(store.RecordCount(), 3);
  store.StopDb();
  EXPECT_FALSE(fs::exists(path_));
  // Opening the name again starts an empty file.
  store.StartDb(path_);
  EXPECT_EQ(store.DBOpen(), -1);
  EXPECT_EQ(store.FieldCount(), 0);
  EXPECT_EQ(FileSize(), 0);
  store.StopDb();
}

TEST_F(FaultTest, TwoWritersAppendingAtOnceLoseNoRecord) {
  CreateStore(0);
  constexpr int kPerWriter = 3000;
  auto writer = [&](const char* tag) {
    return [&, tag] {
      Tessel32 store;
      store.StartDb(path_);
      for (int i = 0; i < kPerWriter; ++i) {
        store.AddNew();
        store.Field("Name", FieldValue::Text(std::string(tag) + std::to_string(i)));
      }
      store.StopDb();
      return true;
    };
  };
  std::fflush(nullptr);
  const pid_t a = ::fork();
  if (a == 0) ::_exit(writer("a")() ? 0 : 1);
  const pid_t b = ::fork();
  if (b == 0) ::_exit(writer("b")() ? 0 : 1);
  int statusA = 0, statusB = 0;
  ::waitpid(a, &statusA, 0);
  ::waitpid(b, &statusB, 0);
  ASSERT_TRUE(WIFEXITED(statusA) && WEXITSTATUS(statusA) == 0);
  ASSERT_TRUE(WIFEXITED(statusB) && WEXITSTATUS(statusB) == 0);

  // Every record on the grid, every name present once.
  ASSERT_EQ(FileSize(), kHeader + 2 * kPerWriter * kRecord);
  Tessel32 store;
  store.StartDb(path_);
  std::multiset<std::string> names;
  store.MoveFirst();
  for (int i = 0; i < 2 * kPerWriter; ++i) {
    if (i > 0) store.MoveNext();
    EXPECT_EQ(store.Field("DELETEDFLAG").ToInt16(), 0);
    names.insert(store.Field("Name").ToText());
  }
  EXPECT_EQ(store.EOF_(), -1);
  std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
  for (int i = 0; i < kPerWriter; ++i) {
    EXPECT_EQ(names.count("a" + std::to_string(i)), 1u) << i;
    EXPECT_EQ(names.count("b" + std::to_string(i)), 1u) << i;
  }
}

}  // namespace
}  // namespace tessel32
