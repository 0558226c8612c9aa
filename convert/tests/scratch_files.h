// Files for the conversion tests: a scratch folder removed afterwards, and
// whole files read and written.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tessel_convert::testing_files {

// Owns a uniquely named temporary folder for one test and deletes it, with its contents, when it
// goes out of scope.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = ::testing::TempDir() + "convert_test-XXXXXX";
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so afterwards
    // `pattern` holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path_); }
  // Lets tests write `dir / "s.sdb"` to get a file path inside the folder as a string.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  // Copies the whole file; a file that cannot be opened yields an empty string.
  content << in.rdbuf();
  return content.str();
}

inline void WriteFile(const std::string& path, const std::string& content) {
  // Binary mode keeps "\r\n" bytes as written; the temporary stream is closed at the end of this
  // statement.
  std::ofstream(path, std::ios::binary) << content;
}

}  // namespace tessel_convert::testing_files
