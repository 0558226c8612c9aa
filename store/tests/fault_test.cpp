// Faults through the real file layer: a full disk, a read-only file, and a
// file cut short or deleted by another process while a store has it open.
// Limits and identities are changed in a child process so the test process
// keeps its own.  Appends from several processes at once are in
// append_fault_test.cpp.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "child_process.h"
#include "editor_schema.h"
#include "file.h"
#include "tessel32.h"
#include "tessel32/factory.h"
#include "tessel32/store_error.h"

namespace tessel32 {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kHeader = kEditorHeaderBytes;
constexpr int64_t kRecord = kEditorRecordLength;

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
    return true;
  }));
}

TEST_F(FaultTest, AHugeRecordThatDoesNotFitLeavesNoPartOfItself) {
  // A record length written from outside, so large that the append is
  // written in pieces: a failure takes back the pieces already written.
  CreateStore(2);
  EXPECT_TRUE(InChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const int64_t size = FileSize();
    constexpr int32_t kHuge = 10'000'000;
    const rlimit limit{static_cast<rlim_t>(size + 6'000'000), RLIM_INFINITY};
    CHILD_CHECK(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    const std::unique_ptr<ITessel32> store = CreateObject(kClassId);
    store->StartDb(path_);
    store->RecordLength(kHuge);
    CHILD_CHECK(ErrorOf([&] { store->AddNew(); }) == err::kDiskFull);
    CHILD_CHECK(FileSize() == size);
    // With room, it is written whole, after the two short records are
    // completed to the new record length.
    const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
    CHILD_CHECK(::setrlimit(RLIMIT_FSIZE, &room) == 0);
    store->AddNew();
    CHILD_CHECK(FileSize() == kHeader + 2 * int64_t{kHuge});
    CHILD_CHECK(store->RecordCount() == 2 && store->Record() == 1);
    return true;
  }));
}

// Ways to fill the disk under CreateDb, in a child process.
struct FullDisk {
  const char* label;
  bool (*make)(const fs::path& dir);
};

const FullDisk kFullDisks[] = {
    {"FileSizeLimit",
     [](const fs::path&) {
       ::signal(SIGXFSZ, SIG_IGN);
       const rlimit tiny{100, RLIM_INFINITY};
       return ::setrlimit(RLIMIT_FSIZE, &tiny) == 0;
     }},
    {"FullFileSystem",
     [](const fs::path& dir) {
       // A small file system of its own over the directory, filled up.
       if (!EnterMountNamespace() || ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) {
         return false;
       }
       std::FILE* filler = std::fopen((dir / "filler").c_str(), "w");
       if (filler == nullptr) return false;
       const std::string block(4096, 'f');
       while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
              std::fflush(filler) == 0) {
       }
       std::fclose(filler);
       return true;
     }},
};

class FullDiskTest : public FaultTest, public ::testing::WithParamInterface<FullDisk> {};

TEST_P(FullDiskTest, ACreateDbThatCannotBeWrittenLeavesNoFile) {
  EXPECT_TRUE(InChild([&] {
    if (!GetParam().make(dir_)) {
      std::printf("skipped: no namespace or file system to fill can be made here\n");
      return true;
    }
    std::set<fs::path> before;
    for (const auto& entry : fs::directory_iterator(dir_)) before.insert(entry.path());
    const std::unique_ptr<ITessel32> store = CreateObject(kClassId);
    store->StartCreate();
    store->AddField(FieldValue::Text("Name"), FieldValue::Int16(0), FieldValue::Int16(35));
    store->AddField(FieldValue::Text("Body"), FieldValue::Int16(0), FieldValue::Int16(3300));
    const std::string path = (dir_ / "new.sdb").string();
    CHILD_CHECK(ErrorOf([&] { store->CreateDb(path); }) == err::kDiskFull);
    // Neither the file nor anything written beside it is left.
    std::set<fs::path> after;
    for (const auto& entry : fs::directory_iterator(dir_)) after.insert(entry.path());
    CHILD_CHECK(after == before);
    // So a later start does not take a half-made file for a store.
    CHILD_CHECK(!fs::exists(path));
    return true;
  }));
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskTest, ::testing::ValuesIn(kFullDisks),
                         [](const auto& info) { return std::string(info.param.label); });

// The two ways the file layer makes a new file whole before naming it: an
// unnamed file (O_TMPFILE) where the file system has them, and a hidden
// temporary name where it has not.
struct Making {
  const char* label;
  std::function<std::unique_ptr<FileSystem>()> make;  // null: the default
};

const Making kMakings[] = {
    {"Unnamed", nullptr},
    {"NamedTemporary", [] { return FileSystem::PosixWithNamedTemporaries(); }},
};

// The file names in `dir`.
std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

TEST_F(FaultTest, ACreateDbThroughALinkToAFullFileSystemLeavesNoFile) {
  // The link lies on a file system with room, its target on a full one: the
  // file is made beside the target, so the full disk stops it before the
  // name appears.
  const fs::path full = dir_ / "full";
  fs::create_directory(full);
  EXPECT_TRUE(InChild([&] {
    if (!EnterMountNamespace() || ::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") != 0) {
      std::printf("skipped: no namespace or file system to fill can be made here\n");
      return true;
    }
    const fs::path filler = full / "filler";
    {
      std::FILE* out = std::fopen(filler.c_str(), "w");
      CHILD_CHECK(out != nullptr);
      const std::string block(4096, 'f');
      while (std::fwrite(block.data(), 1, block.size(), out) == block.size() &&
             std::fflush(out) == 0) {
      }
      std::fclose(out);
    }
    // One link with a relative target, and a chain of two, the first with
    // an absolute target.
    fs::create_symlink("full/new.sdb", dir_ / "link.sdb");
    fs::create_symlink(dir_ / "link.sdb", dir_ / "chain.sdb");
    const std::set<std::string> here = Entries(dir_);
    for (const Making& making : kMakings) {
      const std::unique_ptr<FileSystem> own = making.make ? making.make() : nullptr;
      for (const char* link : {"link.sdb", "chain.sdb"}) {
        Tessel32 store(own ? own.get() : FileSystem::Default());
        const std::string path = (dir_ / link).string();
        const int number = ErrorOf([&] { CreateEditorStore(store, path); });
        if (number != err::kDiskFull) {
          std::fprintf(stderr, "%s %s: error %d\n", making.label, link, number);
          return false;
        }
        // Nothing at the target, nothing beside it, nothing beside the link.
        CHILD_CHECK(!fs::exists(full / "new.sdb"));
        CHILD_CHECK(Entries(full) == std::set<std::string>{"filler"});
        CHILD_CHECK(Entries(dir_) == here);
        CHILD_CHECK(fs::is_symlink(dir_ / link));
      }
    }
    // With room, the file is made where the links lead, whole.
    fs::remove(filler);
    for (const Making& making : kMakings) {
      const std::unique_ptr<FileSystem> own = making.make ? making.make() : nullptr;
      Tessel32 store(own ? own.get() : FileSystem::Default());
      CreateEditorStore(store, (dir_ / "chain.sdb").string());
      CHILD_CHECK(fs::file_size(full / "new.sdb") == kHeader);
      CHILD_CHECK(Entries(full) == std::set<std::string>{"new.sdb"});
      CHILD_CHECK(Entries(dir_) == here);
      store.StartDb((dir_ / "link.sdb").string());
      CHILD_CHECK(store.FieldCount() == 2);
      store.StopDb();
      fs::remove(full / "new.sdb");
    }
    return true;
  }));
}

TEST_F(FaultTest, ANewFileMayHaveTheLongestNameTheDirectoryTakes) {
  // The temporary file's name must fit too, whatever the new file's length.
  const size_t nameMax = static_cast<size_t>(::pathconf(dir_.c_str(), _PC_NAME_MAX));
  for (const Making& making : kMakings) {
    for (const size_t length : {nameMax - 12, nameMax - 1, nameMax}) {
      const std::unique_ptr<FileSystem> own = making.make ? making.make() : nullptr;
      Tessel32 store(own ? own.get() : FileSystem::Default());
      const std::string name = std::string(length - 4, 'n') + ".sdb";
      const std::string path = (dir_ / name).string();
      const int number = ErrorOf([&] { CreateEditorStore(store, path); });
      EXPECT_EQ(number, 0) << making.label << " " << length;
      if (number != 0) continue;
      EXPECT_EQ(fs::file_size(path), kHeader);
      EXPECT_EQ(Entries(dir_), std::set<std::string>{name}) << making.label << " " << length;
      store.StartDb(path);
      EXPECT_EQ(store.FieldName(2), "Clipling");
      store.StopDb();
      fs::remove(path);
    }
  }
}

TEST_F(FaultTest, ACreateDbKilledWhileWritingLeavesNothingThatStays) {
  // The process dies of the file size limit in the middle of CreateDb.
  const auto killedCreate = [&](const Making& making) {
    const pid_t child = StartChild([&] {
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      const rlimit tiny{100, RLIM_INFINITY};
      CHILD_CHECK(::setrlimit(RLIMIT_FSIZE, &tiny) == 0);
      const std::unique_ptr<FileSystem> own = making.make ? making.make() : nullptr;
      Tessel32 store(own ? own.get() : FileSystem::Default());
      CreateEditorStore(store, path_);
      return false;  // never reached: SIGXFSZ ends the process
    });
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << making.label << status;
    return child;
  };

  // An unnamed file goes with its process.
  killedCreate(kMakings[0]);
  EXPECT_EQ(Entries(dir_), std::set<std::string>{});

  // A named one stays until the next create of that name finds its process
  // gone, made either way; the temporary files of live processes, of other
  // names and of the last minute (another machine's, maybe) stay.
  const pid_t dead = killedCreate(kMakings[1]);
  const std::string left = ".store.sdb.new-" + std::to_string(dead) + "-0";
  ASSERT_EQ(Entries(dir_), std::set<std::string>{left});
  const std::string live = ".store.sdb.new-" + std::to_string(::getpid()) + "-0";
  const std::string other = ".other.sdb.new-" + std::to_string(dead) + "-0";
  const std::string recent = ".store.sdb.new-" + std::to_string(dead) + "-1";
  const std::string notOurs = ".store.sdb.old-" + std::to_string(dead) + "-0";
  for (const std::string& name : {live, other, recent, notOurs}) {
    std::ofstream(dir_ / name) << "x";
  }
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const Making& making : kMakings) {
    if (!fs::exists(dir_ / left)) std::ofstream(dir_ / left) << "x";
    for (const std::string& name : {left, live, other, notOurs}) {
      fs::last_write_time(dir_ / name, longAgo);
    }
    fs::remove(path_);
    const std::unique_ptr<FileSystem> own = making.make ? making.make() : nullptr;
    Tessel32 store(own ? own.get() : FileSystem::Default());
    CreateEditorStore(store, path_);
    EXPECT_EQ(FileSize(), kHeader) << making.label;
    EXPECT_EQ(Entries(dir_), (std::set<std::string>{"store.sdb", live, other, recent, notOurs}))
        << making.label;
  }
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
  // An append has no header to build on: it is refused, nothing written.
  EXPECT_EQ(ErrorOf([&] { store.AddNew(); }), err::kPastEndOfFile);
  EXPECT_EQ(FileSize(), 0);
  store.StopDb();
}

TEST_F(FaultTest, AnAppendToAFileCutInsideItsHeaderIsRefusedAndChangesNothing) {
  // Blanks in place of the missing bytes would read back as another schema
  // (a type or length of 8224), and the new record would be lost in it.
  const int64_t cuts[] = {0, 3, 6, 60, 100, kHeader - 2, kHeader - 1};
  for (const int64_t cut : cuts) {
    CreateStore(0);
    Tessel32 store;
    store.StartDb(path_);
    fs::resize_file(path_, cut);
    try {
      store.AddNew();
      ADD_FAILURE() << cut << ": the append was not refused";
    } catch (const StoreError& e) {
      EXPECT_EQ(e.number(), err::kPastEndOfFile) << cut;
      EXPECT_EQ(e.source(), kTesselSource) << cut;
      EXPECT_EQ(e.description(), "The file ends inside its header; no record was appended.");
    }
    EXPECT_EQ(FileSize(), cut);
    EXPECT_EQ(store.Record(), 0) << cut;
    store.StopDb();
  }
  // With the header whole again, appends go on, and the record stays after
  // reopening.
  CreateStore(0);
  Tessel32 store;
  store.StartDb(path_);
  store.AddNew();
  store.Field("Name", FieldValue::Text("kept"));
  store.StopDb();
  store.StartDb(path_);
  EXPECT_EQ(store.FieldCount(), 2);
  EXPECT_EQ(store.RecordCount(), 1);
  EXPECT_EQ(store.Field("Name").ToText(), "kept");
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

}  // namespace
}  // namespace tessel32
