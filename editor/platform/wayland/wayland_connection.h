// A connection of this program's own to the Wayland compositor, apart from
// the toolkit's: its events are read and handled on a thread of its own,
// so the clipboard it serves is answered while the program's main thread
// waits (for instance in the toolkit's own paste, which reads that very
// clipboard).  Every object of the connection is made, used and handled
// on that thread: the main thread hands it tasks.
#pragma once

#include <sys/types.h>
#include <wayland-client.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace clipcase::wayland {

// A global the compositor offers: its name for binding, and its version.
struct Global {
  std::uint32_t name = 0;
  std::uint32_t version = 0;

  explicit operator bool() const { return name != 0; }
};

class Connection {
 public:
  // Connects to the compositor the environment names (WAYLAND_DISPLAY) and
  // learns its globals; null when there is none, or it does not answer.
  static std::unique_ptr<Connection> open();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // The global named `interface` as the compositor offered it at the
  // start; empty when it offers none.
  Global global(const std::string& interface) const;
  // Binds a global, at most at `version`; null when it is not offered.
  // Call before start() or on the connection's thread.
  wl_proxy* bind(const wl_interface& interface, std::uint32_t version);

  // Starts the thread that reads and handles the connection's events.
  // Objects made before it have their listeners already; afterwards, only
  // tasks touch the connection.
  void start();
  // Runs `task` on the connection's thread, after the events read so far,
  // and waits for it; false when the connection has failed (the task does
  // not run then).
  bool run(const std::function<void()>& task);
  // Waits until the compositor has handled every request sent so far and
  // its answers have been handled, at most `timeout`.
  bool roundtrip(std::chrono::milliseconds timeout);
  // Stops the thread; the objects made on the connection may then be
  // destroyed on the calling thread, before the connection is.
  void stop();
  // Whether the connection still works: the compositor may close it, or
  // end it for a protocol error.
  bool alive() const;

  // Writes `data` to `fd` (a pipe) on the connection's thread, as the
  // reader takes it, and closes it once the reader has taken all of it out
  // of the pipe.  `finished` runs there once the reader has closed its end
  // too, having read to the end (true), or when the reader went away or
  // stopped reading (false).  A reader that reads asynchronously (GTK)
  // would otherwise handle what comes after its fetch (the keys typed
  // next) before the text.  Takes `fd` over.
  void writeAndClose(int fd, std::string data, std::function<void(bool)> finished);

 private:
  struct Write {
    std::uint64_t id;
    int fd;
    std::string data;
    std::size_t written = 0;
    std::function<void(bool)> finished;
    // Since when all is written and the reader is still reading it.
    std::optional<std::chrono::steady_clock::time_point> drainingSince;
  };

  explicit Connection(wl_display* display);
  void loop();
  bool runTasks();
  // Writes what the pipe takes now; false when the write failed.
  bool writeSome(Write& write);
  // Goes on with the writes whose pipes poll() reported, by their ids.
  void serviceWrites(const std::vector<std::pair<std::uint64_t, short>>& polled);
  void finishWrite(Write& write, bool whole);
  // Closes the writes whose readers have emptied their pipes.
  void checkDrains();
  void closeDrained(Write& write, std::chrono::steady_clock::time_point now);
  // Finishes the closed writes whose readers have closed their ends.
  void checkClosings();
  bool waitingOnReaders() const;
  void fail();
  void wake();

  static void onGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
                       std::uint32_t version);
  static void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}
  static void onSyncDone(void* data, wl_callback* callback, std::uint32_t);

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  std::vector<std::pair<std::string, Global>> globals_;
  int wakeFd_ = -1;
  bool started_ = false;  // set before the thread is made, read on it
  std::thread thread_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> tasks_;
  std::uint64_t tasksDone_ = 0;
  std::uint64_t tasksQueued_ = 0;
  std::uint64_t syncsSent_ = 0;
  std::uint64_t syncsDone_ = 0;
  bool stopping_ = false;
  bool failed_ = false;

  // Only on the connection's thread.
  std::vector<Write> writes_;
  // Written whole and closed; the readers yet to close their ends.
  struct Closing {
    ino_t pipe;
    std::vector<pid_t> readers;
    std::chrono::steady_clock::time_point since;
    std::function<void(bool)> finished;
  };
  std::vector<Closing> closings_;
  std::uint64_t writesMade_ = 0;
};

}  // namespace clipcase::wayland
