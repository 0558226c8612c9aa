// Imports, step by step: every input converted and checked into records
// held in memory (converter.h), then all the records appended at once, to
// the store there is or to a new one that appears only when it is whole.
#include <filesystem>
#include <memory>
#include <new>

#include "converter.h"
#include "import_testing.h"
#include "input_files.h"
#include "layout.h"
#include "same_file.h"
#include "signals_held.h"
#include "tessel32/factory.h"
#include "tessel32/record_bytes.h"
#include "tessel32/store_error.h"
#include "tessel32/whole_file.h"

namespace tessel_convert {

namespace {

namespace fs = std::filesystem;

// Runs `work`, turning what it throws into the result.
template <typename Work>
ImportResult GuardedImport(const std::string& storeName, Work&& work) {
  ImportResult result;
  try {
    work(result);
  } catch (const Cancelled&) {
    result = ImportResult{.cancelled = true};
  } catch (Failure& failure) {
    if (failure.problem.file.empty()) failure.problem.file = storeName;
    result = ImportResult{.problem = std::move(failure.problem)};
  } catch (const tessel32::StoreError& e) {
    result = ImportResult{.problem = Problem{.file = storeName, .reason = StoreErrorText(e)}};
  } catch (const std::bad_alloc&) {
    result = ImportResult{.problem = Problem{.file = storeName, .reason = "out of memory"}};
  }
  return result;
}

void AppendAll(tessel32::ITessel32& store, Converter& converter, const ImportOptions& options,
               ImportResult& result) {
  RecordBuilder& builder = converter.builder();
  result.truncated = builder.truncated();
  result.replaced = builder.replaced();
  result.records = builder.count();
  if (builder.count() == 0) return;
  builder.Finish();
  const SignalsHeld held;
  const int64_t total = builder.count();
  const auto tell = [&options, total](int64_t done) {
    if (options.recordProgress && !options.recordProgress(ImportStage::kAppending, done, total)) {
      // Thrown out of the store's append, which takes back what it wrote.
      throw Cancelled{};
    }
  };
  // The records are laid out whole a batch at a time as they are written.
  result.firstRecord = tessel32::AppendRecords(
      store, total, [&builder, &tell](char* out, int64_t first, int64_t count) {
        tell(first);
        builder.Write(out, first, count);
      });
}

void DefineSchema(tessel32::ITessel32& store, const std::vector<FieldSpec>& specs) {
  store.StartCreate();
  for (const FieldSpec& spec : specs) {
    if (spec.type == tessel32::kTypeText) {
      store.AddField(tessel32::FieldValue::Text(spec.name), tessel32::FieldValue::Int16(spec.type),
                     tessel32::FieldValue::Int16(spec.length));
    } else {
      store.AddField(tessel32::FieldValue::Text(spec.name), tessel32::FieldValue::Int16(spec.type));
    }
  }
}

// Builds the new store `storePath` with the converted records in a file
// nobody sees and names it only when it is whole: no other program reads a
// part of it, a killed import leaves nothing, and a store another program
// made at that name meanwhile is never written over (the import is refused
// instead and removes nothing).
void CreateStoreUnseen(tessel32::ITessel32& store, const std::string& storePath,
                       Converter& converter, const ImportOptions& options, ImportResult& result) {
  try {
    tessel32::WholeFile file(storePath, tessel32::WhenNameTaken::kRefuse);
    DefineSchema(store, converter.specs());
    store.CreateDb(file.openName());
    store.StartDb(file.openName());
    if (store.RecordLength() != converter.layout()->recordLength()) {
      throw Failure{{.reason = "the store made does not have the planned record length"}};
    }
    AppendAll(store, converter, options, result);
    store.StopDb();
    file.Commit();
    const auto written = tessel32::IdentityOfDescriptor(file.descriptor());
    if (const auto lost =
            written ? StoreFileLost(storePath, *written, result.records) : std::nullopt) {
      result.problem = Problem{.file = storePath, .reason = *lost};
    }
  } catch (const tessel32::StoreError& e) {
    if (store.DBOpen() == -1) store.StopDb();
    if (e.number() != tessel32::err::kFileAlreadyExists) throw;
    throw Failure{{.reason = "another program made a file of this name while the import ran; "
                             "import again to add the records to it"}};
  } catch (...) {
    if (store.DBOpen() == -1) store.StopDb();
    throw;
  }
  result.created = true;
}

}  // namespace

ImportResult ImportInto(tessel32::ITessel32& store, Format format,
                        const std::vector<std::string>& inputs, const ImportOptions& options,
                        const std::string& storeName) {
  return ImportIntoWith(store, format, inputs, options, storeName, JsonReading::kQuickFirst);
}

ImportResult ImportIntoFile(const std::string& storePath, Format format,
                            const std::vector<std::string>& inputs, const ImportOptions& options) {
  return ImportIntoFileWith(storePath, format, inputs, options, JsonReading::kQuickFirst);
}

ImportResult ImportIntoWith(tessel32::ITessel32& store, Format format,
                            const std::vector<std::string>& inputs, const ImportOptions& options,
                            const std::string& storeName, JsonReading reading) {
  return GuardedImport(storeName, [&](ImportResult& result) {
    RefuseStoreAsInput(store, ExpandInputs(inputs, format));
    Converter converter(format, options, store, reading);
    converter.UseLayout(SpecsOfStore(store));
    converter.ConvertFiles(inputs);
    AppendAll(store, converter, options, result);
  });
}

ImportResult ImportIntoFileWith(const std::string& storePath, Format format,
                                const std::vector<std::string>& inputs,
                                const ImportOptions& options, JsonReading reading) {
  std::unique_ptr<tessel32::ITessel32> store;
  return GuardedImport(storePath, [&](ImportResult& r) {
    store = tessel32::CreateObject(tessel32::kClassId);
    std::error_code error;
    if (fs::exists(storePath, error)) {
      store->StartDb(storePath);
      r = ImportIntoWith(*store, format, inputs, options, storePath, reading);
      // The records count only where the name still leads to the file they
      // went to.
      const auto written = tessel32::IdentityOfStore(*store);
      if (!r.problem && !r.cancelled && written) {
        if (const auto lost = StoreFileLost(storePath, *written, r.records)) {
          r.problem = Problem{.file = storePath, .reason = *lost};
        }
      }
      store->StopDb();
      return;
    }
    Converter converter(format, options, *store, reading);
    converter.ConvertFiles(inputs);
    CreateStoreUnseen(*store, storePath, converter, options, r);
  });
}

}  // namespace tessel_convert
