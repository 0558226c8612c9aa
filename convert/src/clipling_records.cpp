/*
 * Turns one Markdown or plain text file into a record with the text fields Name and Clipling. Both
 * columns are looked up before the builder begins, so a layout without them fails before any text
 * is set. A Markdown file is split by ParseMarkdown; a text file is taken whole, with its line
 * ends made CR LF.
 */
#include "clipling_records.h"

#include <string>

#include "markdown.h"

namespace tessel_convert {

namespace {

// Throws Failure naming the field when the layout lacks it or has it with another type.
const Column& TextField(const Layout& layout, std::string_view name) {
  const Column* column = layout.Find(name);
  if (column == nullptr || column->type != tessel32::kTypeText) {
    throw Failure{
        {.field = std::string(name), .reason = "the store has no text field of this name"}};
  }
  return *column;
}

// The editor stores CR LF line breaks; a lone LF gains its CR.
std::string WithCrLf(std::string_view text) {
  std::string stored;
  stored.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A CR already there is kept single: "a\nb" becomes "a\r\nb", while "a\r\nb" stays as it is.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) stored.push_back('\r');
    stored.push_back(text[i]);
  }
  return stored;
}

}  // namespace

void ReadClipling(Format format, std::string_view text, std::string_view fileStem,
                  const Layout& layout, RecordBuilder& builder) {
  const Column& name = TextField(layout, "Name");
  const Column& body = TextField(layout, "Clipling");
  builder.Begin();
  if (format == Format::kMarkdown) {
    const MarkdownClipling clipling = ParseMarkdown(text);
    builder.SetText(name, clipling.name);
    builder.SetText(body, clipling.body);
    return;
  }
  builder.SetText(name, fileStem);
  builder.SetText(body, WithCrLf(text));
}

}  // namespace tessel_convert
