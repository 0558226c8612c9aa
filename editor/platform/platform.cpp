#include "platform/platform.h"

#include <QGuiApplication>
#include <functional>

#include "platform/wayland/wayland_desktop_windows.h"
#include "platform/x11/x11_desktop_windows.h"
#include "platform/x11/x11_keyboard_indicators.h"

namespace clipcase::platform {

namespace {

class NoIndicators final : public KeyboardIndicators {
 public:
  Locks locks() const override { return {}; }
};

// A desktop that offers no way to reach other programs' windows: Copy all
// fills the clipboard through the toolkit and says that nothing was typed.
class NoDesktopWindows final : public DesktopWindows {
 public:
  bool canTypeIntoOthers() override { return false; }
  std::vector<DesktopWindow> windows() override { return {}; }
  bool activate(WindowId) override { return false; }
  bool isActive(WindowId) override { return false; }
  bool keyboardIdle() override { return true; }
  bool send(const KeyStrokes&) override { return false; }
  bool publishText(const QString&) override { return false; }
  std::unique_ptr<ClipboardFetch> watchClipboardFetch(WindowId) override { return nullptr; }
};

// Whether no key is held down in this program's windows, where the display
// server tells only of those: the modifiers, which the toolkit keeps up to
// date even while a command holds back the input events.
bool noModifierHeld() {
  return QGuiApplication::queryKeyboardModifiers() == Qt::NoModifier;
}

}  // namespace

std::unique_ptr<KeyboardIndicators> keyboardIndicators() {
  if (auto x11 = createX11KeyboardIndicators()) return x11;
  return std::make_unique<NoIndicators>();
}

// The program runs on an X server (perhaps XWayland), on a Wayland
// compositor (natively), or on neither (offscreen).  A compositor that lets
// programs type into others reaches every window, XWayland's too; one that
// does not leaves the X server's windows to the X11 way, where there is one.
std::shared_ptr<DesktopWindows> desktopWindows() {
  std::shared_ptr<DesktopWindows> x11 = createX11DesktopWindows();
  std::function<bool()> keyboardIdle = noModifierHeld;
  if (x11) keyboardIdle = [x11] { return x11->keyboardIdle(); };
  auto wayland = createWaylandDesktopWindows(keyboardIdle);
  if (wayland && (wayland->canTypeIntoOthers() || !x11)) return wayland;
  if (x11) return x11;
  return std::make_shared<NoDesktopWindows>();
}

}  // namespace clipcase::platform
