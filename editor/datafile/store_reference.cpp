/*
 * Holds the program's store object, made on the first get(); an empty factory is replaced by one
 * that creates the store by its class identifier.
 */
#include "datafile/store_reference.h"

#include "app/app_identity.h"
#include "tessel32/factory.h"

namespace clipcase {

StoreReference::StoreReference(Factory factory) : factory_(std::move(factory)) {
  if (!factory_) factory_ = [] { return tessel32::CreateObject(kStoreClassId); };
}

tessel32::ITessel32& StoreReference::get() {
  if (!store_) store_ = factory_();
  return *store_;
}

}  // namespace clipcase
