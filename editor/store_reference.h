// The program's one store object, created by its class identifier on first
// use and released at shut-down.  A use after the release creates a new,
// closed object, as a fresh reference would.
#pragma once

#include <memory>

#include "tessel32/itessel32.h"

namespace clipcase {

class StoreReference {
 public:
  tessel32::ITessel32& get();
  void release() { store_.reset(); }
  bool exists() const { return store_ != nullptr; }

 private:
  std::unique_ptr<tessel32::ITessel32> store_;
};

}  // namespace clipcase
