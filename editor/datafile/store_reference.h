// The program's one store object, created by its class identifier on first
// use and released at shut-down.  A use after the release creates a new,
// closed object, as a fresh reference would.
#pragma once

#include <functional>
#include <memory>

#include "tessel32/itessel32.h"

namespace clipcase {

class StoreReference {
 public:
  // Makes the store object; by default the library's factory by class
  // identifier.  Tests put in a store whose file fails on demand.
  using Factory = std::function<std::unique_ptr<tessel32::ITessel32>()>;

  explicit StoreReference(Factory factory = {});
  tessel32::ITessel32& get();
  void release() { store_.reset(); }
  // A new object of the same kind, apart from the program's one: for work
  // on a second file, such as a copy of the data file.
  std::unique_ptr<tessel32::ITessel32> newObject() const { return factory_(); }
  // Makes `store`, an object from newObject() with its file open, the
  // program's one; the object it replaces is released, closing its file.
  // Whoever holds the store gets it again through get() after this.
  void replace(std::unique_ptr<tessel32::ITessel32> store) { store_ = std::move(store); }

 private:
  Factory factory_;
  std::unique_ptr<tessel32::ITessel32> store_;
};

}  // namespace clipcase
