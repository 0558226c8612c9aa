// The first step of an import: every input file converted and checked into
// records held in memory, laid out for the store's schema, or for a store
// still to be made the first JSON document's (other formats: the editor's).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json_target.h"
#include "layout.h"
#include "tessel_convert/convert.h"

namespace tessel_convert {

// Which reader an import uses for JSON.  Imports read with kQuickFirst;
// the others let tests and fuzzers compare the two.
enum class JsonReading {
  kQuickFirst,  // the quick reader, and the event reader where it passes
  kEventsOnly,  // the event reader alone
  kQuickOnly,   // the quick reader alone: a document it passes on fails
};

// The reason of the problem kQuickOnly gives for a document passed on.
inline constexpr const char* kPassedOn = "the quick reader passed the document on";

class Converter : public JsonTarget {
 public:
  // `store` compares field names; it and `options` must outlive the
  // converter.
  Converter(Format format, const ImportOptions& options, const tessel32::ITessel32& store,
            JsonReading reading);

  // Reads records into the layout of `specs` from now on.
  void UseLayout(std::vector<FieldSpec> specs);
  const std::vector<FieldSpec>& specs() const { return specs_; }

  // Converts the files `inputs` stand for (input_files.h), one after
  // another, telling the options' progress; afterwards there is a layout.
  // Throws Failure naming the file, or Cancelled.
  void ConvertFiles(const std::vector<std::string>& inputs);

  const Layout* layout() const override { return layout_ ? &*layout_ : nullptr; }
  RecordBuilder& builder() override { return *builder_; }
  void FieldsRead(const nlohmann::json& fields) override;

 private:
  void ConvertFile(std::string_view text, std::string_view fileStem);
  void ConvertJson(std::string_view text);
  bool ReadQuicklyOrTakeBack(std::string_view text);

  Format format_;
  const ImportOptions& options_;
  const tessel32::ITessel32& store_;
  JsonReading reading_;
  std::vector<FieldSpec> specs_;
  std::optional<Layout> layout_;
  std::optional<RecordBuilder> builder_;
};

}  // namespace tessel_convert
