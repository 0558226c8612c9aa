// The signals that end a program wait while an import appends, also in a
// program with more threads than the one importing: each case runs in a
// child process with a thread beside it, and the signal is sent to the
// process, so the kernel may hand it to either thread.
#include "signals_held.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "scratch_files.h"
#include "tessel32/factory.h"
#include "tessel_convert/convert.h"

namespace tessel_convert {
namespace {

using testing_files::ReadFile;
using testing_files::ScratchDirectory;
using testing_files::WriteFile;

// What a child wrote to its pipe, and how it ended.
struct ChildEnd {
  std::string said;
  int signal = 0;  // 0: it exited
  int exitCode = 0;
};

// Runs `body` in a child process with a thread beside it that only sleeps;
// what it writes to the descriptor it is given is what the child said.
template <typename Body>
ChildEnd RunBesideAThread(Body body) {
  int ends[2];
  if (::pipe(ends) != 0) return {};
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    std::thread([] {
      for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }).detach();
    body(ends[1]);
    ::_exit(0);
  }
  ::close(ends[1]);
  ChildEnd end;
  char buffer[256];
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    end.said.append(buffer, static_cast<size_t>(n));
  }
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  return end;
}

void Say(int fd, const char* text) {
  (void)!::write(fd, text, std::char_traits<char>::length(text));
}

class SignalsHeldTest : public ::testing::TestWithParam<int> {};

// The signal waits for the end of the hold, then ends the program as it
// would have.
TEST_P(SignalsHeldTest, ASignalToTheProcessWaitsForTheHoldToEnd) {
  const int signal = GetParam();
  const ChildEnd end = RunBesideAThread([signal](int out) {
    {
      const SignalsHeld held;
      ::kill(::getpid(), signal);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      Say(out, "held;");
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Say(out, "lived on;");
  });
  EXPECT_EQ(end.said, "held;");
  EXPECT_EQ(end.signal, signal);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalsHeldTest,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

std::atomic<int> handledFd{-1};

// The program's own handler and an ignored signal are as they were
// afterwards; overlapping holds let the signal through after the last.
TEST(SignalsHeldOrderTest, TheProgramsOwnActionsComeBackAfterTheLastHold) {
  const ChildEnd end = RunBesideAThread([](int out) {
    handledFd = out;
    std::signal(SIGTERM, [](int) { Say(handledFd, "handled;"); });
    std::signal(SIGHUP, SIG_IGN);
    std::optional<SignalsHeld> first;
    first.emplace();
    {
      const SignalsHeld second;
      ::kill(::getpid(), SIGTERM);
      ::kill(::getpid(), SIGHUP);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      Say(out, "second ends;");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Say(out, "first ends;");
    first.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Say(out, "after;");
    ::_exit(3);
  });
  EXPECT_EQ(end.said, "second ends;first ends;handled;after;");
  EXPECT_EQ(end.exitCode, 3);
}

// A whole import beside a thread, SIGTERM sent to the process once the
// append has begun: the program ends by it only once the append is over, the
// store file holding every record.
TEST(SignalsHeldImportTest, AnImportBesideAThreadEndsWholeOnSigterm) {
  const ScratchDirectory dir;
  const std::string store = dir / "s.sdb";
  const std::string json = dir / "in.json";
  constexpr int kRecords = 6000;  // about 20 MB: several batches
  std::string text = R"({"fields":[{"name":"Name","type":0,"length":35},)"
                     R"({"name":"Clipling","type":0,"length":3300}],"records":[)";
  for (int i = 0; i < kRecords; ++i) {
    text += (i ? "," : "") + std::string(R"({"Name":"r)") + std::to_string(i) +
            R"(","Clipling":"body"})";
  }
  text += "]}";
  WriteFile(json, text);
  {
    const auto made = tessel32::CreateObject(tessel32::kClassId);
    made->StartCreate();
    made->AddField(tessel32::FieldValue::Text("Name"), tessel32::FieldValue::Int16(0),
                   tessel32::FieldValue::Int16(35));
    made->AddField(tessel32::FieldValue::Text("Clipling"), tessel32::FieldValue::Int16(0),
                   tessel32::FieldValue::Int16(3300));
    made->CreateDb(store);
  }
  constexpr uintmax_t kHeader = 6 + 54 * 3;
  const ChildEnd end = RunBesideAThread([&](int out) {
    // A second thread sends the signal once the file has begun to grow.
    std::thread([&] {
      for (;;) {
        struct stat st;
        if (::stat(store.c_str(), &st) == 0 && static_cast<uintmax_t>(st.st_size) > kHeader) {
          ::kill(::getpid(), SIGTERM);
          return;
        }
      }
    }).detach();
    const ImportResult result = ImportIntoFile(store, Format::kJson, {json}, {});
    Say(out, result.problem ? result.problem->Message().c_str() : "imported;");
    std::this_thread::sleep_for(std::chrono::seconds(2));
  });
  EXPECT_EQ(end.said, "");
  EXPECT_EQ(end.signal, SIGTERM);
  // Read raw: opening the store would take a part of an import back.
  EXPECT_EQ(std::filesystem::file_size(store), kHeader + uintmax_t{kRecords} * (1 + 35 + 3300));
}

}  // namespace
}  // namespace tessel_convert
