/*
 * Creates the store object by its class identifier on first use, then returns that same object.
 */
#include "store_reference.h"

#include "app_identity.h"
#include "tessel32/factory.h"

namespace clipcase {

tessel32::ITessel32& StoreReference::get() {
  // Empty again after release(), so the next call creates a fresh object.
  if (!store_) store_ = tessel32::CreateObject(kStoreClassId);
  return *store_;
}

}  // namespace clipcase
