#include "platform/wayland/wayland_desktop_windows.h"

#include <QGuiApplication>
#include <QWindow>
#include <chrono>

#include "platform/wayland/wayland_clipboard.h"
#include "platform/wayland/wayland_connection.h"
#include "platform/wayland/wayland_toplevels.h"
#include "platform/wayland/wayland_virtual_keyboard.h"

namespace clipcase {

namespace {

using namespace std::chrono_literals;
using wayland::Connection;

// How long a list of windows waits for the compositor's latest word (a
// title changed a moment ago); on a compositor that does not answer, the
// list as it stands.
constexpr auto kListTimeout = 500ms;
// How long a program is given to take in a fetched text before the keys
// after the paste are typed.
constexpr auto kTakeInTime = 50ms;

// Whether a window with this application id and title is one of this
// program's own: the compositor names no program, so it is told by the id
// the toolkit gives this program's windows and the titles they have now.
bool isOwnWindow(const wayland::Toplevel& window) {
  const QString appId = QString::fromUtf8(window.appId);
  const bool ourId = appId.compare(QCoreApplication::applicationName(), Qt::CaseInsensitive) == 0 ||
                     (!QGuiApplication::desktopFileName().isEmpty() &&
                      appId == QGuiApplication::desktopFileName());
  if (!ourId || qGuiApp == nullptr) return false;
  const QString title = QString::fromUtf8(window.title);
  for (const QWindow* own : QGuiApplication::topLevelWindows()) {
    if (own->isVisible() && own->title() == title) return true;
  }
  return false;
}

class WaylandDesktopWindows final : public DesktopWindows {
 public:
  WaylandDesktopWindows(std::unique_ptr<Connection> connection, std::function<bool()> keyboardIdle)
      : connection_(std::move(connection)), keyboardIdle_(std::move(keyboardIdle)) {
    seat_ = reinterpret_cast<wl_seat*>(connection_->bind(wl_seat_interface, 1));
    toplevels_ = wayland::Toplevels::bind(*connection_);
    keyboard_ = wayland::VirtualKeyboard::bind(*connection_, seat_);
    clipboard_ = wayland::Clipboard::bind(*connection_, seat_);
    connection_->start();
    // The windows open now are listed in the answer to the binding.
    connection_->roundtrip(kListTimeout);
  }

  ~WaylandDesktopWindows() override {
    connection_->stop();
    clipboard_.reset();
    keyboard_.reset();
    toplevels_.reset();
    if (seat_ != nullptr) wl_seat_destroy(seat_);
  }

  bool canTypeIntoOthers() override {
    return toplevels_ && keyboard_ && seat_ != nullptr && connection_->alive();
  }

  std::vector<DesktopWindow> windows() override {
    if (!toplevels_) return {};
    connection_->roundtrip(kListTimeout);
    std::vector<DesktopWindow> shown;
    for (const wayland::Toplevel& window : toplevels_->list()) {
      if (window.title.empty() || isOwnWindow(window)) continue;
      shown.push_back({window.id, QString::fromUtf8(window.title)});
    }
    return shown;
  }

  bool activate(WindowId window) override {
    return toplevels_ && seat_ != nullptr && toplevels_->activate(window, seat_);
  }

  bool isActive(WindowId window) override { return toplevels_ && toplevels_->isActivated(window); }

  bool keyboardIdle() override { return keyboardIdle_(); }

  bool send(const KeyStrokes& keys) override { return keyboard_ && keyboard_->send(keys); }

  bool publishText(const QString& text) override {
    publishedFetches_.reset();
    if (!clipboard_ || !clipboard_->publish(text)) return false;
    publishedFetches_ = clipboard_->fetches();
    return true;
  }

  std::unique_ptr<ClipboardFetch> watchClipboardFetch(WindowId) override {
    // Only the text this program serves itself can be watched.
    if (!clipboard_ || !publishedFetches_) return nullptr;
    return std::make_unique<Fetch>(*clipboard_);
  }

 private:
  // The compositor hands this program each fetching program's pipe but not
  // its name: any whole fetch after the watch began counts, a clipboard
  // manager's as well.  The text comes on the pipe and the keys on the
  // compositor's connection, in no order between them: a program that has
  // been told the text is all there may still handle a key that arrives
  // at the same moment first (GTK queues both as events).  So the fetch
  // counts as done a short while after its end, once the program has had
  // the time to take the text in.
  class Fetch final : public ClipboardFetch {
   public:
    explicit Fetch(const wayland::Clipboard& clipboard)
        : clipboard_(clipboard), before_(clipboard.fetches()) {}
    bool done() override {
      return clipboard_.fetches() > before_ &&
             std::chrono::steady_clock::now() - clipboard_.lastFetchEnded() >= kTakeInTime;
    }

   private:
    const wayland::Clipboard& clipboard_;
    std::uint64_t before_;
  };

  std::unique_ptr<Connection> connection_;
  std::function<bool()> keyboardIdle_;
  wl_seat* seat_ = nullptr;
  std::unique_ptr<wayland::Toplevels> toplevels_;
  std::unique_ptr<wayland::VirtualKeyboard> keyboard_;
  std::unique_ptr<wayland::Clipboard> clipboard_;
  std::optional<std::uint64_t> publishedFetches_;
};

}  // namespace

std::shared_ptr<DesktopWindows> createWaylandDesktopWindows(std::function<bool()> keyboardIdle) {
  auto connection = Connection::open();
  if (!connection) return nullptr;
  return std::make_shared<WaylandDesktopWindows>(std::move(connection), std::move(keyboardIdle));
}

}  // namespace clipcase
