// The formats' names, as the shell and the editor spell them.
#include <cctype>
#include <string>

#include "tessel_convert/convert.h"

namespace tessel_convert {

std::optional<Format> FormatFromName(std::string_view name) {
  // Names match without regard to case, so "JSON" and "Csv" are taken; any other name gives
  // nullopt.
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
  // Reached only for a value outside the four formats, which gets an empty name.
  return "";
}

}  // namespace tessel_convert
