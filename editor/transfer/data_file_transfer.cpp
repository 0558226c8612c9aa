#include "transfer/data_file_transfer.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "app/app_identity.h"
#include "tessel32/factory.h"
#include "tessel32/store_error.h"

namespace clipcase {

using tessel_convert::Problem;

namespace {

// Runs `work` on an object of the library's own, open on `dataFile`; a
// problem when the file cannot be opened.  The object is closed after.
template <typename Result, typename Work>
Result onDataFile(const std::string& dataFile, Work&& work) {
  std::error_code error;
  // Opening a missing store file would make an empty one.
  if (!std::filesystem::is_regular_file(dataFile, error)) {
    return Result{.problem = Problem{.file = dataFile, .reason = "the data file is not there"}};
  }
  std::unique_ptr<tessel32::ITessel32> store;
  try {
    store = tessel32::CreateObject(kStoreClassId);
    store->StartDb(dataFile);
  } catch (const tessel32::StoreError& e) {
    return Result{.problem = Problem{.file = dataFile, .reason = e.description()}};
  }
  Result result = work(*store);
  try {
    store->StopDb();
  } catch (const tessel32::StoreError&) {
    // Closing only lets go of the file; what was written stays written.
  }
  return result;
}

}  // namespace

tessel_convert::ImportResult importIntoDataFile(const std::string& dataFile,
                                                tessel_convert::Format format,
                                                const std::vector<std::string>& inputs,
                                                const tessel_convert::ImportOptions& options) {
  return onDataFile<tessel_convert::ImportResult>(dataFile, [&](tessel32::ITessel32& store) {
    return tessel_convert::ImportInto(store, format, inputs, options, dataFile);
  });
}

tessel_convert::ExportResult exportDataFile(const std::string& dataFile,
                                            tessel_convert::Format format,
                                            const std::string& target,
                                            const tessel_convert::Progress& progress) {
  return onDataFile<tessel_convert::ExportResult>(dataFile, [&](tessel32::ITessel32& store) {
    if (format == tessel_convert::Format::kMarkdown) {
      return tessel_convert::ExportToFolder(store, target, dataFile, progress);
    }
    return tessel_convert::ExportToFile(store, format, target, dataFile, progress);
  });
}

}  // namespace clipcase
