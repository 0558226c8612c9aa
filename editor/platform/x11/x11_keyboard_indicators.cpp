#include "platform/x11/x11_keyboard_indicators.h"

// clang-format off
// Qt first (through x11_resources.h): Xlib defines macros (Bool, Status,
// None) that Qt's headers refuse.
#include "platform/x11/x11_resources.h"
#include <X11/XKBlib.h>
// clang-format on

namespace clipcase {

namespace {

class X11KeyboardIndicators final : public KeyboardIndicators {
 public:
  explicit X11KeyboardIndicators(Display* display)
      : display_(display), capsMask_(maskOf("Caps Lock")), numMask_(maskOf("Num Lock")) {}

  Locks locks() const override {
    const unsigned bits = state();  // one round trip to the X server for both
    return {(bits & capsMask_) != 0, (bits & numMask_) != 0};
  }

 private:
  // The bit of a named indicator; the usual bits where the server names none.
  unsigned maskOf(const char* name) const {
    const Atom atom = XInternAtom(display_, name, False);
    int index = -1;
    if (atom != None && XkbGetNamedIndicator(display_, atom, &index, nullptr, nullptr, nullptr) &&
        index >= 0) {
      return 1u << index;
    }
    return name[0] == 'C' ? 1u : 2u;
  }

  unsigned state() const {
    unsigned bits = 0;
    return XkbGetIndicatorState(display_, XkbUseCoreKbd, &bits) == Success ? bits : 0;
  }

  Display* display_;  // owned by Qt
  unsigned capsMask_;
  unsigned numMask_;
};

}  // namespace

std::unique_ptr<KeyboardIndicators> createX11KeyboardIndicators() {
  Display* display = x11::qtDisplay();
  if (display == nullptr) return nullptr;
  return std::make_unique<X11KeyboardIndicators>(display);
}

}  // namespace clipcase
