// The lock keys' states for the status bar.  The platform's implementation
// (platform/platform.h) reads the keyboard's indicators; tests put in their
// own.
#pragma once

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
};

}  // namespace clipcase
