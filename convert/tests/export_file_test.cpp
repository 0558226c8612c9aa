// What an export does to the file it writes: a replaced file keeps its mode,
// a link stays a link, long names work, and a failure leaves neither a part
// of the file nor a temporary one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "editor_schema.h"
#include "scratch_files.h"
#include "tessel32/factory.h"
#include "tessel_convert/convert.h"

namespace tessel_convert {
namespace {

namespace fs = std::filesystem;
using testing_files::ReadFile;
using testing_files::ScratchDirectory;
using testing_files::WriteFile;

// Gathers the bare names of the entries directly inside `dir`, without descending into folders; a
// set compares them regardless of listing order, and a leftover temporary file would show up as an
// extra name.
std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// Each test starts with an empty `out` folder and an open store at `s.sdb` holding one record
// named "one"; `json_` is that store's JSON export made in memory, the bytes each file export must
// reproduce exactly.
class ExportFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(dir_.path() / "out");
    store_ = tessel32::CreateObject(tessel32::kClassId);
    tessel32::CreateEditorStore(*store_, storePath_);
    store_->StartDb(storePath_);
    store_->AddNew();
    store_->Field("Name", tessel32::FieldValue::Text("one"));
    std::string text;
    ASSERT_FALSE(ExportToString(*store_, Format::kJson, text, "s.sdb").problem);
    json_ = text;
  }
  void TearDown() override { store_->StopDb(); }

  ScratchDirectory dir_;
  // Members initialise in declaration order, so `dir_` must stay above this line for the path to
  // be built from it.
  const std::string storePath_ = dir_ / "s.sdb";
  std::unique_ptr<tessel32::ITessel32> store_;
  std::string json_;
};

TEST_F(ExportFileTest, TheFileWrittenKeepsWhatTheReplacedOneHad) {
  const fs::path out = dir_.path() / "out";
  fs::create_directory(dir_.path() / "real");
  // The link's target does not exist yet; the "a link" case writes it first, so the export
  // replaces a file reached through the link.
  fs::create_symlink("../real/linked.json", out / "link.json");
  // 245 letters plus ".json" make 250 bytes, under the usual 255-byte limit on a single name.
  const std::string longName = std::string(245, 'n') + ".json";  // 250 bytes
  const struct {
    const char* label;
    std::string name;  // the output, in `out`
    std::string file;  // the file that holds the export afterwards
    mode_t before;     // the mode of a file there before; 0: none
    mode_t after;      // the file's mode afterwards
  } cases[] = {
      {"a private file", "private.json", "out/private.json", 0600, 0600},
      {"a shared file", "shared.json", "out/shared.json", 0664, 0664},
      {"a new file", "new.json", "out/new.json", 0, 0640},
      {"a link", "link.json", "real/linked.json", 0600, 0600},
      {"a name of 250 bytes", longName, "out/" + longName, 0, 0640},
  };
  // 0666 masked by 027 is 0640, the mode the new-file cases expect; the previous umask is restored
  // after the loop.
  const mode_t umask = ::umask(027);
  for (const auto& c : cases) {
    const std::string file = (dir_.path() / c.file).string();
    if (c.before != 0) {
      WriteFile(file, "old");
      ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
    }
    const ExportResult result =
        ExportToFile(*store_, Format::kJson, (out / c.name).string(), "s.sdb");
    // gtest evaluates the streamed message only when the expectation fails, so `problem` is
    // dereferenced only when it is set.
    EXPECT_FALSE(result.problem) << c.label << ": " << result.problem->Message();
    EXPECT_EQ(result.records, 1) << c.label;
    EXPECT_EQ(ReadFile(file), json_) << c.label;
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0) << c.label;
    // Masking with 07777 drops the file-type bits and keeps the permissions plus setuid, setgid
    // and sticky.
    EXPECT_EQ(st.st_mode & 07777, c.after) << c.label;
  }
  ::umask(umask);
  // The link is still a link, `out` holds exactly the five outputs and `real` only the link's
  // target, so no temporary file was left behind.
  EXPECT_TRUE(fs::is_symlink(out / "link.json"));
  EXPECT_EQ(Entries(out), (std::set<std::string>{"private.json", "shared.json", "new.json",
                                                 "link.json", longName}));
  EXPECT_EQ(Entries(dir_.path() / "real"), std::set<std::string>{"linked.json"});
}

TEST_F(ExportFileTest, TheStoreItselfIsNoOutput) {
  // By its own name, a link to it, or another hard link: the store stays.
  fs::create_symlink("../s.sdb", dir_.path() / "out" / "link.json");
  // A hard link is another name for the same file, so refusing it cannot rest on the name alone.
  fs::create_hard_link(storePath_, dir_.path() / "out" / "hard.json");
  const std::string before = ReadFile(storePath_);
  for (const std::string output : {storePath_, dir_ / "out/link.json", dir_ / "out/hard.json"}) {
    const ExportResult result = ExportToFile(*store_, Format::kJson, output, "s.sdb");
    ASSERT_TRUE(result.problem) << output;
    EXPECT_EQ(result.problem->file, output);
    EXPECT_EQ(result.problem->reason, "this is the store being exported; give another output file");
    EXPECT_EQ(ReadFile(storePath_), before);
  }
  EXPECT_TRUE(fs::is_symlink(dir_.path() / "out" / "link.json"));
}

TEST_F(ExportFileTest, AFailedWriteNamesTheFileAndLeavesNothing) {
  const fs::path out = dir_.path() / "out";
  fs::create_directory(out / "folder");
  const struct {
    std::string output;
    std::string reason;
  } cases[] = {
      {(out / "missing" / "x.json").string(), "No such file or directory"},
      {(out / "folder").string(),
       "The file to be replaced is no regular file (a folder or a device); nothing was written."},
      {(out / (std::string(300, 'n') + ".json")).string(), "File name too long"},
  };
  // The cases cover a missing parent folder, a folder in the output's place and a 305-byte name;
  // each problem names the output as given, and `out` keeps only `folder`.
  for (const auto& c : cases) {
    const ExportResult result = ExportToFile(*store_, Format::kJson, c.output, "s.sdb");
    ASSERT_TRUE(result.problem) << c.output;
    EXPECT_EQ(result.problem->file, c.output);
    EXPECT_EQ(result.problem->reason, c.reason);
    EXPECT_EQ(Entries(out), std::set<std::string>{"folder"});
  }
}

}  // namespace
}  // namespace tessel_convert
