/*
 * Compares files by the identity tessel32 reports for a path or an open store, not by name. It
 * refuses a store as an input or as the output of its own conversion, and after an import it says
 * in words whether the store's path still leads to the file that was written.
 */
#include "same_file.h"

#include "layout.h"

namespace tessel_convert {

void RefuseStoreAsInput(const tessel32::ITessel32& store, const std::vector<std::string>& files) {
  const std::optional<tessel32::FileIdentity> storeFile = tessel32::IdentityOfStore(store);
  // A store with no file identity has nothing to compare against, so every input passes.
  if (!storeFile) return;
  for (const std::string& file : files) {
    if (tessel32::IdentityOfPath(file) == storeFile) {
      throw Failure{{.file = file,
                     .reason = "this is the store being imported into; it cannot be read as "
                               "an input of its own import"}};
    }
  }
}

void RefuseStoreAsOutput(const tessel32::ITessel32& store, const std::string& path) {
  const std::optional<tessel32::FileIdentity> storeFile = tessel32::IdentityOfStore(store);
  if (storeFile && tessel32::IdentityOfPath(path) == storeFile) {
    throw Failure{
        {.file = path, .reason = "this is the store being exported; give another output file"}};
  }
}

std::optional<std::string> StoreFileLost(const std::string& path,
                                         const tessel32::FileIdentity& written, int64_t records) {
  const std::optional<tessel32::FileIdentity> now = tessel32::IdentityOfPath(path);
  if (now == written) return std::nullopt;
  // Example: 1 gives "1 record was", and 3 gives "3 records were".
  const std::string appended =
      std::to_string(records) + (records == 1 ? " record was" : " records were");
  // Here nullopt means the path leads to no file at all, so it can never equal `written`.
  if (!now) {
    return "the store file was deleted or moved while the import ran: the " + appended +
           " written to it, and no file at this name has them";
  }
  return "the store file was replaced by another file while the import ran: the " + appended +
         " written to the file that was there before, not to the one there now";
}

}  // namespace tessel_convert
