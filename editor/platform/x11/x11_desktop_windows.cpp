#include "platform/x11/x11_desktop_windows.h"

// clang-format off
// Qt first: Xlib defines macros (Bool, Status, None) that Qt's headers refuse.
#include <QGuiApplication>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include "platform/x11/x11_clients.h"
#include "platform/x11/x11_clipboard_fetch.h"
#include "platform/x11/x11_key_sequence.h"
#include "platform/x11/x11_resources.h"
extern "C" {
#include <xdo.h>
}
// clang-format on

#include <algorithm>
#include <string>
#include <vector>

namespace clipcase {

namespace {

using x11::ErrorTrap;
using x11::XFreed;

// Between the key events of one chord.  XTEST's events reach the focused
// program in the order they were sent, so no pause is needed for their
// order; xdotool's 12 ms (for typing text into programs that lose fast
// input) added about 40 ms to a Copy all.
constexpr useconds_t kKeyDelayMicroseconds = 1000;
// Bounds for what is read from the server.
constexpr long kMaxTitleLongs = 4096;
constexpr long kMaxWindowListLongs = 65536;
constexpr int kMaxTreeDepth = 64;

struct XdoDeleter {
  void operator()(xdo_t* xdo) const { xdo_free(xdo); }
};
using Xdo = std::unique_ptr<xdo_t, XdoDeleter>;

// A window property's value as the server returned it.
struct Property {
  XFreed<unsigned char> data;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
};

class X11DesktopWindows final : public DesktopWindows {
 public:
  X11DesktopWindows(Display* display, xcb_connection_t* connection)
      : display_(display), root_(DefaultRootWindow(display)), clients_(connection) {}

  bool canTypeIntoOthers() override { return hasXTest(); }

  std::vector<DesktopWindow> windows() override {
    ErrorTrap trap(display_);
    const bool managed = windowManagerRunning();
    const std::vector<Window> stack = managed ? clientWindows() : rootChildren();
    std::vector<DesktopWindow> shown;
    // Both lists run from the bottom of the stack to the top; the top one
    // is the one a person used last.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      if (clients_.ours(static_cast<std::uint32_t>(*it))) continue;
      // Without a window manager only a mapped window can take the focus;
      // with one, activation also brings back a minimised window.
      if (managed ? !takesFocus(*it) : !isViewableTopLevel(*it)) continue;
      if (auto title = titleOf(*it); title && !title->isEmpty()) {
        shown.push_back({*it, std::move(*title)});
      }
    }
    return shown;
  }

  bool activate(WindowId id) override {
    ErrorTrap trap(display_);
    const auto window = static_cast<Window>(id);
    if (windowManagerSupports("_NET_ACTIVE_WINDOW")) return requestActivation(window);
    Xdo xdo(xdo_new_with_opened_display(display_, nullptr, 0));
    if (!xdo) return false;
    xdo_raise_window(xdo.get(), window);
    return xdo_focus_window(xdo.get(), window) == XDO_SUCCESS;
  }

  bool isActive(WindowId id) override {
    ErrorTrap trap(display_);
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display_, &focus, &revertTo);
    return isSameOrInside(focus, static_cast<Window>(id));
  }

  bool keyboardIdle() override {
    char keys[32] = {};
    XQueryKeymap(display_, keys);
    return std::all_of(std::begin(keys), std::end(keys), [](char bits) { return bits == 0; });
  }

  bool send(const KeyStrokes& keys) override {
    ErrorTrap trap(display_);
    if (!hasXTest()) return false;
    Xdo xdo(xdo_new_with_opened_display(display_, nullptr, 0));
    if (!xdo) return false;
    for (const KeyStroke& stroke : keys) {
      const std::string sequence = xdoKeySequence(stroke);
      if (sequence.empty()) return false;
      // The current window: XTEST events go wherever the focus is.
      if (xdo_send_keysequence_window(xdo.get(), CURRENTWINDOW, sequence.c_str(),
                                      kKeyDelayMicroseconds) != XDO_SUCCESS) {
        return false;
      }
    }
    XFlush(display_);
    return true;
  }

  // Qt's clipboard serves both selections on X11.
  bool publishText(const QString&) override { return false; }

  std::unique_ptr<ClipboardFetch> watchClipboardFetch(WindowId window) override {
    return watchX11ClipboardFetch(window);
  }

 private:
  Atom atom(const char* name) const { return XInternAtom(display_, name, False); }

  // Keys go to the focus through the XTEST extension, as if typed.
  bool hasXTest() const {
    int opcode = 0;
    int event = 0;
    int error = 0;
    return XQueryExtension(display_, "XTEST", &opcode, &event, &error) != 0;
  }

  std::optional<Property> property(Window window, Atom name, Atom type, long maxLongs) const {
    Property p;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display_, window, name, 0, maxLongs, False, type, &p.type,
                                          &p.format, &p.items, &remaining, &data);
    p.data.reset(data);
    if (status != Success || p.data == nullptr || p.type == None) return std::nullopt;
    // A property of another type comes back empty, not as nothing.
    if (type != AnyPropertyType && p.type != type) return std::nullopt;
    return p;
  }

  std::vector<Window> windowList(Window window, const char* name) const {
    const auto p = property(window, atom(name), XA_WINDOW, kMaxWindowListLongs);
    if (!p || p->format != 32) return {};
    // Format 32 values come as longs, whatever the size of a long.
    const auto* ids = reinterpret_cast<const unsigned long*>(p->data.get());
    return std::vector<Window>(ids, ids + p->items);
  }

  // A window manager that follows the extended hints keeps a window of its
  // own named on the root window, and that window names itself.  A value
  // left behind by a window manager that has ended names a window gone.
  bool windowManagerRunning() const {
    const std::vector<Window> check = windowList(root_, "_NET_SUPPORTING_WM_CHECK");
    if (check.size() != 1) return false;
    const std::vector<Window> self = windowList(check[0], "_NET_SUPPORTING_WM_CHECK");
    return self.size() == 1 && self[0] == check[0];
  }

  bool windowManagerSupports(const char* hint) const {
    if (!windowManagerRunning()) return false;
    const auto p = property(root_, atom("_NET_SUPPORTED"), XA_ATOM, kMaxWindowListLongs);
    if (!p || p->format != 32) return false;
    const auto* atoms = reinterpret_cast<const unsigned long*>(p->data.get());
    const Atom wanted = atom(hint);
    return std::find(atoms, atoms + p->items, wanted) != atoms + p->items;
  }

  // The managed top-level windows, in stacking order where the window
  // manager gives it.
  std::vector<Window> clientWindows() const {
    std::vector<Window> windows = windowList(root_, "_NET_CLIENT_LIST_STACKING");
    if (windows.empty()) windows = windowList(root_, "_NET_CLIENT_LIST");
    return windows;
  }

  // Without a window manager the top-level windows are the root's children.
  std::vector<Window> rootChildren() const {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, root_, &root, &parent, &children, &count)) return {};
    const XFreed<Window> owned(children);
    return children ? std::vector<Window>(children, children + count) : std::vector<Window>{};
  }

  // A shown window of the root's own, not a menu or a tooltip (which the
  // window manager would not manage either).
  bool isViewableTopLevel(Window window) const {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable && !attributes.override_redirect;
  }

  // Panels and the desktop's background are managed windows too, but no
  // one writes into them.
  bool takesFocus(Window window) const {
    const auto p = property(window, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, kMaxWindowListLongs);
    if (!p || p->format != 32) return true;
    const auto* types = reinterpret_cast<const unsigned long*>(p->data.get());
    const Atom dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
    const Atom desktop = atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    return std::none_of(types, types + p->items,
                        [&](unsigned long type) { return type == dock || type == desktop; });
  }

  // The title as the window manager would show it: _NET_WM_NAME in UTF-8,
  // else WM_NAME in whatever encoding it carries.  nullopt for a window
  // without a title, which no title matches.
  std::optional<QString> titleOf(Window window) const {
    if (const auto p = property(window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), kMaxTitleLongs);
        p && p->format == 8) {
      return QString::fromUtf8(reinterpret_cast<const char*>(p->data.get()),
                               static_cast<qsizetype>(p->items));
    }
    XTextProperty text{};
    if (!XGetWMName(display_, window, &text)) return std::nullopt;
    const XFreed<unsigned char> value(text.value);
    char** list = nullptr;
    int count = 0;
    if (text.value == nullptr ||
        Xutf8TextPropertyToTextList(display_, &text, &list, &count) < Success) {
      return std::nullopt;
    }
    const x11::XStringList owned(list);
    if (list == nullptr || count < 1) return std::nullopt;
    return QString::fromUtf8(list[0]);
  }

  // The extended hints' activation request, as a pager sends it, so that
  // window managers which hold back focus requests from applications still
  // follow it.
  bool requestActivation(Window window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display_;
    event.xclient.window = window;
    event.xclient.message_type = atom("_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // source indication: a pager
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display_, root_, False,
                                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display_);
    return sent != 0;
  }

  // Whether `focus` is `window` or one of its descendants: a program may
  // keep the focus on an inner window of its own.
  bool isSameOrInside(Window focus, Window window) const {
    for (int depth = 0; depth < kMaxTreeDepth && focus != None && focus != PointerRoot; ++depth) {
      if (focus == window) return true;
      if (focus == root_) return false;
      Window root = None;
      Window parent = None;
      Window* children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(display_, focus, &root, &parent, &children, &count)) return false;
      const XFreed<Window> owned(children);
      focus = parent;
    }
    return false;
  }

  Display* display_;  // owned by Qt
  Window root_;
  x11::ClientIds clients_;
};

}  // namespace

std::shared_ptr<DesktopWindows> createX11DesktopWindows() {
  Display* display = x11::qtDisplay();
  xcb_connection_t* connection = x11::qtConnection();
  if (display == nullptr || connection == nullptr) return nullptr;
  return std::make_shared<X11DesktopWindows>(display, connection);
}

}  // namespace clipcase
