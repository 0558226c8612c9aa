// Which X client made a window.  The server gives each client a range of
// resource ids, all of the same size, so the bits outside that range name
// the client: a program's hidden windows (the one it fetches the clipboard
// with) share them with its top-level windows.  xcb only: no Xlib macros.
#pragma once

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdint>

namespace clipcase::x11 {

// The connection Qt's X11 platform opened, or nullptr when the program runs
// on another platform (Wayland, offscreen).  Qt owns it.
inline xcb_connection_t* qtConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

class ClientIds {
 public:
  explicit ClientIds(xcb_connection_t* connection)
      : clientBits_(~xcb_get_setup(connection)->resource_id_mask),
        ownBase_(xcb_get_setup(connection)->resource_id_base & clientBits_) {}

  bool sameClient(std::uint32_t a, std::uint32_t b) const {
    return (a & clientBits_) == (b & clientBits_);
  }
  // Whether this program's own connection made `window`.
  bool ours(std::uint32_t window) const { return (window & clientBits_) == ownBase_; }

 private:
  std::uint32_t clientBits_;
  std::uint32_t ownBase_;
};

}  // namespace clipcase::x11
