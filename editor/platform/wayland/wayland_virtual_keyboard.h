// A keyboard of this program's own on the compositor's seat (wlroots
// compositors' virtual keyboard), with the small keymap of
// wayland_keymap.h: its keys reach whichever window holds the seat's
// keyboard, as a person's would.  Made at the first keys sent and kept for
// the program's run: a compositor may drop the first key of a keyboard
// that has only just appeared.
#pragma once

#include <memory>

#include "platform/key_stroke.h"
#include "platform/wayland/wayland_connection.h"

struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;
struct wl_seat;

namespace clipcase::wayland {

class VirtualKeyboard {
 public:
  // Null when the compositor offers no virtual keyboards.  Call before the
  // connection's thread starts.
  static std::unique_ptr<VirtualKeyboard> bind(Connection& connection, wl_seat* seat);
  // Call once the connection's thread has stopped (Connection::stop()).
  ~VirtualKeyboard();
  VirtualKeyboard(const VirtualKeyboard&) = delete;
  VirtualKeyboard& operator=(const VirtualKeyboard&) = delete;

  // Types `keys`, each a chord (its modifiers held around its key); false,
  // with nothing typed, when a key is not on the keyboard, and false when
  // the requests could not be sent.
  bool send(const KeyStrokes& keys);

 private:
  VirtualKeyboard(Connection& connection, zwp_virtual_keyboard_manager_v1* manager, wl_seat* seat);
  bool ensureKeyboard();

  Connection& connection_;
  zwp_virtual_keyboard_manager_v1* manager_;
  wl_seat* seat_;
  zwp_virtual_keyboard_v1* keyboard_ = nullptr;  // on the connection's thread
};

}  // namespace clipcase::wayland
