// An import and the store file it writes to, told apart by what the files
// are rather than their names: an input that is the store itself is refused,
// and a store file deleted or replaced while the records are converted is
// reported, not counted as imported.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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

class ImportStoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto store = tessel32::CreateObject(tessel32::kClassId);
    tessel32::CreateEditorStore(*store, storePath_);
    WriteFile(dir_ / "in.csv", "Name,Clipling\r\none,body\r\n");
  }

  ScratchDirectory dir_;
  const std::string storePath_ = dir_ / "s.sdb";
};

TEST_F(ImportStoreFileTest, TheStoreIsNeverAnInputOfItsOwnImport) {
  fs::create_directory(dir_.path() / "folder");
  fs::create_symlink("../s.sdb", dir_.path() / "folder" / "link.csv");
  fs::create_hard_link(storePath_, dir_.path() / "hard.csv");
  const std::string before = ReadFile(storePath_);
  const struct {
    std::vector<std::string> inputs;
    std::string refused;  // the input named in the problem
  } cases[] = {
      {{storePath_}, storePath_},
      {{dir_ / "in.csv", dir_ / "hard.csv"}, dir_ / "hard.csv"},
      {{dir_ / "folder"}, (dir_.path() / "folder" / "link.csv").string()},
  };
  for (const auto& c : cases) {
    const ImportResult result = ImportIntoFile(storePath_, Format::kCsv, c.inputs, {});
    ASSERT_TRUE(result.problem) << c.refused;
    EXPECT_EQ(result.problem->file, c.refused);
    EXPECT_EQ(result.problem->reason,
              "this is the store being imported into; it cannot be read as an input of its own "
              "import");
    EXPECT_EQ(result.records, 0);
    EXPECT_EQ(ReadFile(storePath_), before);
  }
}

TEST_F(ImportStoreFileTest, AStoreFileGoneDuringTheImportIsReported) {
  const struct {
    const char* label;
    std::function<void(const std::string&)> meanwhile;
    std::string reason;
  } cases[] = {
      {"deleted", [](const std::string& path) { fs::remove(path); },
       "the store file was deleted or moved while the import ran: the 1 record was written to "
       "it, and no file at this name has them"},
      {"replaced",
       [](const std::string& path) {
         fs::remove(path);
         tessel32::CreateEditorStore(*tessel32::CreateObject(tessel32::kClassId), path);
       },
       "the store file was replaced by another file while the import ran: the 1 record was "
       "written to the file that was there before, not to the one there now"},
  };
  for (const auto& c : cases) {
    fs::remove(storePath_);
    tessel32::CreateEditorStore(*tessel32::CreateObject(tessel32::kClassId), storePath_);
    ImportOptions options;
    // Once the store is open and the input is being read.
    options.progress = [&](int64_t done, int64_t) {
      if (done == 0) c.meanwhile(storePath_);
      return true;
    };
    const ImportResult result =
        ImportIntoFile(storePath_, Format::kCsv, {dir_ / "in.csv"}, options);
    ASSERT_TRUE(result.problem) << c.label;
    EXPECT_EQ(result.problem->file, storePath_) << c.label;
    EXPECT_EQ(result.problem->reason, c.reason) << c.label;
    EXPECT_EQ(result.records, 1) << c.label;
  }
  // Left alone, the same import is a success.
  fs::remove(storePath_);
  tessel32::CreateEditorStore(*tessel32::CreateObject(tessel32::kClassId), storePath_);
  const ImportResult result = ImportIntoFile(storePath_, Format::kCsv, {dir_ / "in.csv"}, {});
  EXPECT_FALSE(result.problem) << result.problem->Message();
  EXPECT_EQ(result.records, 1);
}

}  // namespace
}  // namespace tessel_convert
