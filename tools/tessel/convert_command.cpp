/*
 * Implements the export and import subcommands. Parse reads the shared options into a CommandLine,
 * and Export or Import checks the operands and hands the work to tessel_convert. Export opens an
 * existing store and sends its records to standard output, a file or a Markdown folder. Import
 * takes its format from --format or from the first input's name, then reports how many records
 * were written and their record numbers. The exit status is 2 for a command line not understood, 1
 * for a problem during the work, and 0 otherwise.
 */
#include "convert_command.h"

#include <filesystem>
#include <optional>

#include "tessel32/factory.h"
#include "tessel32/store_error.h"
#include "tessel_convert/convert.h"

namespace tessel {

namespace {

namespace fs = std::filesystem;
using tessel_convert::Format;

// Printed both for wrong operands and after any option Parse rejects.
constexpr const char* kExportUsage =
    "usage: tessel export STORE [--format json|csv|markdown] [--output PATH]\n";
constexpr const char* kImportUsage =
    "usage: tessel import STORE INPUT... [--format json|csv|markdown|text] [--truncate]\n"
    "                     [--replace-unmappable]\n";

// Format and output stay unset when not given, so Export can default to JSON and Import can guess
// from a name.
struct CommandLine {
  std::vector<std::string> operands;
  std::optional<Format> format;
  std::optional<std::string> output;
  bool truncate = false;
  bool replaceUnmappable = false;
};

// Reads the options; nullopt (after a message) for one not understood.
std::optional<CommandLine> Parse(const std::vector<std::string>& args, bool import,
                                 std::ostream& err) {
  CommandLine line;
  // Options and operands may come in any order, and a repeated option overwrites the earlier one.
  // Any argument not starting with "--" is an operand, so "-x" is taken as a file name.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--format" || arg == "--output") {
      if (i + 1 == args.size()) {
        err << "tessel: " << arg << " needs a value\n";
        return std::nullopt;
      }
      // The value is taken whatever it is, so "--format --truncate" reads "--truncate" as a format
      // name and rejects it.
      const std::string& value = args[++i];
      if (arg == "--output" && !import) {
        line.output = value;
        continue;
      }
      if (arg == "--output") {
        err << "tessel: import takes no --output\n";
        return std::nullopt;
      }
      line.format = tessel_convert::FormatFromName(value);
      // The text format can only be read, so export refuses it.
      if (!line.format || (!import && *line.format == Format::kText)) {
        err << "tessel: not a format to " << (import ? "import" : "export") << ": " << value
            << "\n";
        return std::nullopt;
      }
    } else if (import && arg == "--truncate") {
      line.truncate = true;
    } else if (import && arg == "--replace-unmappable") {
      line.replaceUnmappable = true;
    } else if (arg.starts_with("--")) {
      err << "tessel: not an option: " << arg << "\n";
      return std::nullopt;
    } else {
      line.operands.push_back(arg);
    }
  }
  return line;
}

// The format an input's name suggests: .json, .csv, .md or a folder (of
// Markdown files); else none.
std::optional<Format> GuessFormat(const std::string& input) {
  // With the error_code overload, a path that cannot be checked counts as no folder instead of
  // throwing.
  std::error_code error;
  // A folder is checked before the extension, so a folder named "x.json" still counts as Markdown.
  if (fs::is_directory(input, error)) return Format::kMarkdown;
  const std::string extension = fs::path(input).extension().string();
  if (extension == ".json") return Format::kJson;
  if (extension == ".csv") return Format::kCsv;
  if (extension == ".md") return Format::kMarkdown;
  return std::nullopt;
}

// For example, 1 gives "1 record" and 0 gives "0 records".
std::string Plural(int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

int Export(const CommandLine& line, std::ostream& out, std::ostream& err) {
  if (line.operands.size() != 1) {
    err << kExportUsage;
    return 2;
  }
  const std::string& storePath = line.operands[0];
  const Format format = line.format.value_or(Format::kJson);
  // A Markdown export is a folder of files, so it has no standard output form.
  if (format == Format::kMarkdown && !line.output) {
    err << "tessel export: markdown is written into a folder: give --output FOLDER\n";
    return 2;
  }
  std::error_code error;
  // Opening a missing store would make an empty one.
  if (!fs::is_regular_file(storePath, error)) {
    err << "tessel export: " << storePath << ": there is no such store file\n";
    return 1;
  }
  std::unique_ptr<tessel32::ITessel32> store;
  tessel_convert::ExportResult result;
  try {
    store = tessel32::CreateObject(tessel32::kClassId);
    store->StartDb(storePath);
  } catch (const tessel32::StoreError& e) {
    err << "tessel export: " << storePath << ": error " << e.number() << " " << e.source() << ": "
        << e.description() << "\n";
    return 1;
  }
  // Stays empty for file and folder exports, so nothing is written to out for them.
  std::string text;
  if (format == Format::kMarkdown) {
    result = tessel_convert::ExportToFolder(*store, *line.output, storePath);
  } else if (line.output) {
    result = tessel_convert::ExportToFile(*store, format, *line.output, storePath);
  } else {
    result = tessel_convert::ExportToString(*store, format, text, storePath);
  }
  if (result.problem) {
    err << "tessel export: " << result.problem->Message() << "\n";
    return 1;
  }
  // The flush makes a failed write show in the stream state checked next.
  out << text << std::flush;
  if (!out) {
    err << "tessel export: the output could not be written\n";
    return 1;
  }
  // The count goes to err only when the data went to a file or folder, so standard output holds
  // nothing but exported data.
  if (line.output) {
    err << "exported " << Plural(result.records, "record", "records") << " to " << *line.output
        << "\n";
  }
  return 0;
}

int Import(const CommandLine& line, std::ostream& out, std::ostream& err) {
  if (line.operands.size() < 2) {
    err << kImportUsage;
    return 2;
  }
  const std::string& storePath = line.operands[0];
  const std::vector<std::string> inputs(line.operands.begin() + 1, line.operands.end());
  // Only the first input's name is looked at; every input is then read in that one format.
  const std::optional<Format> format = line.format ? line.format : GuessFormat(inputs[0]);
  if (!format) {
    err << "tessel import: give --format: the name " << inputs[0] << " does not tell it\n";
    return 2;
  }
  tessel_convert::ImportOptions options;
  options.truncate = line.truncate;
  options.replaceUnmappable = line.replaceUnmappable;
  const tessel_convert::ImportResult result =
      tessel_convert::ImportIntoFile(storePath, *format, inputs, options);
  if (result.problem) {
    err << "tessel import: " << result.problem->Message() << "\n";
    // Records written to a store its name no longer leads to are said so
    // in the problem itself.
    if (result.records == 0) err << "tessel import: nothing was imported\n";
    return 1;
  }
  out << "imported " << Plural(result.records, "record", "records") << " into " << storePath;
  if (result.records > 0) {
    // A firstRecord of 5 with 3 records prints "(records 5 to 7)".
    out << " (records " << result.firstRecord << " to " << result.firstRecord + result.records - 1
        << ")";
  }
  out << "\n";
  // These counts print whenever their option was given, even when they are zero.
  if (line.truncate) out << "--truncate cut " << Plural(result.truncated, "text", "texts") << "\n";
  if (line.replaceUnmappable) {
    out << "--replace-unmappable put \"?\" in " << Plural(result.replaced, "text", "texts") << "\n";
  }
  return 0;
}

}  // namespace

int RunConvertCommand(const std::string& command, const std::vector<std::string>& args,
                      std::ostream& out, std::ostream& err) {
  // Any command other than "import" runs as export; main passes only these two.
  const bool import = command == "import";
  const std::optional<CommandLine> line = Parse(args, import, err);
  // Parse has already said what was wrong, and the usage follows its message.
  if (!line) {
    err << (import ? kImportUsage : kExportUsage);
    return 2;
  }
  return import ? Import(*line, out, err) : Export(*line, out, err);
}

}  // namespace tessel
