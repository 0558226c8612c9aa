// Small owners of the X client library's resources, so every early return
// frees what a call handed out, and the way to Qt's own connection.  Include
// after any other Qt header: Xlib's macros (Bool, Status, None) break Qt's.
#pragma once

// clang-format off
#include <QGuiApplication>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

#include <memory>

namespace clipcase::x11 {

// The connection Qt's X11 platform opened, or nullptr when the program runs
// on another platform (Wayland, offscreen).  Qt owns it.
inline Display* qtDisplay() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->display() : nullptr;
}

struct XFreeDeleter {
  void operator()(void* data) const {
    if (data != nullptr) XFree(data);
  }
};

// Memory that Xlib allocated and XFree releases: property values, window
// lists.
template <typename T>
using XFreed = std::unique_ptr<T, XFreeDeleter>;

struct XStringListDeleter {
  void operator()(char** list) const {
    if (list != nullptr) XFreeStringList(list);
  }
};

using XStringList = std::unique_ptr<char*, XStringListDeleter>;

// While it lives, protocol errors caused by this client's requests are
// ignored instead of reaching the process-wide handler: a window that
// another program closes at any moment must not end ours.  Calls report
// their failure through their own results.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display) : display_(display), previous_(XSetErrorHandler(&ignore)) {}
  ~ErrorTrap() {
    XSync(display_, False);  // errors of the requests made so far arrive here
    XSetErrorHandler(previous_);
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

 private:
  static int ignore(Display*, XErrorEvent*) { return 0; }

  Display* display_;
  XErrorHandler previous_;
};

}  // namespace clipcase::x11
