// Appends of many records killed part-way: the writer in a child process
// killed with SIGKILL at random moments must leave its records there whole
// or not at all once the store is next opened; and what a rollback record
// left beside a store makes the next open do.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "child_process.h"
#include "rollback_record.h"
#include "tessel32/factory.h"
#include "tessel32/record_bytes.h"
#include "tessel32/store_error.h"

namespace tessel32 {
namespace {

namespace fs = std::filesystem;

// Records of 64 036 bytes: an append of a few dozen spans several batches
// and writes, so that a kill lands inside one often.
constexpr int16_t kNameLength = 35;
constexpr int16_t kBodyLength = 32000;
constexpr int32_t kRecordLength = 1 + kNameLength + 2 * kBodyLength;
constexpr int64_t kHeaderBytes = 6 + 54 * 4;
constexpr int kPerAppend = 48;

// Record `i` of append `round`: a name that says both, bodies of a letter
// that follows from them.
std::string NameFor(int round, int i) {
  char name[16];
  std::snprintf(name, sizeof name, "R%04d-%04d", round, i);
  return name;
}
char LetterFor(int round, int i) {
  return static_cast<char>('a' + (round * 7 + i) % 26);
}
void LayOut(char* out, int round, int i) {
  std::memset(out, ' ', kRecordLength);
  out[0] = 0;
  const std::string name = NameFor(round, i);
  std::memcpy(out + 1, name.data(), name.size());
  std::memset(out + 1 + kNameLength, LetterFor(round, i), 2 * kBodyLength);
}

class RollbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tessel-rollback-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "store.sdb").string();
    const std::unique_ptr<ITessel32> store = CreateObject(kClassId);
    store->StartCreate();
    store->AddField(FieldValue::Text("Name"), FieldValue::Int16(0), FieldValue::Int16(kNameLength));
    for (const char* body : {"Body1", "Body2"}) {
      store->AddField(FieldValue::Text(body), FieldValue::Int16(0), FieldValue::Int16(kBodyLength));
    }
    store->CreateDb(path_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Opens the store with a new object (which undoes a dead append) and
  // returns it open.
  std::unique_ptr<ITessel32> Open() const {
    std::unique_ptr<ITessel32> store = CreateObject(kClassId);
    store->StartDb(path_);
    return store;
  }

  std::string NotePath() const { return RollbackPathFor(path_); }
  bool NoteThere() const { return fs::exists(fs::symlink_status(NotePath())); }

  fs::path dir_;
  std::string path_;
};

// Appends `kPerAppend` records of `round`, telling `ready` just before, a
// little slowly so that a kill can land between its batches as well.
bool AppendRound(const std::string& path, int round, int ready) {
  const std::unique_ptr<ITessel32> store = CreateObject(kClassId);
  store->StartDb(path);
  CHILD_CHECK(::write(ready, "x", 1) == 1);
  AppendRecords(*store, kPerAppend, [round](char* out, int64_t first, int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
      LayOut(out + i * kRecordLength, round, static_cast<int>(first + i));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  });
  return true;
}

// Every record from `from` on holds what its round wrote, the rounds in
// `whole` order, each complete.
void ExpectRounds(ITessel32& store, int32_t from, const std::vector<int>& whole) {
  ASSERT_EQ(store.RecordCount(), from + static_cast<int32_t>(whole.size()) * kPerAppend);
  std::vector<char> expected(kRecordLength);
  for (size_t r = 0; r < whole.size(); ++r) {
    const std::string bytes =
        ReadRecords(store, from + static_cast<int32_t>(r) * kPerAppend, kPerAppend);
    for (int i = 0; i < kPerAppend; ++i) {
      LayOut(expected.data(), whole[r], i);
      ASSERT_EQ(0, std::memcmp(bytes.data() + static_cast<size_t>(i) * kRecordLength,
                               expected.data(), kRecordLength))
          << "record " << i << " of round " << whole[r];
    }
  }
}

TEST_F(RollbackTest, AWriterKilledAtAnyMomentLeavesItsRecordsWholeOrNotAtAll) {
  constexpr int kRounds = 100;
  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> delayMicros(0, 6000);
  std::vector<int> whole;  // the rounds whose records stay, in order
  int killed = 0;
  for (int round = 0; round < kRounds; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = StartChild([&] { return AppendRound(path_, round, ready[1]); });
    ::close(ready[1]);
    char byte;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ASSERT_TRUE(started) << "round " << round << ": the writer did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!finished) {
      ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer failed";
      ++killed;
    }

    const std::unique_ptr<ITessel32> store = Open();
    EXPECT_FALSE(NoteThere()) << "round " << round;
    const int32_t count = store->RecordCount();
    const int32_t before = static_cast<int32_t>(whole.size()) * kPerAppend;
    ASSERT_TRUE(count == before || count == before + kPerAppend)
        << "round " << round << ": " << count - before << " of " << kPerAppend
        << " records stayed, length " << fs::file_size(path_);
    ASSERT_EQ(fs::file_size(path_),
              static_cast<uint64_t>(kHeaderBytes + int64_t{count} * kRecordLength))
        << "round " << round << ": a part of a record stayed";
    // A writer that ended by itself reported success: its records stay.
    if (finished) {
      ASSERT_EQ(count, before + kPerAppend) << "round " << round;
    }
    if (count > before) whole.push_back(round);
    // Keeps the file small: the rounds so far are checked, then taken away.
    if (whole.size() == 8 || round == kRounds - 1) {
      ExpectRounds(*store, 0, whole);
      store->StopDb();
      fs::resize_file(path_, kHeaderBytes);
      whole.clear();
    }
  }
  // Kills that all came too late would prove nothing.
  EXPECT_GT(killed, kRounds / 4);
}

// After a writer killed part-way, the next append (not only an open) takes
// its records back first, and lands on the record grid.
TEST_F(RollbackTest, TheNextAppendUndoesAKilledOneBeforeItsOwn) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const std::unique_ptr<ITessel32> store = Open();  // open before the kill
  const pid_t child = StartChild([&] {
    const std::unique_ptr<ITessel32> writer = CreateObject(kClassId);
    writer->StartDb(path_);
    AppendRecords(*writer, 40, [&](char* out, int64_t first, int64_t count) {
      for (int64_t i = 0; i < count; ++i)
        LayOut(out + i * kRecordLength, 1, static_cast<int>(first + i));
      // Dies with a part written.
      if (first > 0) {
        if (::write(ready[1], "x", 1) == 1) ::pause();
        ::_exit(1);
      }
    });
    return true;
  });
  ::close(ready[1]);
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  // Batches of 16 records: the first is in the file by now.
  EXPECT_GT(fs::file_size(path_), static_cast<uint64_t>(kHeaderBytes));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ASSERT_TRUE(NoteThere());
  store->AddNew();
  EXPECT_FALSE(NoteThere());
  EXPECT_EQ(store->RecordCount(), 1);
  EXPECT_EQ(fs::file_size(path_), static_cast<uint64_t>(kHeaderBytes + kRecordLength));
}

// An append that waits in vain for a running import's lock says that an
// import is under way, not only that the file is busy.
TEST_F(RollbackTest, AnAppendWaitingOnAnImportSaysSo) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = StartChild([&] {
    const std::unique_ptr<ITessel32> writer = CreateObject(kClassId);
    writer->StartDb(path_);
    AppendRecords(*writer, 1, [&](char* out, int64_t, int64_t) {
      LayOut(out, 1, 0);
      if (::write(ready[1], "x", 1) == 1) ::pause();
    });
    return true;
  });
  ::close(ready[1]);
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  const std::unique_ptr<ITessel32> store = Open();
  try {
    store->AddNew();
    ADD_FAILURE() << "appended beside a running import";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.number(), 70);
    EXPECT_EQ(e.source(), "Tessel");
    EXPECT_EQ(e.description(),
              "The file is busy: another program is importing records into it; no record was "
              "appended.");
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

// A rollback record found beside the store at an open: what is cut back and
// whether it stays.
struct NoteCase {
  const char* label;
  // The note's text, given the one a gone writer would have left.
  std::string (*text)(RollbackNote gone);
  bool cutBack;
  bool stays;
};

RollbackNote Forged(RollbackNote note, void (*change)(RollbackNote&)) {
  change(note);
  return note;
}

const NoteCase kNoteCases[] = {
    {"WriterGone", [](RollbackNote n) { return RollbackText(n); }, true, false},
    {"WriterOfAnotherBoot",
     [](RollbackNote n) {
       return RollbackText(Forged(n, [](RollbackNote& m) {
         m.owner = ThisProcessOwner();
         m.owner.bootId = "00000000-0000-0000-0000-000000000000";
       }));
     },
     true, false},
    {"ProcessNumberTakenByAnother",
     [](RollbackNote n) {
       return RollbackText(Forged(n, [](RollbackNote& m) {
         m.owner = ThisProcessOwner();
         m.owner.startTicks += 1;
       }));
     },
     true, false},
    // An append this very process is making: an open leaves it alone.
    {"WriterRunning",
     [](RollbackNote n) {
       return RollbackText(Forged(n, [](RollbackNote& m) { m.owner = ThisProcessOwner(); }));
     },
     false, true},
    // Killed while the note itself was written: nothing was appended yet.
    {"NoteCutShort",
     [](RollbackNote n) {
       const std::string text = RollbackText(n);
       return text.substr(0, text.size() / 2);
     },
     false, false},
    {"NoteOfAnotherFile",
     [](RollbackNote n) { return RollbackText(Forged(n, [](RollbackNote& m) { m.inode += 1; })); },
     false, false},
};

class RollbackNoteTest : public RollbackTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(RollbackNoteTest, AnOpenUndoesOnlyTheAppendOfAGoneWriter) {
  {
    const std::unique_ptr<ITessel32> store = Open();
    std::string two(2 * kRecordLength, '\0');
    LayOut(two.data(), 0, 0);
    LayOut(two.data() + kRecordLength, 0, 1);
    AppendRecords(*store, two);
  }
  const uint64_t whole = fs::file_size(path_);
  // A gone writer: a child's identity, taken once it has ended.
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ASSERT_TRUE(InChild([&] {
    const std::string owner = RollbackText({.owner = ThisProcessOwner()});
    return ::write(pipeEnds[1], owner.data(), owner.size()) == static_cast<ssize_t>(owner.size());
  }));
  ::close(pipeEnds[1]);
  char buffer[1024];
  const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
  ::close(pipeEnds[0]);
  ASSERT_GT(n, 0);
  std::optional<RollbackNote> gone = ParseRollbackText(std::string(buffer, static_cast<size_t>(n)));
  ASSERT_TRUE(gone);
  struct stat st;
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  gone->lengthBefore = whole - kRecordLength;
  gone->device = st.st_dev;
  gone->inode = st.st_ino;
  // Half a record more, as a kill part-way leaves.
  fs::resize_file(path_, whole + kRecordLength / 4);
  std::ofstream(NotePath()) << GetParam().text(*gone);

  const std::unique_ptr<ITessel32> store = Open();
  EXPECT_EQ(fs::file_size(path_),
            GetParam().cutBack ? whole - kRecordLength : whole + kRecordLength / 4);
  EXPECT_EQ(NoteThere(), GetParam().stays);
  EXPECT_EQ(store->RecordCount(), GetParam().cutBack ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Notes, RollbackNoteTest, ::testing::ValuesIn(kNoteCases),
                         [](const auto& info) { return std::string(info.param.label); });

// An append finds a note of a writer still running in another process (one
// that holds no lock: a store shared over a network, say) and leaves the
// file alone.
TEST_F(RollbackTest, AnAppendRefusesWhileAnotherRunningWriterHasANote) {
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = StartChild([&] {
    const std::string owner = RollbackText({.owner = ThisProcessOwner()});
    CHILD_CHECK(::write(ready[1], owner.data(), owner.size()) ==
                static_cast<ssize_t>(owner.size()));
    char byte;
    return ::read(release[0], &byte, 1) >= 0;
  });
  ::close(ready[1]);
  char buffer[1024];
  const ssize_t n = ::read(ready[0], buffer, sizeof buffer);
  ASSERT_GT(n, 0);
  std::optional<RollbackNote> running =
      ParseRollbackText(std::string(buffer, static_cast<size_t>(n)));
  ASSERT_TRUE(running);
  struct stat st;
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  running->lengthBefore = kHeaderBytes;
  running->device = st.st_dev;
  running->inode = st.st_ino;
  std::ofstream(NotePath()) << RollbackText(*running);

  const std::unique_ptr<ITessel32> store = Open();
  try {
    AppendRecords(*store, std::string(kRecordLength, ' '));
    ADD_FAILURE() << "appended beside another writer's note";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.number(), 70);
    EXPECT_EQ(e.description(),
              "The file is busy: another program is importing records into it; no record was "
              "appended.");
  }
  EXPECT_EQ(fs::file_size(path_), static_cast<uint64_t>(kHeaderBytes));
  EXPECT_TRUE(NoteThere());
  ASSERT_EQ(::write(release[1], "x", 1), 1);
  EXPECT_TRUE(ExitedCleanly(child));
  ::close(ready[0]);
  ::close(release[0]);
  ::close(release[1]);
}

}  // namespace
}  // namespace tessel32
