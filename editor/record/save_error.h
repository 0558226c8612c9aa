// A store error raised while the boxes were being written into the current
// record (a full disk, a lost device).  It is never passed over silently,
// whichever way the command came: the user must know that the text on
// screen is not in the file.
#pragma once

#include "tessel32/store_error.h"

namespace clipcase {

class SaveError : public tessel32::StoreError {
 public:
  explicit SaveError(const tessel32::StoreError& error) : tessel32::StoreError(error) {}
};

}  // namespace clipcase
