/*
 * Makes a store object only for its class identifier, given with or without one pair of braces and
 * in any case of letters, and raises cannot-create-object for anything else.
 */
#include "tessel32/factory.h"

#include <cctype>

#include "tessel32.h"
#include "tessel32/store_error.h"

namespace tessel32 {

namespace {

bool SameIdentifier(std::string_view given, std::string_view id) {
  // Braces are stripped only when both are there and the rest has the identifier's length; each
  // given character is lowered and compared with kClassId as it stands.
  if (given.size() == id.size() + 2 && given.front() == '{' && given.back() == '}') {
    given = given.substr(1, given.size() - 2);
  }
  if (given.size() != id.size()) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(given[i])) != id[i]) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<ITessel32> CreateObject(std::string_view classId) {
  if (!SameIdentifier(classId, kClassId)) throw StoreError::Standard(err::kCannotCreateObject);
  return std::make_unique<Tessel32>();
}

}  // namespace tessel32
