#include "signals_held.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>

namespace tessel_convert {

namespace {

constexpr std::array<int, 4> kHeld = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// A handler, installed for the whole process while any hold lasts, notes a
// signal instead of acting on it; the last hold to end puts the program's
// own actions back and raises what was noted.
std::mutex holdMutex;
int holdCount = 0;  // guarded by holdMutex
std::array<struct sigaction, kHeld.size()> previousActions{};
std::array<bool, kHeld.size()> handlerInstalled{};
std::array<std::atomic<bool>, kHeld.size()> noted{};

void NoteSignal(int signal) {
  for (size_t i = 0; i < kHeld.size(); ++i) {
    if (kHeld[i] == signal) noted[i].store(true);
  }
}

void InstallHandlers() {
  for (size_t i = 0; i < kHeld.size(); ++i) {
    noted[i].store(false);
    handlerInstalled[i] = false;
    if (::sigaction(kHeld[i], nullptr, &previousActions[i]) != 0) continue;
    // An ignored signal stays ignored (a program started under nohup).
    const struct sigaction& before = previousActions[i];
    if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN) continue;
    struct sigaction noting {};
    noting.sa_handler = NoteSignal;
    sigemptyset(&noting.sa_mask);
    noting.sa_flags = SA_RESTART;
    handlerInstalled[i] = ::sigaction(kHeld[i], &noting, nullptr) == 0;
  }
}

void RestoreAndRaise() {
  for (size_t i = 0; i < kHeld.size(); ++i) {
    if (!handlerInstalled[i]) continue;
    ::sigaction(kHeld[i], &previousActions[i], nullptr);
    // Sent to the process, as it came: the program's own action decides.
    if (noted[i].exchange(false)) ::kill(::getpid(), kHeld[i]);
  }
}

}  // namespace

SignalsHeld::SignalsHeld() {
  const std::lock_guard<std::mutex> lock(holdMutex);
  if (holdCount++ == 0) InstallHandlers();
}

SignalsHeld::~SignalsHeld() {
  const std::lock_guard<std::mutex> lock(holdMutex);
  if (--holdCount == 0) RestoreAndRaise();
}

}  // namespace tessel_convert
