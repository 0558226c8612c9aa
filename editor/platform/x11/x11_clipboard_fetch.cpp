#include "platform/x11/x11_clipboard_fetch.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/x11/x11_clients.h"

namespace clipcase {

namespace {

struct FreeDeleter {
  void operator()(void* data) const { std::free(data); }
};

// A reply or an error, which xcb allocates and the caller frees.
template <typename T>
using XcbOwned = std::unique_ptr<T, FreeDeleter>;

// The formats in which Qt hands over the text on its clipboard.  A program
// may first ask for others, which Qt refuses: GTK's text views ask for
// their own rich format, then "text/plain;charset=utf-8", and only then
// UTF8_STRING.  A refused request is no fetch: the text is still to come.
// A program that takes text only in a format missing here gets no Enter.
constexpr const char* kTextTargets[] = {"UTF8_STRING", "STRING", "TEXT", "text/plain"};

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
  const auto cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const XcbOwned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Sees each event Qt's connection receives before Qt handles it, and lets
// Qt handle it as always: Qt's clipboard answers the requests, for the
// clipboard (Ctrl+V, Ctrl+Shift+V) and for the primary selection (a
// terminal's Shift+Insert) alike.
class X11ClipboardFetch final : public ClipboardFetch, public QAbstractNativeEventFilter {
 public:
  X11ClipboardFetch(xcb_connection_t* connection, xcb_window_t window)
      : connection_(connection),
        window_(window),
        clipboard_(internAtom(connection, "CLIPBOARD")),
        clients_(connection) {
    for (const char* name : kTextTargets) {
      if (const xcb_atom_t atom = internAtom(connection, name); atom != XCB_ATOM_NONE) {
        textTargets_.push_back(atom);
      }
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  ~X11ClipboardFetch() override {
    if (QCoreApplication::instance() != nullptr) {
      QCoreApplication::instance()->removeNativeEventFilter(this);
    }
  }

  X11ClipboardFetch(const X11ClipboardFetch&) = delete;
  X11ClipboardFetch& operator=(const X11ClipboardFetch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t" || message == nullptr) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST) return false;
    const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
    if (isPublishedSelection(request->selection) && isTextTarget(request->target) &&
        clients_.sameClient(request->requestor, window_)) {
      requestor_ = request->requestor;
    }
    return false;
  }

  // Qt answers a request while it handles it, so by the time this is asked
  // the text is in the requestor's property, unless it is too large for
  // one request.  Then Qt hands it over in increments, listening for
  // property changes on the requestor's window while the transfer lasts,
  // and stops listening once it has written the last, empty, increment.
  // The question goes over the same connection, after everything Qt sent.
  bool done() override {
    if (!requestor_) return false;
    xcb_generic_error_t* error = nullptr;
    const XcbOwned<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, *requestor_), &error));
    const XcbOwned<xcb_generic_error_t> ownedError(error);
    // A requestor's window that is gone: nothing is known of the transfer.
    if (!attributes) return false;
    return (attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE) == 0;
  }

 private:
  bool isPublishedSelection(xcb_atom_t selection) const {
    return selection == XCB_ATOM_PRIMARY ||
           (clipboard_ != XCB_ATOM_NONE && selection == clipboard_);
  }

  bool isTextTarget(xcb_atom_t target) const {
    for (const xcb_atom_t atom : textTargets_) {
      if (atom == target) return true;
    }
    return false;
  }

  xcb_connection_t* connection_;  // owned by Qt
  xcb_window_t window_;
  xcb_atom_t clipboard_;
  // A program asks for the text from a hidden window of its own; a
  // clipboard manager's request comes from another client.
  x11::ClientIds clients_;
  std::vector<xcb_atom_t> textTargets_;
  std::optional<xcb_window_t> requestor_;
};

}  // namespace

std::unique_ptr<ClipboardFetch> watchX11ClipboardFetch(DesktopWindows::WindowId window) {
  xcb_connection_t* connection = x11::qtConnection();
  if (connection == nullptr || QCoreApplication::instance() == nullptr) return nullptr;
  return std::make_unique<X11ClipboardFetch>(connection, static_cast<xcb_window_t>(window));
}

}  // namespace clipcase
