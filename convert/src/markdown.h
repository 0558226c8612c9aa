// One clipling as a Markdown file: "# <name>", a blank line, and the body in
// a fenced code block whose fence is longer than any backtick run inside it.
// Bodies are stored with CR LF line breaks; the file has LF ones, which a
// repository or a sync tool carries without change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessel_convert {

// The file for `name` and `body` (both UTF-8, the body's line breaks CR LF).
// A line break inside the name becomes a blank: a heading is one line.
std::string RenderMarkdown(std::string_view name, std::string_view body);

struct MarkdownClipling {
  std::string name;
  std::string body;  // line breaks CR LF
};

// The first "# " heading before the first fenced code block is the name; the
// block's lines are the body (to the end of the file when it is not closed).
// Throws Failure naming the field Name or Clipling when either is missing.
MarkdownClipling ParseMarkdown(std::string_view text);

// "NNNNN-<name>.md": the record's index, then the name made safe as one file
// name (no separators, no control characters, no leading dot, at most 100
// bytes), so no name can reach outside the folder it is written in.
std::string MarkdownFileName(int32_t index, std::string_view name);

}  // namespace tessel_convert
