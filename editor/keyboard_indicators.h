// The lock keys' states for the status bar.  The platform's implementation
// reads the keyboard's indicators; tests put in their own.
#pragma once

#include <memory>

namespace clipcase {

class KeyboardIndicators {
 public:
  virtual ~KeyboardIndicators() = default;
  virtual bool capsLock() const = 0;
  virtual bool numLock() const = 0;

  // The indicators of the running platform (both off where it has none).
  static std::unique_ptr<KeyboardIndicators> forPlatform();
};

}  // namespace clipcase
