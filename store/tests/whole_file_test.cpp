// The whole-file writer on the real file system: what a replaced file keeps
// (mode, owner, a link to it), names as long as the folder takes, nothing
// left behind by a failure, a refused name, and temporary files of dead
// writers cleaned up.  Every case runs both ways a file is made: unnamed
// (O_TMPFILE) and under a hidden temporary name.
#include "tessel32/whole_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "child_process.h"
#include "editor_schema.h"
#include "tessel32/factory.h"
#include "tessel32/record_bytes.h"
#include "tessel32/store_error.h"

namespace tessel32 {
namespace {

namespace fs = std::filesystem;

struct WriterMaking {
  const char* label;
  bool unnamed;
};
const WriterMaking kWriterMakings[] = {{"Unnamed", true}, {"NamedTemporary", false}};
void PrintTo(const WriterMaking& making, std::ostream* os) {
  *os << making.label;
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void Put(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::set<std::string> EntriesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// Writes `text` through a writer for `path` and commits it.
void WriteWhole(const fs::path& path, const std::string& text, WhenNameTaken when,
                const WriterMaking& making) {
  WholeFile file(path.string(), when, making.unnamed);
  file.Append(text);
  file.Commit();
}

class WholeFileTest : public ::testing::TestWithParam<WriterMaking> {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "tessel-whole-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::permissions(dir_, fs::perms::all);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

TEST_P(WholeFileTest, AReplacedFileKeepsItsModeAndOwner) {
  struct Case {
    mode_t mode;
    uid_t uid;  // -1: this process's
    gid_t gid;
  };
  const Case cases[] = {
      {0600, static_cast<uid_t>(-1), static_cast<gid_t>(-1)},
      {0640, static_cast<uid_t>(-1), static_cast<gid_t>(-1)},
      {0755, static_cast<uid_t>(-1), static_cast<gid_t>(-1)},
      // Another user's file that this one may replace (only root may give
      // it back to its owner).
      {0604, 65534, 65534},
  };
  const fs::path path = dir_ / "out.json";
  for (const Case& c : cases) {
    if (c.uid != static_cast<uid_t>(-1) && ::geteuid() != 0) continue;
    Put(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    ASSERT_EQ(::chown(path.c_str(), c.uid, c.gid), 0);
    struct stat before;
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    WriteWhole(path, "new", WhenNameTaken::kReplace, GetParam());
    struct stat after;
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not replaced";
    EXPECT_EQ(after.st_mode & 07777, c.mode) << std::oct << c.mode;
    EXPECT_EQ(after.st_uid, before.st_uid) << std::oct << c.mode;
    EXPECT_EQ(after.st_gid, before.st_gid) << std::oct << c.mode;
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(EntriesIn(dir_), std::set<std::string>{"out.json"});
  }
}

TEST_P(WholeFileTest, AGivenModeAndOwnerComeInPlaceOfTheReplacedFiles) {
  // For a file that stands in for one that is gone: its mode and owner are
  // given, whether a file is at the name now or not.
  const uid_t owner = ::geteuid() == 0 ? 65534 : ::geteuid();
  const gid_t group = ::geteuid() == 0 ? 65534 : ::getegid();
  for (const bool existing : {false, true}) {
    const fs::path path = dir_ / "data.sdb";
    fs::remove(path);
    if (existing) Put(path, "other");
    WholeFile file(path.string(), WhenNameTaken::kReplace, GetParam().unnamed);
    file.TakeModeAndOwner(0600, owner, group);
    file.Append("mine");
    file.Commit();
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << existing;
    EXPECT_EQ(st.st_uid, owner) << existing;
    EXPECT_EQ(st.st_gid, group) << existing;
    EXPECT_EQ(Contents(path), "mine");
  }
}

TEST_P(WholeFileTest, ANewFileTakesTheModeEveryNewFileGets) {
  const mode_t old = ::umask(027);
  WriteWhole(dir_ / "new.json", "new", WhenNameTaken::kReplace, GetParam());
  WriteWhole(dir_ / "own.sdb", "own", WhenNameTaken::kRefuse, GetParam());
  ::umask(old);
  for (const char* name : {"new.json", "own.sdb"}) {
    struct stat st;
    ASSERT_EQ(::stat((dir_ / name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << name;
  }
}

TEST_P(WholeFileTest, ALinkStaysALinkAndTheFileBehindItIsReplaced) {
  const fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directory(elsewhere);
  fs::create_symlink("elsewhere/real.json", dir_ / "link.json");  // relative
  fs::create_symlink(dir_ / "link.json", dir_ / "chain.json");    // absolute, to a link
  fs::create_symlink("elsewhere/missing.json", dir_ / "dangling.json");
  const struct {
    const char* link;
    WhenNameTaken when;
    const char* file;  // in `elsewhere`
  } cases[] = {
      {"link.json", WhenNameTaken::kReplace, "real.json"},
      {"chain.json", WhenNameTaken::kReplace, "real.json"},
      {"dangling.json", WhenNameTaken::kReplace, "missing.json"},
      {"dangling.json", WhenNameTaken::kRefuse, "missing.json"},
  };
  for (const auto& c : cases) {
    Put(elsewhere / "real.json", "old");
    fs::remove(elsewhere / "missing.json");
    WholeFile file((dir_ / c.link).string(), c.when, GetParam().unnamed);
    EXPECT_EQ(fs::path(file.target()).filename(), c.file) << c.link;
    file.Append(c.link);
    file.Commit();
    EXPECT_TRUE(fs::is_symlink(dir_ / c.link)) << c.link;
    EXPECT_EQ(Contents(elsewhere / c.file), c.link);
    EXPECT_EQ(EntriesIn(dir_),
              (std::set<std::string>{"elsewhere", "link.json", "chain.json", "dangling.json"}));
    EXPECT_EQ(EntriesIn(elsewhere).size(), std::string(c.file) == "real.json" ? 1u : 2u) << c.link;
  }
}

TEST_P(WholeFileTest, NamesAsLongAsTheFolderTakesWork) {
  const size_t nameMax = static_cast<size_t>(::pathconf(dir_.c_str(), _PC_NAME_MAX));
  for (const size_t length : {size_t{250}, nameMax - 12, nameMax - 1, nameMax}) {
    const std::string name = std::string(length - 5, 'n') + ".json";
    const fs::path path = dir_ / name;
    for (const WhenNameTaken when : {WhenNameTaken::kRefuse, WhenNameTaken::kReplace}) {
      const std::string text = when == WhenNameTaken::kRefuse ? "made" : "replaced";
      EXPECT_EQ(ErrorOf([&] { WriteWhole(path, text, when, GetParam()); }), 0) << length;
      EXPECT_EQ(Contents(path), text) << length;
      EXPECT_EQ(EntriesIn(dir_), std::set<std::string>{name}) << length;
    }
    fs::remove(path);
  }
}

TEST_P(WholeFileTest, AFailureLeavesTheTargetAsItWasAndNoTemporary) {
  const fs::path path = dir_ / "out.json";
  const struct {
    const char* label;
    bool existing;  // whether the target holds "old" at the start
    int number;     // what is raised
    std::function<void(WholeFile&)> fail;
  } cases[] = {
      {"given up while written", true, 0, [](WholeFile& file) { file.Append("half"); }},
      {"given up before anything", false, 0, [](WholeFile&) {}},
      {"a folder took the name", true, err::kPathFileAccess,
       [&](WholeFile& file) {
         file.Append("new");
         fs::remove(path);
         fs::create_directories(path / "inside");
         file.Commit();
       }},
      {"the folder went", false, err::kFileNotFound,
       [&](WholeFile& file) {
         file.Append("new");
         fs::rename(dir_, dir_.string() + ".moved");
         try {
           file.Commit();
         } catch (...) {
           fs::rename(dir_.string() + ".moved", dir_);
           throw;
         }
       }},
  };
  for (const auto& c : cases) {
    fs::remove_all(path);
    if (c.existing) Put(path, "old");
    int raised = 0;
    {
      WholeFile file(path.string(), WhenNameTaken::kReplace, GetParam().unnamed);
      raised = ErrorOf([&] { c.fail(file); });
    }
    EXPECT_EQ(raised, c.number) << c.label;
    // The folder that took the name stays a folder.
    if (!fs::is_directory(path)) EXPECT_EQ(Contents(path), c.existing ? "old" : "") << c.label;
    std::set<std::string> left = EntriesIn(dir_);
    left.erase("out.json");
    EXPECT_EQ(left, std::set<std::string>{}) << c.label;
  }
}

TEST_P(WholeFileTest, AFullDiskLeavesNoTemporary) {
  const fs::path path = dir_ / "out.json";
  Put(path, "old");
  EXPECT_TRUE(InChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, RLIM_INFINITY};
    CHILD_CHECK(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    for (const WhenNameTaken when : {WhenNameTaken::kReplace, WhenNameTaken::kRefuse}) {
      const fs::path target = when == WhenNameTaken::kReplace ? path : dir_ / "new.sdb";
      CHILD_CHECK(ErrorOf([&] { WriteWhole(target, std::string(200, 'x'), when, GetParam()); }) ==
                  err::kDiskFull);
      CHILD_CHECK(EntriesIn(dir_) == std::set<std::string>{"out.json"});
      CHILD_CHECK(Contents(path) == "old");
    }
    return true;
  }));
}

TEST_P(WholeFileTest, ATakenNameIsRefusedAndWhatTookItIsKept) {
  const fs::path path = dir_ / "store.sdb";
  // Taken before the writer begins: refused at once.
  Put(path, "theirs");
  EXPECT_EQ(ErrorOf([&] { WholeFile file(path.string(), WhenNameTaken::kRefuse); }),
            err::kFileAlreadyExists);
  // Taken while it writes: refused when it would be named.
  fs::remove(path);
  {
    WholeFile file(path.string(), WhenNameTaken::kRefuse, GetParam().unnamed);
    file.Append("mine");
    Put(path, "theirs");
    EXPECT_EQ(ErrorOf([&] { file.Commit(); }), err::kFileAlreadyExists);
    EXPECT_FALSE(file.committed());
  }
  EXPECT_EQ(Contents(path), "theirs");
  EXPECT_EQ(EntriesIn(dir_), std::set<std::string>{"store.sdb"});
  // A link whose target appeared meanwhile counts as taken too.
  fs::remove(path);
  fs::create_symlink("real.sdb", path);
  {
    WholeFile file(path.string(), WhenNameTaken::kRefuse, GetParam().unnamed);
    Put(dir_ / "real.sdb", "theirs");
    EXPECT_EQ(ErrorOf([&] { file.Commit(); }), err::kFileAlreadyExists);
  }
  EXPECT_EQ(Contents(dir_ / "real.sdb"), "theirs");
}

TEST_P(WholeFileTest, NoRegularFileIsReplaced) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  for (const char* name : {"pipe", "folder"}) {
    try {
      WholeFile file((dir_ / name).string(), WhenNameTaken::kReplace, GetParam().unnamed);
      ADD_FAILURE() << name << ": not refused";
    } catch (const StoreError& e) {
      EXPECT_EQ(e.number(), err::kPathFileAccess) << name;
      EXPECT_EQ(e.source(), kTesselSource) << name;
    }
  }
  EXPECT_EQ(EntriesIn(dir_), (std::set<std::string>{"pipe", "folder"}));
}

TEST_P(WholeFileTest, AStoreIsBuiltUnseenThroughItsOpenName) {
  const fs::path path = dir_ / "store.sdb";
  WholeFile file(path.string(), WhenNameTaken::kRefuse, GetParam().unnamed);
  const std::unique_ptr<ITessel32> store = CreateObject(kClassId);
  CreateEditorStore(*store, file.openName());
  store->StartDb(file.openName());
  store->AddNew();
  store->Field("Name", FieldValue::Text("first"));
  // An append of many records, as an import makes into a new store: a
  // file without a name yet has nowhere to leave a rollback record beside
  // it, and needs none.
  const size_t length = static_cast<size_t>(store->RecordLength());
  std::string blanks(3 * length, ' ');
  for (size_t i = 0; i < 3; ++i) blanks[i * length] = '\0';
  AppendRecords(*store, blanks);
  // The open file is the unfinished one, and nothing is at the name yet.
  EXPECT_EQ(IdentityOfStore(*store), IdentityOfDescriptor(file.descriptor()));
  EXPECT_FALSE(fs::exists(path));
  store->StopDb();
  file.Commit();
  EXPECT_EQ(IdentityOfPath(path.string()), IdentityOfDescriptor(file.descriptor()));
  store->StartDb(path.string());
  EXPECT_EQ(store->RecordCount(), 4);
  EXPECT_EQ(store->Field("Name").ToText(), "first");
  EXPECT_EQ(IdentityOfStore(*store), IdentityOfPath(path.string()));
  store->StopDb();
  EXPECT_EQ(EntriesIn(dir_), std::set<std::string>{"store.sdb"});
}

TEST_P(WholeFileTest, StaleTemporariesOfDeadWritersAreRemoved) {
  // A writer killed before it named its file leaves it under the temporary
  // name; the next writer of that name removes it once its process has
  // gone and a minute has passed.  Other names, live writers' files and
  // recent ones stay.
  const pid_t dead = StartChild([] { return true; });
  ASSERT_TRUE(ExitedCleanly(dead));
  const std::string stale = ".out.json.new-" + std::to_string(dead) + "-0";
  const std::string recent = ".out.json.new-" + std::to_string(dead) + "-1";
  const std::string live = ".out.json.new-" + std::to_string(::getpid()) + "-7";
  const std::string other = ".other.json.new-" + std::to_string(dead) + "-0";
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const WhenNameTaken when : {WhenNameTaken::kReplace, WhenNameTaken::kRefuse}) {
    fs::remove(dir_ / "out.json");
    for (const std::string& name : {stale, recent, live, other}) Put(dir_ / name, "x");
    for (const std::string& name : {stale, live, other}) fs::last_write_time(dir_ / name, longAgo);
    WriteWhole(dir_ / "out.json", "new", when, GetParam());
    EXPECT_EQ(EntriesIn(dir_), (std::set<std::string>{"out.json", recent, live, other}));
  }
}

INSTANTIATE_TEST_SUITE_P(Makings, WholeFileTest, ::testing::ValuesIn(kWriterMakings),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tessel32
