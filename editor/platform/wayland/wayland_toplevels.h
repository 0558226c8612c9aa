// Other programs' top-level windows as a wlroots compositor lists them
// (sway and others): each with its title, its application id and whether
// it holds the keyboard, and the order in which they last held it.  The
// list is kept up to date on the connection's thread, from the
// compositor's events; the main thread reads copies of it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/wayland/wayland_connection.h"

struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;
struct wl_seat;

namespace clipcase::wayland {

struct Toplevel {
  std::uint64_t id = 0;  // this program's own number for it, never reused
  std::string title;     // UTF-8
  std::string appId;
  bool activated = false;
};

class Toplevels {
 public:
  // Null when the compositor does not list other programs' windows.  Call
  // before the connection's thread starts.
  static std::unique_ptr<Toplevels> bind(Connection& connection);
  // Call once the connection's thread has stopped (Connection::stop()).
  ~Toplevels();
  Toplevels(const Toplevels&) = delete;
  Toplevels& operator=(const Toplevels&) = delete;

  // The windows the compositor lists now, the one that most recently held
  // the keyboard first; windows that have not held it since this program
  // started follow, the newest first.
  std::vector<Toplevel> list() const;
  // Whether window `id` is listed and holds the keyboard.
  bool isActivated(std::uint64_t id) const;
  // Asks the compositor to give window `id` the keyboard of `seat`; false
  // when the window is gone or the request could not be sent.
  bool activate(std::uint64_t id, wl_seat* seat);

  // One listed window's proxy and state (in the source file).
  struct Handle;

 private:
  Toplevels(Connection& connection, zwlr_foreign_toplevel_manager_v1* manager);
  void add(zwlr_foreign_toplevel_handle_v1* handle);
  void commit(Handle& handle);
  void remove(Handle& handle);

  static void onToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                         zwlr_foreign_toplevel_handle_v1* handle);
  static void onFinished(void* data, zwlr_foreign_toplevel_manager_v1*);

  Connection& connection_;
  zwlr_foreign_toplevel_manager_v1* manager_;  // null once the compositor finished it

  mutable std::mutex mutex_;
  // By id; the handles are made and ended on the connection's thread.
  std::map<std::uint64_t, std::unique_ptr<Handle>> handles_;
  std::uint64_t lastId_ = 0;
  std::uint64_t activations_ = 0;
};

}  // namespace clipcase::wayland
