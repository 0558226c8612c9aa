// Appends under faults, every writer in a child process: writers killed with
// SIGKILL in the middle of appending, writers that cannot see /proc, a file
// whose permissions change under its open writers, a writer stopped while it
// holds the append lock, and a reader stepping to the last record beside an
// appender.  Every record must stay on the record
// grid and hold what its writer wrote.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "tessel32/factory.h"
#include "tessel32/store_error.h"

namespace tessel32 {
namespace {

namespace fs = std::filesystem;

// A store schema: the name field and one or more body fields.
struct Shape {
  const char* label;
  std::vector<int16_t> bodyLengths;

  int64_t HeaderBytes() const { return 6 + 54 * (2 + static_cast<int64_t>(bodyLengths.size())); }
  int64_t RecordBytes() const {
    int64_t length = 1 + kNameLength;
    for (const int16_t body : bodyLengths) length += body;
    return length;
  }
  static std::string BodyField(size_t i) { return "Body" + std::to_string(i + 1); }
  static constexpr int16_t kNameLength = 35;
};

// The editor's records, and records of 64 036 bytes that span many pages, so
// that a killed write is often cut short.
const Shape kEditorShape{"EditorRecords", {3300}};
const Shape kWideShape{"WideRecords", {32000, 32000}};

std::unique_ptr<ITessel32> NewStore() {
  return CreateObject(kClassId);
}

// What a writer writes: a name of fixed width (so a name cut short by a kill
// is never another record's), and bodies of one letter that follows from it.
std::string NameFor(char writer, int round, int i) {
  char name[16];
  std::snprintf(name, sizeof name, "%c%04d%06d", writer, round, i);
  return name;
}
constexpr size_t kNameWidth = 11;
char LetterFor(const std::string& name) {
  return static_cast<char>('a' + std::stoi(name.substr(5)) % 13);
}

// Appends `count` records (or forever, with -1) as the editor does: AddNew,
// then the fields one by one.
void AppendRecords(ITessel32& store, const Shape& shape, char writer, int round, int count) {
  for (int i = 0; count < 0 || i < count; ++i) {
    store.AddNew();
    const std::string name = NameFor(writer, round, i);
    store.Field("Name", FieldValue::Text(name));
    for (size_t b = 0; b < shape.bodyLengths.size(); ++b) {
      store.Field(Shape::BodyField(b).c_str(),
                  FieldValue::Text(
                      std::string(static_cast<size_t>(shape.bodyLengths[b]), LetterFor(name))));
    }
  }
}

// What is wrong with the current record, or "" when it holds what a writer
// wrote there, whole or (with `cutShortAllowed`, after a kill) cut short:
// the flag 0, a name of fixed width or the first bytes of one, and bodies of
// the name's letter (nothing after a cut name).
std::string Problem(ITessel32& store, const Shape& shape, bool cutShortAllowed) {
  if (store.Field("DELETEDFLAG").ToInt16() != 0) return "flag is not 0";
  const std::string name = store.Field("Name").ToText();
  const bool whole = name.size() == kNameWidth;
  if (!whole && !(cutShortAllowed && name.size() < kNameWidth)) return "name [" + name + "]";
  for (size_t b = 0; b < shape.bodyLengths.size(); ++b) {
    const std::string body = store.Field(Shape::BodyField(b).c_str()).ToText();
    if (body.empty() && cutShortAllowed) continue;
    if (!whole) return "a body after the cut name [" + name + "]";
    const std::string expected(static_cast<size_t>(shape.bodyLengths[b]), LetterFor(name));
    if (cutShortAllowed ? expected.compare(0, body.size(), body) != 0 : body != expected) {
      return "body " + std::to_string(b + 1) + " of [" + name + "]";
    }
  }
  return "";
}

// How a writer's world differs.
enum class Fault { kNone, kNoProc, kPermissionsChanged };

const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::kNone:
      return "Plain";
    case Fault::kNoProc:
      return "WithoutProc";
    default:
      return "PermissionsChanged";
  }
}

class AppendFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tessel-append-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::permissions(dir_, fs::perms::all);
    path_ = (dir_ / "store.sdb").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void CreateStore(const Shape& shape) {
    const std::unique_ptr<ITessel32> store = NewStore();
    store->StartCreate();
    store->AddField(FieldValue::Text("Name"), FieldValue::Int16(0),
                    FieldValue::Int16(Shape::kNameLength));
    for (size_t b = 0; b < shape.bodyLengths.size(); ++b) {
      store->AddField(FieldValue::Text(Shape::BodyField(b)), FieldValue::Int16(0),
                      FieldValue::Int16(shape.bodyLengths[b]));
    }
    ASSERT_EQ(store->CreateDb(path_), -1);
  }

  int64_t FileSize() const { return static_cast<int64_t>(fs::file_size(path_)); }

  // Waits until `condition` holds (false when it never does), polling.
  static bool WaitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 100000; ++i) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }

  // Waits until the file is longer than `length`: a child has begun to append.
  bool WaitForGrowth(int64_t length) const {
    return WaitFor([&] { return FileSize() > length; });
  }

  bool Writable() const {
    return (fs::status(path_).permissions() & fs::perms::owner_write) != fs::perms::none;
  }

  std::string ReadyMark(char writer) const {
    return (dir_ / ("ready-" + std::string(1, writer))).string();
  }

  // Checks every record of the file: on the grid, counted, and holding what
  // a writer wrote.  Returns the names of the records, in file order.
  std::vector<std::string> CheckRecords(const Shape& shape, bool cutShortAllowed) {
    std::vector<std::string> names;
    const int64_t size = FileSize();
    EXPECT_EQ((size - shape.HeaderBytes()) % shape.RecordBytes(), 0) << "file size " << size;
    const std::unique_ptr<ITessel32> store = NewStore();
    store->StartDb(path_);
    const int32_t count = store->RecordCount();
    EXPECT_EQ(count, (size - shape.HeaderBytes()) / shape.RecordBytes());
    for (int32_t r = 0; r < count; ++r) {
      store->Record(r);
      const std::string problem = Problem(*store, shape, cutShortAllowed);
      EXPECT_EQ(problem, "") << "record " << r;
      if (!problem.empty()) break;
      names.push_back(store->Field("Name").ToText());
    }
    store->StopDb();
    return names;
  }

  fs::path dir_;
  std::string path_;
};

// Readies a writer child for its fault; false when it cannot be readied.
bool EnterFault(Fault fault) {
  switch (fault) {
    case Fault::kNoProc:
      return HideProc();
    case Fault::kPermissionsChanged:
      // Permissions bind everyone but root: an ordinary user writes.
      return ::geteuid() != 0 ||
             (::setresgid(65534, 65534, 65534) == 0 && ::setresuid(65534, 65534, 65534) == 0);
    default:
      return true;
  }
}

// ---------------------------------------------------------------------------
// Two writers at once.

class TwoWritersTest : public AppendFaultTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(TwoWritersTest, LoseNoRecordAndPlaceEveryOneOnTheGrid) {
  const Fault fault = GetParam();
  if (fault == Fault::kNoProc && !CanHideProc()) {
    GTEST_SKIP() << "no mount namespace can be made here to hide /proc";
  }
  const Shape& shape = kEditorShape;
  CreateStore(shape);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::group_write | fs::perms::others_read |
                             fs::perms::others_write);
  constexpr int kPerWriter = 3000;
  auto writer = [&](char tag) {
    return StartChild([&, tag] {
      CHILD_CHECK(EnterFault(fault));
      const std::unique_ptr<ITessel32> store = NewStore();
      store->StartDb(path_);
      if (fault == Fault::kPermissionsChanged) {
        std::ofstream{ReadyMark(tag)};
        CHILD_CHECK(WaitFor([&] { return !Writable(); }));
      }
      AppendRecords(*store, shape, tag, 0, kPerWriter);
      store->StopDb();
      return true;
    });
  };
  const pid_t a = writer('a');
  const pid_t b = writer('b');
  if (fault == Fault::kPermissionsChanged) {
    // While both have the file open, and before either appends, the owner
    // takes the write permission away.
    EXPECT_TRUE(WaitFor([&] { return fs::exists(ReadyMark('a')) && fs::exists(ReadyMark('b')); }));
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  EXPECT_TRUE(ExitedCleanly(a));
  EXPECT_TRUE(ExitedCleanly(b));
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);

  ASSERT_EQ(FileSize(), shape.HeaderBytes() + 2 * kPerWriter * shape.RecordBytes());
  std::map<std::string, int> seen;
  for (const std::string& name : CheckRecords(shape, /*cutShortAllowed=*/false)) ++seen[name];
  EXPECT_EQ(seen.size(), 2u * kPerWriter);
  for (int i = 0; i < kPerWriter; ++i) {
    EXPECT_EQ(seen[NameFor('a', 0, i)], 1) << i;
    EXPECT_EQ(seen[NameFor('b', 0, i)], 1) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, TwoWritersTest,
                         ::testing::Values(Fault::kNone, Fault::kNoProc,
                                           Fault::kPermissionsChanged),
                         [](const auto& info) { return FaultName(info.param); });

// ---------------------------------------------------------------------------
// Writers killed part-way.

struct KillCase {
  const Shape* shape;
  Fault fault;
};

// How ctest lists a case.
void PrintTo(const KillCase& c, std::ostream* out) {
  *out << c.shape->label << FaultName(c.fault);
}

class KilledWriterTest : public AppendFaultTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledWriterTest, LeavesNothingTheNextAppendBuildsOn) {
  const Shape& shape = *GetParam().shape;
  const Fault fault = GetParam().fault;
  if (fault == Fault::kNoProc && !CanHideProc()) {
    GTEST_SKIP() << "no mount namespace can be made here to hide /proc";
  }
  CreateStore(shape);
  std::mt19937 rng(12);
  std::uniform_int_distribution<int> pause(0, 3000);  // microseconds
  constexpr int kRounds = 60;
  int torn = 0;
  for (int round = 0; round < kRounds; ++round) {
    const int64_t before = FileSize();
    const pid_t child = StartChild([&] {
      CHILD_CHECK(EnterFault(fault));
      const std::unique_ptr<ITessel32> store = NewStore();
      store->StartDb(path_);
      AppendRecords(*store, shape, 'k', round, -1);
      return false;  // never reached: the loop ends by the kill
    });
    const bool appending = WaitForGrowth(before);
    if (appending) std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(appending) << "the writer never appended";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself, status " << status;
    if ((FileSize() - shape.HeaderBytes()) % shape.RecordBytes() != 0) ++torn;
  }
  std::printf("%d of %d kills left a torn record\n", torn, kRounds);

  // One more append, by a writer that lives, lands on the grid after all,
  // after the torn record the last kill may have left, now completed.
  {
    const bool tornTail = (FileSize() - shape.HeaderBytes()) % shape.RecordBytes() != 0;
    const std::unique_ptr<ITessel32> store = NewStore();
    store->StartDb(path_);
    const int32_t count = store->RecordCount();
    store->AddNew();
    store->Field("Name", FieldValue::Text(NameFor('z', 0, 0)));
    EXPECT_EQ(store->Record(), tornTail ? count + 1 : count);
    store->StopDb();
  }
  const std::vector<std::string> names = CheckRecords(shape, /*cutShortAllowed=*/true);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), NameFor('z', 0, 0));
  std::map<std::string, int> seen;
  for (const std::string& name : names) {
    if (name.size() == kNameWidth) {
      EXPECT_EQ(++seen[name], 1) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, KilledWriterTest,
                         ::testing::Values(KillCase{&kEditorShape, Fault::kNone},
                                           KillCase{&kWideShape, Fault::kNone},
                                           KillCase{&kWideShape, Fault::kNoProc}),
                         [](const auto& info) {
                           return std::string(info.param.shape->label) +
                                  FaultName(info.param.fault);
                         });

// ---------------------------------------------------------------------------
// An appender stopped while it holds the append lock.

struct LockKind {
  const char* label;
  int command;  // the fcntl command the holder takes the lock with
};

// How ctest lists a case.
void PrintTo(const LockKind& kind, std::ostream* out) {
  *out << kind.label;
}

class StoppedHolderTest : public AppendFaultTest, public ::testing::WithParamInterface<LockKind> {};

TEST_P(StoppedHolderTest, MakesOtherAppendersGiveUpAsBusyThenAppendsGoOn) {
  CreateStore(kEditorShape);
  {
    const std::unique_ptr<ITessel32> store = NewStore();
    store->StartDb(path_);
    AppendRecords(*store, kEditorShape, 'a', 0, 2);
    store->StopDb();
  }
  const int64_t size = FileSize();
  // Another program takes the lock as an appender does, then is stopped
  // (SIGSTOP, a debugger) before it lets go.
  const int command = GetParam().command;
  const std::string path = path_;
  const pid_t holder = StartChild([command, path] {
    const int fd = ::open(path.c_str(), O_RDWR);
    CHILD_CHECK(fd >= 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x7FFFFFFF;
    lock.l_len = 1;
    CHILD_CHECK(::fcntl(fd, command, &lock) == 0);
    ::raise(SIGSTOP);
    return true;
  });
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, WUNTRACED), holder);
  ASSERT_TRUE(WIFSTOPPED(status)) << "the holder ended, status " << status;

  const std::unique_ptr<ITessel32> store = NewStore();
  store->StartDb(path_);
  store->MoveLast();
  const auto start = std::chrono::steady_clock::now();
  try {
    store->AddNew();
    ADD_FAILURE() << "the append did not wait for the lock";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.number(), 70);
    EXPECT_EQ(e.source(), kTesselSource);
    EXPECT_EQ(e.description(),
              "The file is busy: another program has held its append lock for 5 seconds; "
              "no record was appended.");
  }
  std::printf("the append gave up after %.1f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  // Nothing was written, and the store goes on: reads, writes in place.
  EXPECT_EQ(FileSize(), size);
  EXPECT_EQ(store->Record(), 1);
  store->Field("Name", FieldValue::Text("still here"));
  EXPECT_EQ(store->Field("Name").ToText(), "still here");

  // The shell reports it, goes on with the next line, and ends with the
  // status of a store error.
  const std::string lines =
      "printf 'StartDb " + path_ + "\\nAddNew\\nRecordCount\\n' | " + TESSEL_PROGRAM + " 2>&1";
  std::FILE* shell = ::popen(lines.c_str(), "r");
  ASSERT_NE(shell, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, shell) != nullptr) output += buffer;
  const int shellStatus = ::pclose(shell);
  EXPECT_EQ(output,
            "error 70 Tessel: The file is busy: another program has held its append lock for 5 "
            "seconds; no record was appended.\nint32:2\n");
  EXPECT_TRUE(WIFEXITED(shellStatus) && WEXITSTATUS(shellStatus) == 1) << shellStatus;

  // Once the holder is gone, the same object appends again.
  ::kill(holder, SIGKILL);
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  store->AddNew();
  EXPECT_EQ(store->Record(), 2);
  EXPECT_EQ(FileSize(), size + kEditorShape.RecordBytes());
  store->StopDb();
}

INSTANTIATE_TEST_SUITE_P(Locks, StoppedHolderTest,
                         ::testing::Values(LockKind{"Classic", F_SETLK},
                                           LockKind{"OpenFileDescription", F_OFD_SETLK}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// A reader beside an appender.

TEST_F(AppendFaultTest, AReaderOnTheLastRecordNeverSeesAPartOfOne) {
  const Shape& shape = kEditorShape;
  CreateStore(shape);
  constexpr int kRecords = 5000;
  const pid_t appender = StartChild([&] {
    const std::unique_ptr<ITessel32> store = NewStore();
    store->StartDb(path_);
    AppendRecords(*store, shape, 'r', 0, kRecords);
    return true;
  });
  // What the editor does: the last record, both fields read, both written
  // back.  A record seen while its fields are being written may show them
  // partly, but only ever its own.
  const pid_t reader = StartChild([&] {
    const std::unique_ptr<ITessel32> store = NewStore();
    store->StartDb(path_);
    int looks = 0;
    // Until the appender is done, or gone (reaped by the test).
    while (store->RecordCount() < kRecords && ::kill(appender, 0) == 0) {
      if (store->RecordCount() == 0) continue;
      store->MoveLast();
      ++looks;
      CHILD_CHECK(store->Field("DELETEDFLAG").ToInt16() == 0);
      const std::string expectedName = NameFor('r', 0, store->Record());
      const std::string name = store->Field("Name").ToText();
      const std::string body = store->Field("Body1").ToText();
      for (const char c : name) CHILD_CHECK(c == ' ' || expectedName.find(c) != std::string::npos);
      for (const char c : body) CHILD_CHECK(c == ' ' || c == LetterFor(expectedName));
      store->Field("Name", FieldValue::Text(name));
      store->Field("Body1", FieldValue::Text(body));
    }
    std::printf("the reader looked at the last record %d times\n", looks);
    return looks > 0;
  });
  EXPECT_TRUE(ExitedCleanly(appender));
  EXPECT_TRUE(ExitedCleanly(reader));

  // The reader's writes landed on records of their own: every record is the
  // appender's, whole, or with a field the reader wrote back while it was
  // still being written.
  ASSERT_EQ(FileSize(), shape.HeaderBytes() + kRecords * shape.RecordBytes());
  const std::unique_ptr<ITessel32> store = NewStore();
  store->StartDb(path_);
  for (int r = 0; r < kRecords; ++r) {
    store->Record(r);
    ASSERT_EQ(store->Field("DELETEDFLAG").ToInt16(), 0) << r;
    const std::string expectedName = NameFor('r', 0, r);
    for (const char c : store->Field("Name").ToText()) {
      ASSERT_TRUE(c == ' ' || expectedName.find(c) != std::string::npos) << r;
    }
    for (const char c : store->Field("Body1").ToText()) {
      ASSERT_TRUE(c == ' ' || c == LetterFor(expectedName)) << r;
    }
  }
}

}  // namespace
}  // namespace tessel32
