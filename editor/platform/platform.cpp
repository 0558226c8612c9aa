#include "platform/platform.h"

#include "platform/x11/x11_keyboard_indicators.h"

namespace clipcase::platform {

namespace {

class NoIndicators final : public KeyboardIndicators {
 public:
  Locks locks() const override { return {}; }
};

}  // namespace

std::unique_ptr<KeyboardIndicators> keyboardIndicators() {
  if (auto x11 = createX11KeyboardIndicators()) return x11;
  return std::make_unique<NoIndicators>();
}

}  // namespace clipcase::platform
