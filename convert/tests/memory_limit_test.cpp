// An import's memory follows what its input holds: bodies full of the
// characters that also mark records (braces in JSON, line breaks in CSV)
// import under an address-space limit as plain ones do.  Each case runs in a
// child process, whose limit leaves the test program as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "scratch_files.h"
#include "tessel32/factory.h"
#include "tessel_convert/convert.h"

namespace tessel_convert {
namespace {

using testing_files::ScratchDirectory;
using testing_files::WriteFile;

constexpr int kRecords = 10000;

// A body of about 100 characters: 70 of `filler` among letters.
std::string Body(char filler) {
  std::string body;
  for (int i = 0; i < 70; ++i) body += i % 2 ? std::string(1, filler) : "ab";
  return body;
}

std::string JsonOf(const std::string& body) {
  std::string text = R"({"records":[)";
  for (int i = 0; i < kRecords; ++i) {
    text += (i ? "," : "") + std::string(R"({"Name":"n)") + std::to_string(i) +
            R"(","Clipling":")" + body + "\"}";
  }
  return text + "]}";
}

std::string CsvOf(const std::string& body) {
  std::string text = "Name,Clipling\r\n";
  for (int i = 0; i < kRecords; ++i) text += "n" + std::to_string(i) + ",\"" + body + "\"\r\n";
  return text;
}

// The process's address space in bytes, as the kernel counts it for the
// limit.
size_t AddressSpace() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
  }
  return 0;
}

struct LimitCase {
  const char* label;
  Format format;
  std::string (*input)(const std::string& body);
  char filler;
};

const LimitCase kLimitCases[] = {
    {"JsonPlain", Format::kJson, JsonOf, 'x'},         {"JsonBraces", Format::kJson, JsonOf, '{'},
    {"JsonClosingBraces", Format::kJson, JsonOf, '}'}, {"CsvPlain", Format::kCsv, CsvOf, 'x'},
    {"CsvLineBreaks", Format::kCsv, CsvOf, '\n'},
};

class MemoryLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(MemoryLimitTest, AnImportFitsUnderAnAddressSpaceLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#endif
  const LimitCase& c = GetParam();
  const ScratchDirectory dir;
  const std::string store = dir / "s.sdb";
  const std::string input = dir / "in";
  WriteFile(input, c.input(Body(c.filler)));
  {
    const auto made = tessel32::CreateObject(tessel32::kClassId);
    made->StartCreate();
    made->AddField(tessel32::FieldValue::Text("Name"), tessel32::FieldValue::Int16(0),
                   tessel32::FieldValue::Int16(35));
    made->AddField(tessel32::FieldValue::Text("Clipling"), tessel32::FieldValue::Int16(0),
                   tessel32::FieldValue::Int16(3300));
    made->CreateDb(store);
  }
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // Room for the input, its records (about 1 MB each) and the append's
    // buffer, many times over: far less than a record length for every
    // brace or line break (2 GB).
    const rlim_t limit = AddressSpace() + (rlim_t{512} << 20);
    const struct rlimit bound = {limit, limit};
    ::setrlimit(RLIMIT_AS, &bound);
    const ImportResult result = ImportIntoFile(store, c.format, {input}, {});
    const std::string said =
        result.problem ? result.problem->Message() : "imported " + std::to_string(result.records);
    (void)!::write(ends[1], said.data(), said.size());
    ::_exit(0);
  }
  ::close(ends[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
    said.append(buffer, static_cast<size_t>(n));
  }
  ::close(ends[0]);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(said, "imported " + std::to_string(kRecords));
}

INSTANTIATE_TEST_SUITE_P(Inputs, MemoryLimitTest, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tessel_convert
