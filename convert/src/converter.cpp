#include "converter.h"

#include <filesystem>

#include "clipling_records.h"
#include "csv_records.h"
#include "input_files.h"
#include "json_events.h"
#include "json_fast.h"
#include "json_schema.h"

namespace tessel_convert {

namespace {

// The editor's schema, for a store an import makes from other formats.
constexpr int16_t kEditorNameLength = 35;
constexpr int16_t kEditorBodyLength = 3300;

std::vector<FieldSpec> EditorSpecs() {
  return {{"Name", tessel32::kTypeText, kEditorNameLength},
          {"Clipling", tessel32::kTypeText, kEditorBodyLength}};
}

}  // namespace

Converter::Converter(Format format, const ImportOptions& options, const tessel32::ITessel32& store,
                     JsonReading reading)
    : format_(format), options_(options), store_(store), reading_(reading) {}

void Converter::UseLayout(std::vector<FieldSpec> specs) {
  specs_ = std::move(specs);
  layout_.emplace(specs_, store_);
  builder_.emplace(*layout_, options_);
}

void Converter::FieldsRead(const nlohmann::json& fields) {
  if (layout_) return;
  UseLayout(SpecsOfJson(fields));
  // A store made from these fields must read back through its own export.
  CheckNamesApart(*layout_, /*json=*/true);
}

void Converter::ConvertFiles(const std::vector<std::string>& inputs) {
  const std::vector<std::string> files = ExpandInputs(inputs, format_);
  const auto total = static_cast<int64_t>(files.size());
  for (int64_t i = 0; i < total; ++i) {
    if (options_.progress && !options_.progress(i, total)) throw Cancelled{};
    const std::string& file = files[static_cast<size_t>(i)];
    try {
      const HugeBuffer content = ReadWholeFile(file);
      ConvertFile(WithoutByteOrderMark(content.view()),
                  std::filesystem::path(file).stem().string());
    } catch (Failure& failure) {
      if (failure.problem.file.empty()) failure.problem.file = file;
      throw;
    }
  }
  if (options_.progress && !options_.progress(total, total)) throw Cancelled{};
  if (!layout_) UseLayout(format_ == Format::kJson ? std::vector<FieldSpec>{} : EditorSpecs());
}

void Converter::ConvertFile(std::string_view text, std::string_view fileStem) {
  if (format_ == Format::kJson) {
    ConvertJson(text);
    return;
  }
  if (!layout_) UseLayout(EditorSpecs());
  if (format_ == Format::kCsv) {
    ReadCsvRecords(text, *layout_, *builder_);
  } else {
    ReadClipling(format_, text, fileStem, *layout_, *builder_);
  }
}

void Converter::ConvertJson(std::string_view text) {
  // JSON has no place for a NUL byte; the quick reader would stop at one,
  // and the event reader tells where it is.
  const bool holdsNul = text.find('\0') != std::string_view::npos;
  if (reading_ != JsonReading::kEventsOnly && !holdsNul && ReadQuicklyOrTakeBack(text)) return;
  if (reading_ == JsonReading::kQuickOnly) throw Failure{{.reason = kPassedOn}};
  ReadJsonEvents(text, *this);
}

// The quick reader's records stay only when it read the whole document;
// otherwise they are taken back, the layout with them if the document made
// it, and the event reader reads the document again.
bool Converter::ReadQuicklyOrTakeBack(std::string_view text) {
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

}  // namespace tessel_convert
