#include "platform/wayland/wayland_connection.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/wayland/pipe_readers.h"

namespace clipcase::wayland {

namespace {

using namespace std::chrono_literals;

// How long the first exchange with the compositor may take before it is
// given up: a socket that is there but not answered (a compositor that
// hangs) must not hold up the program's start.
constexpr auto kFirstAnswerTimeout = 2s;
// How often a pipe whose reader has yet to take the last of the text is
// looked at, and for how long at most.
constexpr int kDrainPollMilliseconds = 1;
constexpr auto kDrainTimeout = 2s;

// Reads and handles events until the callback of a sync has come, or the
// time is up; before the thread starts, on the calling thread.
bool firstRoundtrip(wl_display* display) {
  bool done = false;
  wl_callback* callback = wl_display_sync(display);
  static const wl_callback_listener listener = {
      [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }};
  wl_callback_add_listener(callback, &listener, &done);
  const auto deadline = std::chrono::steady_clock::now() + kFirstAnswerTimeout;
  while (!done) {
    while (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) break;
    }
    if (done) {
      wl_display_cancel_read(display);
      break;
    }
    wl_display_flush(display);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd fd = {wl_display_get_fd(display), POLLIN, 0};
    if (left <= 0ms || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
      wl_display_cancel_read(display);
      break;
    }
    if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) break;
  }
  wl_callback_destroy(callback);
  return done;
}

}  // namespace

std::unique_ptr<Connection> Connection::open() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return nullptr;
  std::unique_ptr<Connection> connection(new Connection(display));
  if (connection->wakeFd_ < 0 || connection->registry_ == nullptr || !firstRoundtrip(display) ||
      wl_display_get_error(display) != 0) {
    return nullptr;
  }
  return connection;
}

Connection::Connection(wl_display* display)
    : display_(display), wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  registry_ = wl_display_get_registry(display_);
  static const wl_registry_listener listener = {&onGlobal, &onGlobalRemove};
  if (registry_ != nullptr) wl_registry_add_listener(registry_, &listener, this);
}

void Connection::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
  }
  wake();
  if (thread_.joinable()) thread_.join();
}

Connection::~Connection() {
  stop();
  for (Write& write : writes_) close(write.fd);
  // Disconnecting ends every object of the connection on the compositor's
  // side, the clipboard's sources and the virtual keyboard among them.
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
  if (wakeFd_ >= 0) close(wakeFd_);
}

void Connection::onGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
                          std::uint32_t version) {
  auto* self = static_cast<Connection*>(data);
  // Later globals (a seat plugged in while the program runs) are not used:
  // the list is read before the thread starts.
  if (self->started_) return;
  self->globals_.push_back({interface, Global{name, version}});
}

Global Connection::global(const std::string& interface) const {
  for (const auto& [offered, global] : globals_) {
    if (offered == interface) return global;
  }
  return {};
}

wl_proxy* Connection::bind(const wl_interface& interface, std::uint32_t version) {
  const Global offered = global(interface.name);
  if (!offered) return nullptr;
  return static_cast<wl_proxy*>(
      wl_registry_bind(registry_, offered.name, &interface, std::min(version, offered.version)));
}

void Connection::start() {
  started_ = true;
  thread_ = std::thread([this] { loop(); });
}

bool Connection::alive() const {
  std::lock_guard lock(mutex_);
  return !failed_;
}

void Connection::wake() {
  const std::uint64_t one = 1;
  if (wakeFd_ >= 0) [[maybe_unused]]
    auto written = write(wakeFd_, &one, sizeof one);
}

bool Connection::run(const std::function<void()>& task) {
  std::unique_lock lock(mutex_);
  if (failed_ || stopping_ || !thread_.joinable()) return false;
  tasks_.push_back(task);
  const std::uint64_t mine = ++tasksQueued_;
  lock.unlock();
  wake();
  lock.lock();
  changed_.wait(lock, [&] { return tasksDone_ >= mine || failed_ || stopping_; });
  return tasksDone_ >= mine;
}

bool Connection::roundtrip(std::chrono::milliseconds timeout) {
  std::uint64_t target = 0;
  const bool sent = run([&] {
    wl_callback* callback = wl_display_sync(display_);
    static const wl_callback_listener listener = {&onSyncDone};
    wl_callback_add_listener(callback, &listener, this);
    std::lock_guard lock(mutex_);
    target = ++syncsSent_;
  });
  if (!sent) return false;
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return syncsDone_ >= target || failed_; }) &&
         !failed_;
}

void Connection::onSyncDone(void* data, wl_callback* callback, std::uint32_t) {
  auto* self = static_cast<Connection*>(data);
  wl_callback_destroy(callback);
  std::lock_guard lock(self->mutex_);
  ++self->syncsDone_;
  self->changed_.notify_all();
}

void Connection::writeAndClose(int fd, std::string data, std::function<void(bool)> finished) {
  // The reader may be slow, or never read: the thread goes on handling
  // events while the pipe is full.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  writes_.push_back({++writesMade_, fd, std::move(data), 0, std::move(finished), std::nullopt});
  if (!writeSome(writes_.back())) finishWrite(writes_.back(), false);
  std::erase_if(writes_, [](const Write& write) { return write.fd < 0; });
}

void Connection::finishWrite(Write& write, bool whole) {
  close(write.fd);
  write.fd = -1;
  if (write.finished) write.finished(whole);
}

bool Connection::writeSome(Write& pending) {
  while (pending.written < pending.data.size()) {
    const ssize_t n = ::write(pending.fd, pending.data.data() + pending.written,
                              pending.data.size() - pending.written);
    if (n > 0) {
      pending.written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A full pipe waits for the reader; any other failure (the reader
      // closed its end: EPIPE) ends the write.
      return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
  }
  if (!pending.drainingSince) pending.drainingSince = std::chrono::steady_clock::now();
  return true;
}

bool Connection::waitingOnReaders() const {
  return !closings_.empty() || std::any_of(writes_.begin(), writes_.end(), [](const Write& write) {
    return write.fd >= 0 && write.drainingSince;
  });
}

// The reader has read every byte; closing tells it that there is no more.
// The processes holding the pipe are looked up first, while it is still
// this program's to look up.
void Connection::closeDrained(Write& write, std::chrono::steady_clock::time_point now) {
  const ino_t pipe = pipeInode(write.fd);
  std::vector<pid_t> readers = processesHoldingPipe(pipe);
  if (readers.empty()) return finishWrite(write, true);
  close(write.fd);
  write.fd = -1;
  closings_.push_back({pipe, std::move(readers), now, std::move(write.finished)});
}

void Connection::checkClosings() {
  const auto now = std::chrono::steady_clock::now();
  std::erase_if(closings_, [&](Closing& closing) {
    // A reader that keeps its end open long after the end of the text has
    // it all the same.
    if (anyHoldsPipe(closing.readers, closing.pipe) && now - closing.since <= kDrainTimeout) {
      return false;
    }
    if (closing.finished) closing.finished(true);
    return true;
  });
}

void Connection::checkDrains() {
  const auto now = std::chrono::steady_clock::now();
  for (Write& write : writes_) {
    if (write.fd < 0 || !write.drainingSince) continue;
    int unread = 0;
    if (ioctl(write.fd, FIONREAD, &unread) < 0) {
      finishWrite(write, false);
    } else if (unread == 0) {
      closeDrained(write, now);
    } else if (now - *write.drainingSince > kDrainTimeout) {
      finishWrite(write, false);  // a reader that stopped reading
    }
  }
  std::erase_if(writes_, [](const Write& write) { return write.fd < 0; });
}

void Connection::serviceWrites(const std::vector<std::pair<std::uint64_t, short>>& polled) {
  for (const auto& [id, events] : polled) {
    const auto write = std::find_if(writes_.begin(), writes_.end(),
                                    [id = id](const Write& w) { return w.id == id; });
    if (write == writes_.end() || write->fd < 0 || write->drainingSince) continue;
    if (events & POLLOUT) {
      if (!writeSome(*write)) finishWrite(*write, false);
    } else if (events & (POLLERR | POLLHUP | POLLNVAL)) {
      finishWrite(*write, false);
    }
  }
  std::erase_if(writes_, [](const Write& write) { return write.fd < 0; });
}

bool Connection::runTasks() {
  std::unique_lock lock(mutex_);
  while (!tasks_.empty() && !stopping_) {
    const std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    task();
    lock.lock();
    ++tasksDone_;
    changed_.notify_all();
  }
  return !stopping_;
}

void Connection::fail() {
  std::lock_guard lock(mutex_);
  failed_ = true;
  tasks_.clear();
  changed_.notify_all();
}

void Connection::loop() {
  // A reader that closes its end of a pipe mid-write gives EPIPE, not a
  // signal that would end the program: SIGPIPE stays blocked on this thread
  // (the signal a write raises goes to the thread that wrote).
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

  const int displayFd = wl_display_get_fd(display_);
  while (runTasks()) {
    while (wl_display_prepare_read(display_) != 0) {
      if (wl_display_dispatch_pending(display_) < 0) return fail();
    }
    short displayEvents = POLLIN;
    if (wl_display_flush(display_) < 0) {
      if (errno != EAGAIN) {
        wl_display_cancel_read(display_);
        return fail();
      }
      displayEvents |= POLLOUT;  // the socket is full: flush again when it drains
    }
    std::vector<pollfd> fds = {{displayFd, displayEvents, 0}, {wakeFd_, POLLIN, 0}};
    std::vector<std::pair<std::uint64_t, short>> polled;
    for (const Write& write : writes_) {
      fds.push_back({write.fd, static_cast<short>(write.drainingSince ? 0 : POLLOUT), 0});
      polled.emplace_back(write.id, 0);
    }
    const int timeout = waitingOnReaders() ? kDrainPollMilliseconds : -1;
    if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) {
      wl_display_cancel_read(display_);
      return fail();
    }
    if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
      if (wl_display_read_events(display_) < 0) return fail();
    } else {
      wl_display_cancel_read(display_);
    }
    if (wl_display_dispatch_pending(display_) < 0) return fail();
    if (fds[1].revents & POLLIN) {
      std::uint64_t count = 0;
      [[maybe_unused]] auto read = ::read(wakeFd_, &count, sizeof count);
    }
    for (std::size_t i = 0; i < polled.size(); ++i) polled[i].second = fds[i + 2].revents;
    serviceWrites(polled);
    checkDrains();
    checkClosings();
  }
}

}  // namespace clipcase::wayland
