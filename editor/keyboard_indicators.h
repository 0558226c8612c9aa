// The lock keys' states for the status bar.  The platform's implementation
// reads the keyboard's indicators; tests put in their own.
#pragma once

#include <memory>

namespace clipcase {

class KeyboardIndicators {
 public:
  struct Locks {
    bool caps = false;
    bool num = false;
  };

  virtual ~KeyboardIndicators() = default;
  // Both states from one look at the keyboard.
  virtual Locks locks() const = 0;

  // The indicators of the running platform (both off where it has none).
  static std::unique_ptr<KeyboardIndicators> forPlatform();
};

}  // namespace clipcase
