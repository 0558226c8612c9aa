// Imports: every input converted and checked into one buffer of records,
// then appended at once.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "byte_count.h"
#include "code_page.h"
#include "csv.h"
#include "json_fast.h"
#include "layout.h"
#include "markdown.h"
#include "tessel32/factory.h"
#include "tessel32/record_bytes.h"
#include "tessel32/store_error.h"

namespace tessel_convert {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The editor's schema, for a store an import makes from other formats.
constexpr int16_t kEditorNameLength = 35;
constexpr int16_t kEditorBodyLength = 3300;

std::string Count(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

HugeBuffer ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw Failure{{.file = path, .reason = std::strerror(errno)}};
  HugeBuffer content;
  try {
    struct stat status {};
    if (::fstat(fd, &status) != 0) throw Failure{{.file = path, .reason = std::strerror(errno)}};
    if (S_ISDIR(status.st_mode)) throw Failure{{.file = path, .reason = "it is a folder"}};
    // The size where it is known, a byte more to see the end, and the quick
    // JSON reader's padding; a file that grows meanwhile, or has no size (a
    // pipe), is read on.
    content.Reserve(S_ISREG(status.st_mode) ? static_cast<size_t>(status.st_size) + 1 + kJsonPadding
                                            : 1 << 16);
    while (true) {
      if (content.room() == 0) content.Reserve(content.size() + 1);
      const ssize_t n = ::read(fd, content.end(), content.room());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw Failure{{.file = path, .reason = std::strerror(errno)}};
      if (n == 0) break;
      content.Grow(static_cast<size_t>(n));
    }
    // The quick JSON reader reads a little past the end.
    if (content.room() < kJsonPadding) content.Reserve(content.size() + kJsonPadding);
    std::memset(content.end(), 0, kJsonPadding);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return content;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

// A folder stands for its files in name order (for Markdown, its *.md ones).
std::vector<std::string> ExpandInputs(const std::vector<std::string>& inputs, Format format) {
  std::vector<std::string> files;
  for (const std::string& input : inputs) {
    std::error_code error;
    if (!fs::is_directory(input, error)) {
      files.push_back(input);
      continue;
    }
    std::vector<std::string> inFolder;
    for (const fs::directory_entry& entry : fs::directory_iterator(input, error)) {
      if (!entry.is_regular_file(error)) continue;
      if (format == Format::kMarkdown && entry.path().extension() != ".md") continue;
      inFolder.push_back(entry.path().string());
    }
    if (error) throw Failure{{.file = input, .reason = error.message()}};
    std::sort(inFolder.begin(), inFolder.end());
    files.insert(files.end(), inFolder.begin(), inFolder.end());
  }
  return files;
}

// Line (from 1) of byte `offset` in `text`.
int64_t LineOf(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<int64_t>(CountByte(text.substr(0, offset), '\n'));
}

std::vector<FieldSpec> EditorSpecs() {
  return {{"Name", tessel32::kTypeText, kEditorNameLength},
          {"Clipling", tessel32::kTypeText, kEditorBodyLength}};
}

// The schema a JSON document's "fields" declare, for a store the import makes.
std::vector<FieldSpec> SpecsOfJson(const json& fieldsValue) {
  const json* fields = &fieldsValue;
  if (!fields->is_array()) {
    throw Failure{{.reason = "there is no \"fields\" array to make the store from"}};
  }
  if (fields->size() > 100) throw Failure{{.reason = "a store has at most 100 fields"}};
  std::vector<FieldSpec> specs;
  for (size_t i = 0; i < fields->size(); ++i) {
    const json& field = (*fields)[i];
    const std::string where = "fields[" + std::to_string(i) + "]";
    const auto name = field.is_object() ? field.find("name") : field.end();
    const auto type = field.is_object() ? field.find("type") : field.end();
    if (!field.is_object() || name == field.end() || !name->is_string() || type == field.end() ||
        !type->is_number_integer()) {
      throw Failure{
          {.record = where, .reason = "a field needs a \"name\" text and a \"type\" number"}};
    }
    const std::string utf8Name = name->get<std::string>();
    const Encoded encoded = EncodeTo1252(utf8Name);
    if (encoded.invalidAt || encoded.unmappable > 0 || encoded.bytes.size() > 50) {
      throw Failure{{.record = where,
                     .field = utf8Name,
                     .reason = "a field name is at most 50 characters of Windows-1252"}};
    }
    FieldSpec spec{encoded.bytes, 0, 0};
    const int64_t typeCode = type->get<int64_t>();
    if (typeCode < 0 || typeCode > 9) {
      throw Failure{{.record = where, .field = utf8Name, .reason = "the type is not 0 to 9"}};
    }
    spec.type = static_cast<int16_t>(typeCode);
    if (spec.type == tessel32::kTypeText) {
      const auto length = field.find("length");
      if (length == field.end() || !length->is_number_integer() || length->get<int64_t>() < 0 ||
          length->get<int64_t>() > INT16_MAX) {
        throw Failure{{.record = where,
                       .field = utf8Name,
                       .reason = "a text field needs a \"length\" of 0 to 32767"}};
      }
      spec.length = static_cast<int16_t>(length->get<int64_t>());
    }
    specs.push_back(std::move(spec));
  }
  return specs;
}

// Blocks the signals that end a program from the terminal or the session
// while the records are appended, so the append finishes (or is taken back)
// before one of them ends the process; it is delivered afterwards.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Converts the inputs, one file after another, into records for a layout:
// the store's, or for a store still to be made the first JSON document's
// (other formats: the editor's).
class Converter : public JsonTarget {
 public:
  Converter(Format format, const ImportOptions& options, const tessel32::ITessel32& store,
            JsonReading reading)
      : format_(format), options_(options), store_(store), reading_(reading) {}

  void UseLayout(std::vector<FieldSpec> specs) {
    specs_ = std::move(specs);
    layout_.emplace(specs_, store_);
    builder_.emplace(*layout_, options_);
  }
  const std::vector<FieldSpec>& specs() const { return specs_; }
  const Layout* layout() const override { return layout_ ? &*layout_ : nullptr; }
  RecordBuilder& builder() override { return *builder_; }
  void FieldsRead(const json& fields) override {
    if (!layout_) UseLayout(SpecsOfJson(fields));
  }

  void ConvertFiles(const std::vector<std::string>& inputs) {
    const std::vector<std::string> files = ExpandInputs(inputs, format_);
    const auto total = static_cast<int64_t>(files.size());
    for (int64_t i = 0; i < total; ++i) {
      if (options_.progress && !options_.progress(i, total)) throw Cancelled{};
      const std::string& file = files[static_cast<size_t>(i)];
      try {
        currentStem_ = fs::path(file).stem().string();
        const HugeBuffer content = ReadWholeFile(file);
        ConvertFile(WithoutByteOrderMark(content.view()));
      } catch (Failure& failure) {
        if (failure.problem.file.empty()) failure.problem.file = file;
        throw;
      }
    }
    if (options_.progress && !options_.progress(total, total)) throw Cancelled{};
    if (!layout_) UseLayout(format_ == Format::kJson ? std::vector<FieldSpec>{} : EditorSpecs());
  }

 private:
  void ConvertFile(std::string_view text) {
    if (format_ == Format::kJson) {
      ConvertJson(text);
      return;
    }
    if (!layout_) UseLayout(EditorSpecs());
    if (format_ == Format::kCsv) {
      ConvertCsv(text);
    } else {
      ConvertClipling(text);
    }
  }

  const Column& Require(std::string_view name, int16_t type) {
    const Column* column = layout_->Find(name);
    if (column == nullptr || column->type != type) {
      throw Failure{
          {.field = std::string(name), .reason = "the store has no text field of this name"}};
    }
    return *column;
  }

  const Column& Named(std::string_view name) {
    const Column* column = layout_->Find(name);
    if (column == nullptr) {
      throw Failure{{.field = std::string(name), .reason = "the store has no field of this name"}};
    }
    return *column;
  }

  // Reads a JSON document event by event, without a tree of the whole of it:
  // "fields" is kept as a small tree, for a store still to be made; every
  // record of "records" goes straight into the record builder.  Other
  // members are passed over.
  class JsonReader {
   public:
    JsonReader(Converter& converter, std::string_view text) : converter_(converter), text_(text) {}

    void Read() {
      json::sax_parse(text_, this);
      if (!sawRecords_) throw Failure{{.reason = "there is no \"records\" array"}};
      if (!converter_.layout_) converter_.UseLayout(SpecsOfJson(fields_));
    }

    bool null() {
      return Scalar(
          Kind::kNull, [] {}, [] { return json(); });
    }
    bool boolean(bool value) {
      return Scalar(
          Kind::kBoolean,
          [&] {
            if (!deletedKey_) Fail("the value is not a text or a number");
            converter_.builder_->SetDeleted(value);
          },
          [&] { return json(value); });
    }
    bool number_integer(json::number_integer_t value) {
      return Scalar(
          Kind::kOther, [&] { converter_.builder_->SetInteger(*column_, value, false); },
          [&] { return json(value); });
    }
    bool number_unsigned(json::number_unsigned_t value) {
      return Scalar(
          Kind::kOther,
          [&] {
            converter_.builder_->SetInteger(*column_, static_cast<int64_t>(value),
                                            value > INT64_MAX);
          },
          [&] { return json(value); });
    }
    bool number_float(json::number_float_t value, const std::string& text) {
      return Scalar(
          Kind::kOther,
          [&] {
            // The number as written: a single or a currency amount read from
            // the digits themselves, not from the double nearest to them.
            if (column_->type == tessel32::kTypeText) {
              converter_.builder_->SetReal(*column_, value);
            } else {
              converter_.builder_->SetFromText(*column_, text);
            }
          },
          [&] { return json(value); });
    }
    bool string(std::string& value) {
      return Scalar(
          Kind::kOther, [&] { converter_.builder_->SetText(*column_, value); },
          [&] { return json(value); });
    }
    bool binary(json::binary_t&) {
      return Scalar(
          Kind::kOther, [] {}, [] { return json(); });
    }

    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& name) {
      if (where_ == Where::kRoot) {
        rootKey_ = name;
      } else if (where_ == Where::kFields) {
        fieldKey_ = name;
      } else if (where_ == Where::kRecord) {
        deletedKey_ = name == "deleted";
        key_ = name;
        column_ = deletedKey_ ? nullptr : converter_.layout_->Find(name);
        if (!deletedKey_ && column_ == nullptr) Fail("the store has no field of this name");
      }
      return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) {
      std::string reason = e.what();
      reason.erase(0, std::min(reason.size(), reason.find("] ") + 2));
      throw Failure{
          {.record = "line " + std::to_string(LineOf(text_, position > 0 ? position - 1 : 0)),
           .reason = "malformed JSON: " + reason}};
    }

   private:
    enum class Where { kTop, kRoot, kFields, kRecords, kRecord, kSkip, kDone };

    [[noreturn]] void Fail(std::string reason) {
      throw Failure{{.record = "record " + std::to_string(index_),
                     .field = where_ == Where::kRecord ? key_ : std::string(),
                     .reason = std::move(reason)}};
    }

    enum class Kind { kNull, kBoolean, kOther };

    // A value that holds no other: `apply` stores it in a record, `make`
    // makes it a tree node where the document is kept.
    template <typename Apply, typename Make>
    bool Scalar(Kind kind, Apply&& apply, Make&& make) {
      switch (where_) {
        case Where::kTop:
          throw Failure{{.reason = "the document is not a JSON object"}};
        case Where::kRoot:
          if (rootKey_ == "records") throw Failure{{.reason = "there is no \"records\" array"}};
          if (rootKey_ == "fields") {
            fields_ = make();
            FieldsRead();
          }
          return true;
        case Where::kFields:
          AddToFields(make());
          return true;
        case Where::kRecords:
          ++index_;
          Fail("a record is not a JSON object");
        case Where::kRecord:
          if (deletedKey_ && kind != Kind::kBoolean) {
            Fail("the deletion flag is not true or false");
          }
          try {
            if (kind != Kind::kNull) apply();
          } catch (Failure& failure) {
            failure.problem.record = "record " + std::to_string(index_);
            throw;
          }
          return true;
        default:
          return true;
      }
    }

    // An object or an array begins; only where the document is kept does it
    // become a tree node.
    bool Open(bool isObject) {
      const auto container = [isObject] { return isObject ? json::object() : json::array(); };
      switch (where_) {
        case Where::kTop:
          if (!isObject) throw Failure{{.reason = "the document is not a JSON object"}};
          where_ = Where::kRoot;
          return true;
        case Where::kRoot:
          if (rootKey_ == "records") {
            if (isObject) throw Failure{{.reason = "there is no \"records\" array"}};
            StartRecords();
          } else if (rootKey_ == "fields") {
            fields_ = container();
            stack_.assign(1, &fields_);
            where_ = Where::kFields;
          } else {
            where_ = Where::kSkip;
            skipDepth_ = 1;
          }
          return true;
        case Where::kFields:
          AddToFields(container());
          return true;
        case Where::kRecords:
          ++index_;
          if (!isObject) Fail("a record is not a JSON object");
          converter_.builder_->Begin();
          where_ = Where::kRecord;
          return true;
        case Where::kRecord:
          Fail("the value is not a text or a number");
        case Where::kSkip:
          ++skipDepth_;
          return true;
        default:
          return true;
      }
    }

    bool Close() {
      switch (where_) {
        case Where::kRoot:
          where_ = Where::kDone;
          break;
        case Where::kFields:
          stack_.pop_back();
          if (stack_.empty()) FieldsRead();
          break;
        case Where::kRecords:
          where_ = Where::kRoot;
          break;
        case Where::kRecord:
          where_ = Where::kRecords;
          break;
        case Where::kSkip:
          if (--skipDepth_ == 0) where_ = Where::kRoot;
          break;
        default:
          break;
      }
      return true;
    }

    void AddToFields(json value) {
      json& parent = *stack_.back();
      json* child;
      if (parent.is_array()) {
        parent.push_back(std::move(value));
        child = &parent.back();
      } else {
        child = &(parent[fieldKey_] = std::move(value));
      }
      if (child->is_structured()) stack_.push_back(child);
    }

    void FieldsRead() {
      where_ = Where::kRoot;
      sawFields_ = true;
      // A store still to be made takes its schema from here.
      if (!converter_.layout_) converter_.UseLayout(SpecsOfJson(fields_));
    }

    void StartRecords() {
      if (sawRecords_) throw Failure{{.reason = "the document has two \"records\" arrays"}};
      sawRecords_ = true;
      if (!converter_.layout_) {
        throw Failure{{.reason = "\"fields\" must come before \"records\" for a store to be made "
                                 "from them"}};
      }
      // No more records than opening braces.
      converter_.builder_->Reserve(CountByte(text_, '{'));
      where_ = Where::kRecords;
    }

    Converter& converter_;
    std::string_view text_;
    Where where_ = Where::kTop;
    int64_t skipDepth_ = 0;
    std::string rootKey_;
    bool sawFields_ = false;
    bool sawRecords_ = false;
    // The "fields" tree and the path to where it grows.
    json fields_;
    std::vector<json*> stack_;
    std::string fieldKey_;
    // The record being read.
    int64_t index_ = -1;
    std::string key_;
    bool deletedKey_ = false;
    const Column* column_ = nullptr;
  };

  void ConvertJson(std::string_view text) {
    if (reading_ != JsonReading::kEventsOnly && ReadQuicklyOrTakeBack(text)) return;
    if (reading_ == JsonReading::kQuickOnly) throw Failure{{.reason = kPassedOn}};
    JsonReader(*this, text).Read();
  }

  // The quick reader's records stay only when it read the whole document;
  // otherwise they are taken back, the layout with them if the document
  // made it, and the event reader reads the document again.
  bool ReadQuicklyOrTakeBack(std::string_view text) {
    std::optional<RecordBuilder::Mark> mark;
    if (builder_) mark = builder_->Finished();
    try {
      if (ReadJsonQuickly(text, *this)) return true;
    } catch (const Failure&) {
    }
    if (mark) {
      builder_->TakeBack(*mark);
    } else {
      builder_.reset();
      layout_.reset();
      specs_.clear();
    }
    return false;
  }

  void ConvertCsv(std::string_view text) {
    // No more rows than line ends, and one.
    builder_->Reserve(CountByte(text, '\n') + 1);
    CsvReader reader(text);
    std::vector<std::string_view> cells;
    int64_t line = 0;
    std::vector<const Column*> header;
    try {
      if (!reader.Next(cells, line)) return;
      for (const std::string_view name : cells) {
        const Column& column = Named(name);
        if (std::find(header.begin(), header.end(), &column) != header.end()) {
          throw Failure{
              {.field = std::string(name), .reason = "the header names this field twice"}};
        }
        header.push_back(&column);
      }
    } catch (Failure& failure) {
      failure.problem.record = "line " + std::to_string(line);
      throw;
    } catch (const CsvError& e) {
      throw Failure{{.record = "line " + std::to_string(e.line), .reason = e.reason}};
    }
    while (true) {
      try {
        if (!reader.Next(cells, line)) break;
        if (cells.size() != header.size()) {
          throw Failure{{.reason = "the row has " + Count(cells.size(), "value", "values") +
                                   ", the header " + Count(header.size(), "field", "fields")}};
        }
        builder_->Begin();
        for (size_t i = 0; i < cells.size(); ++i) builder_->SetFromText(*header[i], cells[i]);
      } catch (Failure& failure) {
        failure.problem.record = "line " + std::to_string(line);
        throw;
      } catch (const CsvError& e) {
        throw Failure{{.record = "line " + std::to_string(e.line), .reason = e.reason}};
      }
    }
  }

  void ConvertClipling(std::string_view text) {
    const Column& name = Require("Name", tessel32::kTypeText);
    const Column& body = Require("Clipling", tessel32::kTypeText);
    RecordBuilder& builder = *builder_;
    builder.Begin();
    if (format_ == Format::kMarkdown) {
      const MarkdownClipling clipling = ParseMarkdown(text);
      builder.SetText(name, clipling.name);
      builder.SetText(body, clipling.body);
      return;
    }
    builder.SetText(name, currentStem_);
    // The editor stores CR LF line breaks; a lone LF gains its CR.
    std::string stored;
    stored.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) stored.push_back('\r');
      stored.push_back(text[i]);
    }
    builder.SetText(body, stored);
  }

  Format format_;
  const ImportOptions& options_;
  const tessel32::ITessel32& store_;
  JsonReading reading_;
  std::vector<FieldSpec> specs_;
  std::optional<Layout> layout_;
  std::optional<RecordBuilder> builder_;
  // The file name without extension, the name a text import gives its record.
  std::string currentStem_;
};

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

void AppendAll(tessel32::ITessel32& store, Converter& converter, ImportResult& result) {
  RecordBuilder& builder = converter.builder();
  result.truncated = builder.truncated();
  result.replaced = builder.replaced();
  result.records = builder.count();
  if (builder.count() == 0) return;
  builder.Finish();
  const SignalsHeld held;
  // The records are laid out whole a batch at a time as they are written.
  result.firstRecord = tessel32::AppendRecords(
      store, builder.count(),
      [&builder](char* out, int64_t first, int64_t count) { builder.Write(out, first, count); });
}

}  // namespace

std::optional<Format> FormatFromName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "json") return Format::kJson;
  if (lower == "csv") return Format::kCsv;
  if (lower == "markdown") return Format::kMarkdown;
  if (lower == "text") return Format::kText;
  return std::nullopt;
}

const char* FormatName(Format format) {
  switch (format) {
    case Format::kJson:
      return "json";
    case Format::kCsv:
      return "csv";
    case Format::kMarkdown:
      return "markdown";
    case Format::kText:
      return "text";
  }
  return "";
}

std::string Problem::Message() const {
  std::string message = file;
  const auto part = [&](const std::string& text) {
    if (text.empty()) return;
    if (!message.empty()) message += ", ";
    message += text;
  };
  part(record);
  if (!field.empty()) part("field \"" + field + "\"");
  return message.empty() ? reason : message + ": " + reason;
}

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
    Converter converter(format, options, store, reading);
    converter.UseLayout(SpecsOfStore(store));
    converter.ConvertFiles(inputs);
    AppendAll(store, converter, result);
  });
}

ImportResult ImportIntoFileWith(const std::string& storePath, Format format,
                                const std::vector<std::string>& inputs,
                                const ImportOptions& options, JsonReading reading) {
  std::unique_ptr<tessel32::ITessel32> store;
  bool created = false;
  ImportResult result = GuardedImport(storePath, [&](ImportResult& r) {
    store = tessel32::CreateObject(tessel32::kClassId);
    std::error_code error;
    if (fs::exists(storePath, error)) {
      store->StartDb(storePath);
      r = ImportIntoWith(*store, format, inputs, options, storePath, reading);
      store->StopDb();
      return;
    }
    Converter converter(format, options, *store, reading);
    converter.ConvertFiles(inputs);
    store->StartCreate();
    for (const FieldSpec& spec : converter.specs()) {
      if (spec.type == tessel32::kTypeText) {
        store->AddField(tessel32::FieldValue::Text(spec.name),
                        tessel32::FieldValue::Int16(spec.type),
                        tessel32::FieldValue::Int16(spec.length));
      } else {
        store->AddField(tessel32::FieldValue::Text(spec.name),
                        tessel32::FieldValue::Int16(spec.type));
      }
    }
    store->CreateDb(storePath);
    created = true;
    store->StartDb(storePath);
    if (store->RecordLength() != converter.layout()->recordLength()) {
      throw Failure{{.reason = "the store made does not have the planned record length"}};
    }
    AppendAll(*store, converter, r);
    store->StopDb();
    r.created = true;
  });
  if ((result.problem || result.cancelled) && created) {
    if (store && store->DBOpen() == -1) store->StopDb();
    std::error_code error;
    fs::remove(storePath, error);
  }
  return result;
}

}  // namespace tessel_convert
