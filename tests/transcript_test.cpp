// Runs the shell transcripts in tests/transcripts.
//
// A transcript is what a person would type into `tessel`, with the expected
// output under each line, indented by two spaces:
//
//   StartDb cliplings.sdb
//   RecordLength
//     int32:3336
//
// Lines starting with '#' are comments.  Lines starting with '!' are the
// runner's own, for building and inspecting files byte by byte:
//   !write FILE OFFSET "bytes"   write bytes at an offset (creating the file)
//   !truncate FILE SIZE          cut or extend a file
//   !size FILE                   print the file's size
//   !hex FILE OFFSET COUNT       print bytes in hex, 16 to a line
// Every transcript runs in a fresh empty directory with a fresh shell.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "arguments.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

struct Step {
  int line = 0;
  std::string command;
  std::vector<std::string> expected;
};

std::vector<Step> ReadTranscript(const fs::path& path) {
  std::ifstream in(path);
  std::vector<Step> steps;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (text.rfind("  ", 0) == 0 && !steps.empty() &&
        text.find_first_not_of(' ') != std::string::npos) {
      steps.back().expected.push_back(text.substr(2));
    } else if (!text.empty() && text[0] != '#' &&
               text.find_first_not_of(' ') != std::string::npos) {
      steps.push_back({number, text, {}});
    }
  }
  return steps;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(bytes[i]));
    out += buf;
    out += (i % 16 == 15 || i + 1 == bytes.size()) ? "\n" : " ";
  }
  return out;
}

// Runs one of the runner's own '!' lines; returns what it prints.
std::string RunDirective(const std::string& line) {
  const std::vector<tessel::Token> t = tessel::Tokenize(line);
  const std::string verb = tessel::TokenText(t.at(0));
  const std::string file = t.size() > 1 ? tessel::TokenText(t[1]) : "";
  if (verb == "!write" && t.size() == 4) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string bytes = tessel::TokenText(t[3]);
    const bool ok =
        fd >= 0 && ::pwrite(fd, bytes.data(), bytes.size(), std::stoll(tessel::TokenText(t[2]))) ==
                       static_cast<ssize_t>(bytes.size());
    if (fd >= 0) ::close(fd);
    return ok ? "" : "write failed\n";
  }
  if (verb == "!truncate" && t.size() == 3) {
    return ::truncate(file.c_str(), std::stoll(tessel::TokenText(t[2]))) == 0 ? ""
                                                                              : "truncate failed\n";
  }
  if (verb == "!size" && t.size() == 2) return std::to_string(fs::file_size(file)) + "\n";
  if (verb == "!hex" && t.size() == 4) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(std::stoll(tessel::TokenText(t[2])));
    std::string bytes(std::stoul(tessel::TokenText(t[3])), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return Hex(bytes);
  }
  return "bad runner line\n";
}

class TranscriptTest : public ::testing::TestWithParam<fs::path> {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    std::string pattern = ::testing::TempDir() + "tessel-transcript-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  fs::path home_, dir_;
};

TEST_P(TranscriptTest, MatchesExpectedOutput) {
  const fs::path path = GetParam();
  std::ostringstream out;
  tessel::Shell shell(out);
  for (const Step& step : ReadTranscript(path)) {
    out.str("");
    if (step.command[0] == '!') {
      out << RunDirective(step.command);
    } else {
      shell.RunLine(step.command);
    }
    EXPECT_EQ(SplitLines(out.str()), step.expected)
        << path.filename().string() << ":" << step.line << ": " << step.command;
  }
}

std::vector<fs::path> Transcripts() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(TRANSCRIPT_DIR)) {
    if (entry.path().extension() == ".tsh") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

INSTANTIATE_TEST_SUITE_P(Shell, TranscriptTest, ::testing::ValuesIn(Transcripts()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                           std::string name = info.param.stem().string();
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
