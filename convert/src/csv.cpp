#include "csv.h"

namespace tessel_convert {

namespace {

bool AtLineEnd(std::string_view text, size_t at) {
  return at < text.size() &&
         (text[at] == '\n' || (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n'));
}

}  // namespace

bool CsvReader::Next(std::vector<std::string>& cells, int64_t& line) {
  cells.clear();
  // Empty lines between rows (and at the end) hold no row.
  while (AtLineEnd(text_, at_)) {
    at_ += text_[at_] == '\r' ? 2 : 1;
    ++line_;
  }
  if (at_ >= text_.size()) return false;
  line = line_;
  while (true) {
    std::string& cell = cells.emplace_back();
    if (at_ < text_.size() && text_[at_] == '"') {
      ++at_;
      while (true) {
        if (at_ >= text_.size()) throw CsvError{line, "a quoted value is not closed"};
        const char c = text_[at_++];
        if (c == '"') {
          if (at_ < text_.size() && text_[at_] == '"') {
            cell.push_back('"');
            ++at_;
            continue;
          }
          break;
        }
        if (c == '\n') ++line_;
        cell.push_back(c);
      }
      if (at_ < text_.size() && text_[at_] != ',' && !AtLineEnd(text_, at_)) {
        throw CsvError{line_, "a closing quote is followed by more than a comma or a line end"};
      }
    } else {
      const size_t start = at_;
      while (at_ < text_.size() && text_[at_] != ',' && !AtLineEnd(text_, at_)) {
        if (text_[at_] == '"') throw CsvError{line_, "a quote inside an unquoted value"};
        ++at_;
      }
      cell.assign(text_.substr(start, at_ - start));
    }
    if (at_ >= text_.size()) return true;
    if (text_[at_] == ',') {
      ++at_;
      continue;
    }
    at_ += text_[at_] == '\r' ? 2 : 1;
    ++line_;
    return true;
  }
}

void AppendCsvValue(std::string_view value, std::string& out) {
  if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(value);
    return;
  }
  out.push_back('"');
  for (const char c : value) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace tessel_convert
