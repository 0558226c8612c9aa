// One clipling as a Markdown file: "# <name>", a blank line, and the body in
// a fenced code block whose fence is longer than any backtick run inside it.
// Bodies are stored with CR LF line breaks; the file has LF ones, which a
// repository or a sync tool carries without change.
//
// What a file keeps: the name whole (a CR, LF or tab in it written as the
// character references "&#13;", "&#10;", "&#9;", and an "&" that would begin
// one of those or "&amp;" as "&amp;"), and the body whole but for a line
// break without its CR (an LF alone), which comes back as CR LF.  A lone CR
// in the body is written as it is and read back as it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tessel_convert {

// The file for `name` and `body` (both UTF-8, the body's line breaks CR LF).
std::string RenderMarkdown(std::string_view name, std::string_view body);

struct MarkdownClipling {
  std::string name;
  std::string body;  // line breaks CR LF
};

// The first "# " heading before the first fenced code block is the name; the
// block's lines are the body (to the end of the file when it is not closed).
// Throws Failure naming the field Name or Clipling when either is missing.
MarkdownClipling ParseMarkdown(std::string_view text);

// "<name>.md": the name made safe as one file name (no separators, no
// control characters, no leading dot, at most 100 bytes), so no name can
// reach outside the folder it is written in.
std::string MarkdownFileName(std::string_view name);

// The file names of a folder's records, given their names in record order:
// each named after its record's name (MarkdownFileName), made unique.  The
// second and later records of a name (equal but for ASCII letter case, which
// some file systems do not tell apart) get "~00002", "~00003", ... before
// ".md", so that the files, read back in name order, keep the order of the
// records that share a name, and an export of their import names every file
// as before.
class MarkdownFileNamer {
 public:
  std::string Next(std::string_view name);

 private:
  std::unordered_set<std::string> taken_;  // the names given, lower-cased
};

}  // namespace tessel_convert
