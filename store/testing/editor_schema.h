// The editor's data file schema, Name text 35 and Clipling text 3300, for the
// tests, benchmarks and fuzzers that work on files like the editor's.  The
// editor's own is editor/data_file_schema.h; the two must agree.
#pragma once

#include <cstdint>
#include <string>

#include "tessel32/itessel32.h"

namespace tessel32 {

inline constexpr int16_t kEditorNameLength = 35;
inline constexpr int16_t kEditorBodyLength = 3300;
// Such a file's header and descriptors, and each record's bytes (the
// deletion flag and the two fields).
inline constexpr int64_t kEditorHeaderBytes = 168;
inline constexpr int64_t kEditorRecordLength = 1 + kEditorNameLength + kEditorBodyLength;

// Writes a store file of that schema at `path` through `store`: StartCreate,
// the two AddFields and CreateDb.  The file is not opened.
void CreateEditorStore(ITessel32& store, const std::string& path);

}  // namespace tessel32
