// Moving records out of a store and into one: JSON, CSV, a folder of
// Markdown files, and plain text files.  Built on the store's public surface
// and free of Qt, so the shell and the editor call the same functions.
//
// Formats:
//   JSON      {"fields": [{"name", "type", "length"}, ...], "records":
//             [{"deleted": false, "<field>": value, ...}, ...]}, every record
//             in file order.  Texts lose their trailing blanks; integers and
//             bytes are numbers; single and double numbers that read back to
//             the same bits (a value JSON cannot spell, such as infinity or a
//             NaN, is a string: "Infinity", "-Infinity", "0x<hex bits>");
//             currency a decimal string; a date "YYYY-MM-DD" or
//             "YYYY-MM-DD HH:MM:SS", or its day number where the text would
//             not read back to the same bits.
//   CSV       RFC 4180, UTF-8, CR LF rows: a header row of field names, then
//             one row a live record, values spelt as in JSON.
//   Markdown  for a store with text fields Name and Clipling: one file a live
//             record, "NNNNN-<name>.md" (NNNNN the record's index), holding
//             "# <name>", a blank line and the body in a fenced code block.
//   Text      (import only) each file whole is a body, its name without
//             extension the name.
//
// Every text is UTF-8 outside the store and Windows-1252 inside it.  An
// import converts and checks every record before it writes a byte; then all
// are appended at once, whole or not at all (tessel32/record_bytes.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessel32/field_def.h"
#include "tessel32/itessel32.h"

namespace tessel_convert {

enum class Format { kJson, kCsv, kMarkdown, kText };

// "json", "csv", "markdown", "text" (any letter case); nullopt otherwise.
std::optional<Format> FormatFromName(std::string_view name);
const char* FormatName(Format format);

// What went wrong, and where: the file (an input, the output, or the store),
// the record ("record 3" for an index into a JSON document's records, "line
// 12" in a CSV file or a malformed JSON file; empty where the file is the
// record or none is concerned), the field (its name, or empty) and the
// reason.
struct Problem {
  std::string file = {};
  std::string record = {};
  std::string field = {};
  std::string reason = {};

  // "notes.csv, line 4, field \"Name\": ..." with the parts there are, the
  // control characters spelt out ("\\t", "\\r", "\\n", "\\x1B", C1 as "\\u009B").
  std::string Message() const;
};

// Told now and then how much of how much is done (an export counts records,
// an import its input files); returning false cancels the work before
// anything is written.
using Progress = std::function<bool(int64_t done, int64_t total)>;

struct ExportResult {
  std::optional<Problem> problem = {};
  bool cancelled = false;
  int64_t records = 0;  // records written (JSON: all, deleted ones too)
};

// The whole export of the open store `store` in `format` (JSON or CSV) into
// `out`.  `storeName` names the store in a problem.
ExportResult ExportToString(tessel32::ITessel32& store, Format format, std::string& out,
                            const std::string& storeName, const Progress& progress = {});

// The same written to the file `path`, which appears whole or not at all
// (tessel32/whole_file.h): a file replaced there keeps its mode and owner,
// and a symbolic link stays one, the file behind it replaced.  An output
// that is the store itself (by any name or link) is refused.
ExportResult ExportToFile(tessel32::ITessel32& store, Format format, const std::string& path,
                          const std::string& storeName, const Progress& progress = {});

// A Markdown file for every live record of `store` in the folder `folder`,
// made when missing; an existing folder that is not empty is refused.  On a
// failure the files written are removed again.
ExportResult ExportToFolder(tessel32::ITessel32& store, const std::string& folder,
                            const std::string& storeName, const Progress& progress = {});

// The two stages of an import: its files read and converted into records
// held in memory, then those records appended to the store.
enum class ImportStage { kReading, kAppending };

// Told how many records an import has done: while reading, every few
// thousand records read (`total` 0: not known yet); while appending, before
// each batch is written, the records written so far of those to write.
// Returning false cancels: before the append nothing is written; during it
// every record appended is taken back, the store left as it was.
using RecordProgress = std::function<bool(ImportStage stage, int64_t done, int64_t total)>;

struct ImportOptions {
  // Cut texts too long for their field instead of refusing them.
  bool truncate = false;
  // Store "?" for characters outside Windows-1252 instead of refusing them.
  bool replaceUnmappable = false;
  Progress progress;
  RecordProgress recordProgress = {};
};

struct ImportResult {
  std::optional<Problem> problem = {};
  bool cancelled = false;
  bool created = false;      // the store file was made by this import
  int32_t firstRecord = -1;  // index of the first record appended
  // Records appended: none with a problem, except where the store's name no
  // longer led to the file they went to (deleted or replaced meanwhile,
  // which the problem says).
  int32_t records = 0;
  int64_t truncated = 0;     // texts cut (with ImportOptions::truncate)
  int64_t replaced = 0;      // texts that had characters replaced by "?"
};

// Appends the records of the files `inputs` (a folder stands for its files
// in name order, "*.md" ones for Markdown) to the open store `store`.
// JSON and CSV values go to the fields of the same name (compared as the
// store compares names: trimmed, any letter case); Markdown and text fill
// the fields Name and Clipling.  A problem, a cancel or a failed write
// appends nothing; an input that is the store itself is refused.
ImportResult ImportInto(tessel32::ITessel32& store, Format format,
                        const std::vector<std::string>& inputs, const ImportOptions& options,
                        const std::string& storeName);

// The same for the store file `storePath`, opened for the import and closed
// after it.  A missing store file is made with the schema of the first JSON
// document, or for the other formats the editor's (Name text 35, Clipling
// text 3300), and appears at its name only when every record is in it: a
// problem, a cancel or a killed process leaves no file behind, and when
// another program makes a file of that name meanwhile, the import is
// refused and leaves that file as it is.  When the path no longer leads to
// the store written to once the records are in (deleted or replaced
// meanwhile), the result says so as a problem beside the records' count.
ImportResult ImportIntoFile(const std::string& storePath, Format format,
                            const std::vector<std::string>& inputs, const ImportOptions& options);

}  // namespace tessel_convert
