#include "platform/platform.h"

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

}  // namespace

std::unique_ptr<KeyboardIndicators> keyboardIndicators() {
  if (auto x11 = createX11KeyboardIndicators()) return x11;
  return std::make_unique<NoIndicators>();
}

std::shared_ptr<DesktopWindows> desktopWindows() {
  if (auto x11 = createX11DesktopWindows()) return x11;
  return std::make_shared<NoDesktopWindows>();
}

}  // namespace clipcase::platform
