// Fuzzes the importers, whose files come from outside: the first byte picks
// the format (JSON, CSV, Markdown, text) and the target schema (the editor's
// or one of every field type), the rest is the file.  An import ends in
// records or a problem, never a crash or a hang; a problem leaves the store
// as it was; records that went in come out again: their JSON export
// imported into a new store gives the same file; and JSON read by the quick
// reader ends as it does read event by event (the same problem, or the same
// file).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "editor_schema.h"
#include "import_testing.h"
#include "memory_file_system.h"
#include "tessel32.h"
#include "tessel_convert/convert.h"

namespace {

using tessel32::FieldValue;
using tessel_convert::Format;

void CreateEveryTypeStore(tessel32::ITessel32& store, const std::string& path) {
  store.StartCreate();
  store.AddField(FieldValue::Text("Name"), FieldValue::Int16(0), FieldValue::Int16(12));
  int16_t type = 1;
  for (const char* name : {"Small", "Count", "Single", "Real", "Money", "When", "Byte"}) {
    store.AddField(FieldValue::Text(name), FieldValue::Int16(type++));
  }
  store.AddField(FieldValue::Text("Clipling"), FieldValue::Int16(0), FieldValue::Int16(40));
  store.CreateDb(path);
}

// The import reads files: one per process, written again for every input.
const std::string& InputPath() {
  static const std::string path = [] {
    std::string pattern = "/tmp/convert_fuzzer-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) std::abort();
    ::close(fd);
    return pattern;
  }();
  return path;
}

void WriteInput(const std::string& bytes) {
  std::ofstream(InputPath(), std::ios::binary | std::ios::trunc) << bytes;
}

void CreateStore(tessel32::ITessel32& store, bool everyType, const std::string& path) {
  if (everyType) {
    CreateEveryTypeStore(store, path);
  } else {
    tessel32::CreateEditorStore(store, path);
  }
}

std::string Outcome(const tessel_convert::ImportResult& result, const std::string& file) {
  if (result.problem) return "problem: " + result.problem->Message();
  return std::to_string(result.records) + " " + std::to_string(result.truncated) + " " +
         std::to_string(result.replaced) + " " + file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Format format = static_cast<Format>(data[0] & 3);
  const bool everyType = (data[0] & 4) != 0;
  const tessel_convert::ImportOptions options{
      .truncate = (data[0] & 8) != 0, .replaceUnmappable = (data[0] & 16) != 0, .progress = {}};
  WriteInput(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));

  tessel32::MemoryFileSystem mem;
  tessel32::Tessel32 store(&mem);
  CreateStore(store, everyType, "s");
  store.StartDb("s");
  const std::string before = mem.files["s"];
  const tessel_convert::ImportResult result =
      tessel_convert::ImportInto(store, format, {InputPath()}, options, "s");
  if (format == Format::kJson) {
    tessel32::Tessel32 events(&mem);
    CreateStore(events, everyType, "events");
    events.StartDb("events");
    const tessel_convert::ImportResult byEvents = tessel_convert::ImportIntoWith(
        events, format, {InputPath()}, options, "s", tessel_convert::JsonReading::kEventsOnly);
    if (Outcome(byEvents, mem.files["events"]) != Outcome(result, mem.files["s"])) std::abort();
  }
  if (result.problem || result.records == 0) {
    if (mem.files["s"] != before) std::abort();
    return 0;
  }
  if (store.RecordCount() != result.records) std::abort();

  std::string json;
  if (tessel_convert::ExportToString(store, Format::kJson, json, "s").problem) std::abort();
  WriteInput(json);
  tessel32::Tessel32 copy(&mem);
  CreateStore(copy, everyType, "copy");
  copy.StartDb("copy");
  const tessel_convert::ImportResult back =
      tessel_convert::ImportInto(copy, Format::kJson, {InputPath()}, {}, "copy");
  if (back.problem || mem.files["copy"] != mem.files["s"]) std::abort();
  return 0;
}
