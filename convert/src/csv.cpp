#include "csv.h"

#include <cstring>

#include "byte_count.h"

namespace tessel_convert {

namespace {

bool AtLineEnd(std::string_view text, size_t at) {
  return at < text.size() &&
         (text[at] == '\n' || (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n'));
}

}  // namespace

bool CsvReader::Next(std::vector<std::string_view>& cells, int64_t& line) {
  cells.clear();
  // Empty lines between rows (and at the end) hold no row.
  while (AtLineEnd(text_, at_)) {
    at_ += text_[at_] == '\r' ? 2 : 1;
    ++line_;
  }
  const char* text = text_.data();
  const size_t size = text_.size();
  if (at_ >= size) return false;
  line = line_;
  while (true) {
    if (at_ < size && text[at_] == '"') {
      ++at_;
      // The value runs to the next quote that is not doubled; where one is,
      // the value is put together in a string of the reader's.
      const size_t start = at_;
      std::string* joined = nullptr;
      while (true) {
        const auto* quote = static_cast<const char*>(std::memchr(text + at_, '"', size - at_));
        if (quote == nullptr) throw CsvError{line, "a quoted value is not closed"};
        const auto end = static_cast<size_t>(quote - text);
        const bool doubled = end + 1 < size && text[end + 1] == '"';
        if (doubled && joined == nullptr) {
          if (unquoted_.size() <= cells.size()) unquoted_.resize(cells.size() + 1);
          joined = &unquoted_[cells.size()];
          joined->clear();
        }
        if (joined != nullptr) joined->append(text + at_, end + (doubled ? 1 : 0) - at_);
        at_ = end + (doubled ? 2 : 1);
        if (doubled) continue;
        // The line breaks inside the value, counted at once: code is full
        // of doubled quotes, and the runs between them are short.
        line_ += static_cast<int64_t>(CountByte(text_.substr(start, end - start), '\n'));
        cells.push_back(joined != nullptr ? std::string_view(*joined)
                                          : std::string_view(text + start, end - start));
        break;
      }
      if (at_ < size && text[at_] != ',' && !AtLineEnd(text_, at_)) {
        throw CsvError{line_, "a closing quote is followed by more than a comma or a line end"};
      }
    } else {
      const size_t start = at_;
      for (; at_ < size; ++at_) {
        const char c = text[at_];
        if (c == ',' || c == '\n' || (c == '\r' && at_ + 1 < size && text[at_ + 1] == '\n')) {
          break;
        }
        if (c == '"') throw CsvError{line_, "a quote inside an unquoted value"};
      }
      cells.emplace_back(text + start, at_ - start);
    }
    if (at_ >= size) return true;
    if (text[at_] == ',') {
      ++at_;
      continue;
    }
    at_ += text[at_] == '\r' ? 2 : 1;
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
