#include "markdown.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "layout.h"

namespace tessel_convert {

namespace {

// Bytes a safe name keeps at most, before the number and the extension.
constexpr size_t kMaxNameBytes = 100;

// The lines of `text`.  A file whose every line break is CR LF (one edited
// on Windows) loses the CRs with its breaks; in any other file (as written
// here, LF) a CR is the body's own and stays.
std::vector<std::string_view> Lines(std::string_view text) {
  bool crLf = text.find('\n') != std::string_view::npos;
  for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
    if (at == 0 || text[at - 1] != '\r') {
      crLf = false;
      break;
    }
  }
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (crLf && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A heading is one line: the characters that would break it, or be lost at
// its end, are written as character references, as Markdown reads them.
struct Reference {
  std::string_view spelt;
  char character;
};
constexpr Reference kReferences[] = {
    {"&#13;", '\r'}, {"&#10;", '\n'}, {"&#9;", '\t'}, {"&amp;", '&'}};

std::string HeadingOf(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    bool written = false;
    for (const Reference& reference : kReferences) {
      // An "&" is spelt out only where it would be read as a reference.
      const bool ampersandBeforeOne =
          reference.character == '&' && name[i] == '&' &&
          std::any_of(std::begin(kReferences), std::end(kReferences),
                      [&](const Reference& r) { return name.substr(i).starts_with(r.spelt); });
      if ((reference.character != '&' && name[i] == reference.character) || ampersandBeforeOne) {
        out += reference.spelt;
        written = true;
        break;
      }
    }
    if (!written) out.push_back(name[i]);
  }
  return out;
}

std::string NameOfHeading(std::string_view heading) {
  std::string name;
  for (size_t i = 0; i < heading.size();) {
    const auto reference =
        std::find_if(std::begin(kReferences), std::end(kReferences),
                     [&](const Reference& r) { return heading.substr(i).starts_with(r.spelt); });
    if (reference != std::end(kReferences)) {
      name.push_back(reference->character);
      i += reference->spelt.size();
    } else {
      name.push_back(heading[i++]);
    }
  }
  return name;
}

// A fence line: up to three blanks, then three or more of ` or ~.
struct Fence {
  char mark = 0;
  size_t length = 0;
  std::string_view rest;
};

bool ReadFence(std::string_view line, Fence& fence) {
  const size_t indent = line.find_first_not_of(' ');
  if (indent == std::string_view::npos || indent > 3) return false;
  line.remove_prefix(indent);
  const char mark = line[0];
  if (mark != '`' && mark != '~') return false;
  const size_t length = std::min(line.find_first_not_of(mark), line.size());
  if (length < 3) return false;
  fence = {mark, length, line.substr(length)};
  return true;
}

bool ClosesFence(std::string_view line, const Fence& open) {
  Fence fence;
  return ReadFence(line, fence) && fence.mark == open.mark && fence.length >= open.length &&
         fence.rest.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::string RenderMarkdown(std::string_view name, std::string_view body) {
  size_t longestRun = 0;
  for (size_t i = 0; i < body.size();) {
    const size_t start = body.find('`', i);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(body.find_first_not_of('`', start), body.size());
    longestRun = std::max(longestRun, end - start);
    i = end;
  }
  const std::string fence(std::max<size_t>(3, longestRun + 1), '`');
  std::string out = "# " + HeadingOf(name) + "\n\n" + fence + "\n";
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') continue;
    out.push_back(body[i]);
  }
  out += "\n" + fence + "\n";
  return out;
}

MarkdownClipling ParseMarkdown(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  MarkdownClipling clipling;
  bool named = false;
  size_t i = 0;
  Fence open;
  for (; i < lines.size(); ++i) {
    if (ReadFence(lines[i], open)) break;
    if (!named && (lines[i] == "#" || lines[i].starts_with("# "))) {
      std::string_view heading = lines[i].substr(std::min<size_t>(2, lines[i].size()));
      heading.remove_suffix(heading.size() -
                            std::min(heading.size(), heading.find_last_not_of(" \t") + 1));
      clipling.name = NameOfHeading(heading);
      named = true;
    }
  }
  if (!named) throw Failure{{.field = "Name", .reason = "there is no \"# \" heading line"}};
  if (i == lines.size())
    throw Failure{{.field = "Clipling", .reason = "there is no fenced code block"}};
  bool first = true;
  for (++i; i < lines.size() && !ClosesFence(lines[i], open); ++i) {
    if (!first) clipling.body += "\r\n";
    clipling.body += lines[i];
    first = false;
  }
  return clipling;
}

namespace {

// The name as one safe file name, without its extension.
std::string SafeStem(std::string_view name) {
  std::string safe;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // C1 controls are U+0080-U+009F, in UTF-8 C2 80 to C2 9F.
    const bool c1 = c == 0xC2 && i + 1 < name.size() &&
                    static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(name[i + 1]) <= 0x9F;
    if (c1) {
      safe.push_back('_');
      ++i;
    } else if (c < 0x20 || c == 0x7F ||
               std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) !=
                   std::string_view::npos) {
      safe.push_back('_');
    } else {
      safe.push_back(static_cast<char>(c));
    }
  }
  // No leading or trailing dots and blanks ("..", a hidden file, a name a
  // file manager shows oddly).
  const size_t begin = safe.find_first_not_of(". ");
  safe = begin == std::string::npos ? std::string{} : safe.substr(begin);
  safe.erase(std::min(safe.size(), safe.find_last_not_of(". ") + 1));
  if (safe.size() > kMaxNameBytes) {
    size_t cut = kMaxNameBytes;
    // Not inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80) --cut;
    safe.resize(cut);
  }
  if (safe.empty()) safe = "untitled";
  return safe;
}

std::string AsciiLowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

std::string MarkdownFileName(std::string_view name) {
  return SafeStem(name) + ".md";
}

std::string MarkdownFileNamer::Next(std::string_view name) {
  const std::string stem = SafeStem(name);
  std::string file = stem + ".md";
  for (int n = 2; !taken_.insert(AsciiLowerCase(file)).second; ++n) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "~%05d", n);
    file = stem + suffix + ".md";
  }
  return file;
}

}  // namespace tessel_convert
