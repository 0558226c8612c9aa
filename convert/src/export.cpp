// Exports: JSON and CSV into one string (or a file that appears whole), and
// Markdown into a folder of files.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "code_page.h"
#include "csv.h"
#include "layout.h"
#include "markdown.h"
#include "same_file.h"
#include "store_format.h"
#include "tessel32/record_bytes.h"
#include "tessel32/store_error.h"
#include "tessel32/whole_file.h"

namespace tessel_convert {

namespace {

// Records read at a time: about 4 MB of a store with the editor's schema.
constexpr int32_t kBlockBytes = 4 << 20;
// Records between two calls of the progress callback.
constexpr int64_t kProgressStep = 1000;

std::string SystemErrorText(int error) {
  return std::strerror(error);
}

// Walks every whole record of the store in blocks, telling `progress`.
template <typename Visit>
void ForEachRecord(tessel32::ITessel32& store, const Layout& layout, const Progress& progress,
                   Visit&& visit) {
  const int32_t total = store.RecordCount();
  const int32_t length = layout.recordLength();
  // Records per read, at least one: with a record length of 1000 bytes, 4194304 / 1000 gives 4194
  // records a block, and a record longer than 4 MB is read one at a time.
  const int32_t block = std::max(1, kBlockBytes / length);
  for (int32_t first = 0; first < total; first += block) {
    const std::string bytes = tessel32::ReadRecords(store, first, std::min(block, total - first));
    // The count comes from the bytes actually returned, which can be fewer than asked for.
    const auto count = static_cast<int32_t>(bytes.size() / static_cast<size_t>(length));
    for (int32_t i = 0; i < count; ++i) {
      const int32_t index = first + i;
      // Progress is told at indexes 0, 1000, 2000 and so on; a false answer cancels through
      // Cancelled.
      if (progress && index % kProgressStep == 0 && !progress(index, total)) throw Cancelled{};
      visit(index, bytes.data() + static_cast<size_t>(i) * static_cast<size_t>(length));
    }
    if (count < std::min(block, total - first)) break;  // the file was cut meanwhile
  }
  // A last call with total of total is made even for an empty store.
  if (progress && !progress(total, total)) throw Cancelled{};
}

bool IsDeleted(const char* record) {
  // The first byte of a record holds the deletion mark.
  return record[0] == tessel32::format::kDeletedMark;
}

// The fields list gives every column with its name, type and length, while each record, deleted
// ones included and flagged, carries only the valued columns.
void WriteJson(tessel32::ITessel32& store, const Layout& layout, std::string& out,
               const Progress& progress, int64_t& records) {
  out += "{\"fields\": [";
  bool first = true;
  for (const Column& column : layout.columns()) {
    out += first ? "\n  {\"name\": " : ",\n  {\"name\": ";
    first = false;
    AppendJsonString(column.name, out);
    out += ", \"type\": " + std::to_string(column.type) +
           ", \"length\": " + std::to_string(column.length) + "}";
  }
  out += "\n],\n\"records\": [";
  first = true;
  ForEachRecord(store, layout, progress, [&](int32_t, const char* record) {
    out += first ? "\n  {\"deleted\": " : ",\n  {\"deleted\": ";
    first = false;
    out += IsDeleted(record) ? "true" : "false";
    for (const Column& column : layout.columns()) {
      if (!column.valued) continue;
      out += ", ";
      AppendJsonString(column.name, out);
      out += ": ";
      bool quoted = false;
      // SpellValue sets quoted to tell a value to be written as a JSON string from one written as
      // it stands.
      const std::string value = SpellValue(column, record, quoted);
      if (quoted) {
        AppendJsonString(value, out);
      } else {
        out += value;
      }
    }
    out += "}";
    ++records;
  });
  out += "\n]}\n";
}

// The header and rows hold only valued columns; deleted records are left out and not counted, and
// rows end in CR LF as csv.h expects.
void WriteCsv(tessel32::ITessel32& store, const Layout& layout, std::string& out,
              const Progress& progress, int64_t& records) {
  bool first = true;
  for (const Column& column : layout.columns()) {
    if (!column.valued) continue;
    if (!first) out += ',';
    first = false;
    AppendCsvValue(column.name, out);
  }
  out += "\r\n";
  ForEachRecord(store, layout, progress, [&](int32_t, const char* record) {
    if (IsDeleted(record)) return;
    bool firstValue = true;
    for (const Column& column : layout.columns()) {
      if (!column.valued) continue;
      if (!firstValue) out += ',';
      firstValue = false;
      bool quoted = false;
      // quoted is ignored here: AppendCsvValue quotes by what the value holds.
      AppendCsvValue(SpellValue(column, record, quoted), out);
    }
    out += "\r\n";
    ++records;
  });
}

// Runs `work`, turning what it throws into the result.
template <typename Work>
ExportResult Guarded(const std::string& storeName, Work&& work) {
  // Cancelled sets the flag, and Failure, StoreError and bad_alloc become the problem, with the
  // store's name where no file is named; anything else is thrown on, and records counted before a
  // throw stay in the result.
  ExportResult result;
  try {
    work(result);
  } catch (const Cancelled&) {
    result.cancelled = true;
  } catch (Failure& failure) {
    if (failure.problem.file.empty()) failure.problem.file = storeName;
    result.problem = std::move(failure.problem);
  } catch (const tessel32::StoreError& e) {
    result.problem = Problem{.file = storeName, .reason = StoreErrorText(e)};
  } catch (const std::bad_alloc&) {
    result.problem = Problem{.file = storeName, .reason = "out of memory"};
  }
  return result;
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  // write may take fewer bytes than given, so the rest is written again; an interrupted call is
  // retried.
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw Failure{{.file = path, .reason = SystemErrorText(errno)}};
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace

ExportResult ExportToString(tessel32::ITessel32& store, Format format, std::string& out,
                            const std::string& storeName, const Progress& progress) {
  ExportResult result = Guarded(storeName, [&](ExportResult& r) {
    // Only JSON and CSV fit in one string; Markdown goes through ExportToFolder.
    if (format != Format::kJson && format != Format::kCsv) {
      throw Failure{{.reason = std::string(FormatName(format)) + " is not exported to one file"}};
    }
    const Layout layout(SpecsOfStore(store), store);
    CheckNamesApart(layout, format == Format::kJson);
    std::string text;
    if (format == Format::kJson) {
      WriteJson(store, layout, text, progress, r.records);
    } else {
      WriteCsv(store, layout, text, progress, r.records);
    }
    // out is set only once the whole text is made, so a failed or cancelled export leaves it as it
    // was.
    out = std::move(text);
  });
  return result;
}

ExportResult ExportToFile(tessel32::ITessel32& store, Format format, const std::string& path,
                          const std::string& storeName, const Progress& progress) {
  // A path that is the store itself is refused before any record is read.
  ExportResult refused =
      Guarded(storeName, [&](ExportResult&) { RefuseStoreAsOutput(store, path); });
  if (refused.problem) return refused;
  std::string text;
  // The whole export is built in memory before the output file is opened.
  ExportResult result = ExportToString(store, format, text, storeName, progress);
  if (result.problem || result.cancelled) return result;
  return Guarded(storeName, [&](ExportResult& r) {
    r.records = result.records;
    try {
      // WholeFile replaces a file already at the path only on Commit, and its StoreError is
      // reported against the output path rather than the store.
      tessel32::WholeFile file(path, tessel32::WhenNameTaken::kReplace);
      file.Append(text);
      file.Commit();
    } catch (const tessel32::StoreError& e) {
      throw Failure{{.file = path, .reason = e.description()}};
    }
  });
}

ExportResult ExportToFolder(tessel32::ITessel32& store, const std::string& folder,
                            const std::string& storeName, const Progress& progress) {
  return Guarded(storeName, [&](ExportResult& r) {
    const Layout layout(SpecsOfStore(store), store);
    // Both fields must exist and be text; other fields of the store are not written.
    const Column* name = layout.Find("Name");
    const Column* body = layout.Find("Clipling");
    if (name == nullptr || body == nullptr || name->type != tessel32::kTypeText ||
        body->type != tessel32::kTypeText) {
      throw Failure{{.reason = "Markdown needs a store with the text fields Name and Clipling"}};
    }
    // Every file made in memory first: a store that cannot be read writes none.
    std::vector<std::pair<std::string, std::string>> files;
    MarkdownFileNamer namer;
    ForEachRecord(store, layout, progress, [&](int32_t /*index*/, const char* record) {
      if (IsDeleted(record)) return;
      bool quoted = false;
      const std::string nameText = SpellValue(*name, record, quoted);
      // The name's text serves both for the file name, made by the namer, and for the rendered
      // content.
      files.emplace_back(namer.Next(nameText),
                         RenderMarkdown(nameText, SpellValue(*body, record, quoted)));
    });

    namespace fs = std::filesystem;
    std::error_code error;
    bool made = false;
    // symlink_status makes even a dangling link count as present; status then follows it, and an
    // existing path must be a folder and empty.
    if (fs::exists(fs::symlink_status(folder, error))) {
      if (!fs::is_directory(fs::status(folder, error))) {
        throw Failure{{.file = folder, .reason = "it is not a folder"}};
      }
      if (!fs::is_empty(folder, error)) {
        throw Failure{{.file = folder, .reason = "the output folder is not empty"}};
      }
    } else {
      // made records whether this call created the folder, so a failure removes only a folder it
      // made.
      made = fs::create_directories(folder, error);
      if (error) throw Failure{{.file = folder, .reason = error.message()}};
    }
    std::vector<std::string> written;
    try {
      for (const auto& [fileName, content] : files) {
        const std::string path = (fs::path(folder) / fileName).string();
        // A file name holds no separator (MarkdownFileNamer), and no file of
        // that name is followed or written over.
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) throw Failure{{.file = path, .reason = SystemErrorText(errno)}};
        // The path is kept before writing, so a file left half written is removed too.
        written.push_back(path);
        try {
          WriteAll(fd, content, path);
        } catch (...) {
          ::close(fd);
          throw;
        }
        // A failing close counts as a failed file.
        if (::close(fd) != 0) throw Failure{{.file = path, .reason = SystemErrorText(errno)}};
        ++r.records;
      }
    } catch (...) {
      // Any failure removes every file this call created and, once they are gone, the folder it
      // made; records go back to zero.
      for (const std::string& path : written) ::unlink(path.c_str());
      if (made) fs::remove(folder, error);
      r.records = 0;
      throw;
    }
  });
}

}  // namespace tessel_convert
