// The formats on their own: the code page, CSV rows, Markdown files, and the
// byte count that sizes an import.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "byte_count.h"
#include "code_page.h"
#include "csv.h"
#include "layout.h"
#include "markdown.h"

namespace tessel_convert {
namespace {

TEST(CodePageTest, EveryByteComesBackThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const Encoded back = EncodeTo1252(Utf8From1252(all));
  EXPECT_FALSE(back.invalidAt);
  EXPECT_EQ(back.unmappable, 0);
  EXPECT_EQ(back.bytes, all);
}

TEST(CodePageTest, Characters) {
  struct Case {
    const char* utf8;
    const char* bytes;  // with "?" for what the code page lacks
    int64_t unmappable;
  };
  const Case cases[] = {
      {"caf\u00e9 \u00ff \u00a0", "caf\xe9 \xff \xa0", 0},
      {"\u20ac \u201cq\u201d \u2014 \u0178", "\x80 \x93q\x94 \x97 \x9f", 0},
      {"\u0081\u008d\u008f\u0090\u009d", "\x81\x8d\x8f\x90\x9d", 0},  // the five undefined bytes
      {"\u2603 \u0416", "? ?", 2},
      {"a\U0001F600b", "a?b", 1},  // one "?" a character, not one a UTF-16 unit
  };
  for (const Case& c : cases) {
    const Encoded encoded = EncodeTo1252(c.utf8);
    EXPECT_EQ(encoded.bytes, c.bytes) << c.utf8;
    EXPECT_EQ(encoded.unmappable, c.unmappable) << c.utf8;
  }
  EXPECT_EQ(EncodeTo1252("x\u2603").firstUnmappable, U'\u2603');
}

TEST(CodePageTest, BrokenUtf8IsFoundWhereItBreaks) {
  struct Case {
    std::string text;
    size_t at;
  };
  const Case cases[] = {
      {"ab\x80", 2},            // a continuation byte alone
      {"a\xc0\x80", 1},         // an overlong NUL
      {"\xed\xa0\x80", 0},      // a surrogate
      {"\xf4\x90\x80\x80", 0},  // past U+10FFFF
      {"ok \xe2\x82", 3},       // cut short at the end
      {"\xe2\x28\xa1", 0},      // a lead byte without its continuation
      {"\xff", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeTo1252(c.text).invalidAt, c.at) << c.text;
}

struct CsvCase {
  const char* name;
  std::string text;
  std::vector<std::vector<std::string>> rows;
  std::vector<int64_t> lines;
};

TEST(ByteCountTest, CountsEveryByteWhateverItsPlace) {
  // Lengths about the blocks the count takes at once, and past the point
  // where it adds up its lanes.
  for (const size_t length : {0u, 1u, 15u, 16u, 17u, 255u * 16u, 255u * 16u + 1u, 9000u}) {
    std::string text(length, 'x');
    for (size_t i = 0; i < length; i += 1 + i % 5) text[i] = '\n';
    if (length > 0) text.back() = '\n';
    EXPECT_EQ(CountByte(text, '\n'),
              static_cast<size_t>(std::count(text.begin(), text.end(), '\n')))
        << length;
    EXPECT_EQ(CountByte(text, '\xff'), 0u) << length;
    EXPECT_EQ(CountByte(std::string(length, '\xff'), '\xff'), length);
  }
}

// Control characters an input brings into a problem (a file name, a key, a
// reason quoting the input) are spelt out, so that a terminal or a message
// box shows them instead of acting on them.
TEST(ProblemTest, ControlCharactersAreSpeltOut) {
  const struct {
    Problem problem;
    std::string message;
  } cases[] = {
      {{.file = "a.csv", .record = "line 2", .field = "\x1b[31mred", .reason = "why"},
       R"(a.csv, line 2, field "\x1B[31mred": why)"},
      {{.file = "two\nlines.json", .reason = "lone\rreturn\ttab"},
       R"(two\nlines.json: lone\rreturn\ttab)"},
      {{.field = std::string("nul\0del\x7f", 8), .reason = "r"}, R"(field "nul\x00del\x7F": r)"},
      // U+009B, a CSI to some terminals, and plain accented letters.
      {{.field = "\xc2\x9b" "2J caf\xc3\xa9 \xc2\xa0", .reason = "r"},
       "field \"\\u009B2J caf\xc3\xa9 \xc2\xa0\": r"},
      {{.reason = "\xc2"}, "\xc2"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.problem.Message(), c.message);
}

TEST(CsvTest, ReadsRowsAsRfc4180WritesThem) {
  const CsvCase cases[] = {
      {"plain", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"lone LF and no last line end", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"empty values", ",\r\nx,\r\n", {{"", ""}, {"x", ""}}, {1, 2}},
      {"quotes doubled", "\"say \"\"hi\"\"\",x\r\n", {{"say \"hi\"", "x"}}, {1}},
      {"line breaks inside quotes",
       "\"l1\r\nl2\",b\r\nnext,row\r\n",
       {{"l1\r\nl2", "b"}, {"next", "row"}},
       {1, 3}},
      {"comma inside quotes", "\"a,b\",c", {{"a,b", "c"}}, {1}},
      {"empty lines passed over", "a\r\n\r\n\nb\r\n", {{"a"}, {"b"}}, {1, 4}},
      {"a lone CR is a character", "a\rb,c", {{"a\rb", "c"}}, {1}},
      {"quoted empty", "\"\",x", {{"", "x"}}, {1}},
      {"doubled quotes in several cells of a row, and in the next row",
       "\"a\"\"b\",\"\"\"\",\"long enough to leave the short string "
       "\"\"x\"\"\"\r\n\"\"\"z\"\r\n",
       {{"a\"b", "\"", "long enough to leave the short string \"x\""}, {"\"z"}},
       {1, 2}},
  };
  for (const CsvCase& c : cases) {
    CsvReader reader(c.text);
    std::vector<std::string_view> cells;
    int64_t line = 0;
    std::vector<std::vector<std::string>> rows;
    std::vector<int64_t> lines;
    while (reader.Next(cells, line)) {
      rows.emplace_back(cells.begin(), cells.end());
      lines.push_back(line);
    }
    EXPECT_EQ(rows, c.rows) << c.name;
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

TEST(CsvTest, MalformedRowsNameTheirLine) {
  struct Case {
    std::string text;
    int64_t line;
    const char* reason;
  };
  const Case cases[] = {
      {"a,b\r\nx\"y,z\r\n", 2, "a quote inside an unquoted value"},
      {"a\r\n\"open\r\nstill open", 2, "a quoted value is not closed"},
      {"\"a\"b,c", 1, "a closing quote is followed by more than a comma or a line end"},
  };
  for (const Case& c : cases) {
    CsvReader reader(c.text);
    std::vector<std::string_view> cells;
    int64_t line = 0;
    try {
      while (reader.Next(cells, line)) {
      }
      FAIL() << c.text;
    } catch (const CsvError& e) {
      EXPECT_EQ(e.line, c.line) << c.text;
      EXPECT_EQ(e.reason, c.reason) << c.text;
    }
  }
}

TEST(CsvTest, WritesQuotesOnlyWhereNeededAndReadsItBack) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},           {"", ""},
      {"a,b", "\"a,b\""},           {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"l1\r\nl2", "\"l1\r\nl2\""}, {" blank ", " blank "},
  };
  for (const auto& [value, written] : cases) {
    std::string out;
    AppendCsvValue(value, out);
    EXPECT_EQ(out, written);
    CsvReader reader(out);
    std::vector<std::string_view> cells;
    int64_t line = 0;
    if (value.empty()) continue;  // an empty row is no row
    ASSERT_TRUE(reader.Next(cells, line));
    EXPECT_EQ(cells, std::vector<std::string_view>{value});
  }
}

TEST(MarkdownTest, NamesAndBodiesComeBackWhole) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "int x;\r\nreturn x;"},
      {"trailing line break", "a\r\n"},
      {"empty", ""},
      {"blank lines", "\r\n\r\na\r\n\r\n"},
      {"a fence inside", "```\r\ncode\r\n```"},
      {"a long backtick run", "x ````` y"},
      {"tildes", "~~~\r\nz"},
      {"heading inside", "# not the name"},
      // Lone CRs, also before a line break and at the end.
      {"lone CRs", "a\rb\r\r\nc\r"},
      {"only a CR", "\r"},
      // Names with what a heading line cannot hold as it is.
      {"trailing tab\t", "x"},
      {"\ttab first", "x"},
      {"line\rbreaks\nin a\r\nname", "x"},
      {"ampersands & &amp; &#13; &#9 &", "x"},
      {"&#10;", "x"},
  };
  for (const auto& [name, body] : cases) {
    const std::string file = RenderMarkdown(name, body);
    const MarkdownClipling back = ParseMarkdown(file);
    EXPECT_EQ(back.name, name) << file;
    EXPECT_EQ(back.body, body) << name << "\n" << file;
  }
  EXPECT_EQ(RenderMarkdown("n", "a\r\nb"), "# n\n\n```\na\nb\n```\n");
  EXPECT_EQ(RenderMarkdown("n", "``x"), "# n\n\n```\n``x\n```\n");
  EXPECT_EQ(RenderMarkdown("n", "```x"), "# n\n\n````\n```x\n````\n");
  EXPECT_EQ(RenderMarkdown("a\tb\r&#9;", ""), "# a&#9;b&#13;&amp;#9;\n\n```\n\n```\n");
  // The one thing lost: a line break without its CR gains one.
  EXPECT_EQ(ParseMarkdown(RenderMarkdown("n", "a\nb")).body, "a\r\nb");
}

TEST(MarkdownTest, FilesWrittenElsewhere) {
  struct Case {
    const char* file;
    const char* name;
    const char* body;
  };
  const Case cases[] = {
      {"# Name  \r\n\r\n```cpp\r\nint a;\r\n```\r\n", "Name", "int a;"},  // CR LF, info string
      {"intro\n# First\n# Second\n~~~~\nx\n~~~~~\nafter\n", "First", "x"},
      {"# unclosed\n```\nruns to the end\n", "unclosed", "runs to the end"},
      {"#\n```\n```\n", "", ""},
      {"# n\n   ```\nindented fence\n ```\n", "n", "indented fence"},
  };
  for (const Case& c : cases) {
    const MarkdownClipling clipling = ParseMarkdown(c.file);
    EXPECT_EQ(clipling.name, c.name) << c.file;
    EXPECT_EQ(clipling.body, c.body) << c.file;
  }
  struct Bad {
    const char* file;
    const char* field;
  };
  for (const Bad& bad : {Bad{"no heading\n```\nx\n```\n", "Name"}, Bad{"# name only\n", "Clipling"},
                         Bad{"```\nx\n```\n# heading after\n", "Name"}, Bad{"", "Name"}}) {
    try {
      ParseMarkdown(bad.file);
      ADD_FAILURE() << bad.file;
    } catch (const Failure& f) {
      EXPECT_EQ(f.problem.field, bad.field) << bad.file;
    }
  }
}

TEST(MarkdownTest, FileNamesStayInsideTheirFolder) {
  struct Case {
    std::string name;
    std::string file;
  };
  const Case cases[] = {
      {"hello", "hello.md"},
      {"../../etc/passwd", "_.._etc_passwd.md"},
      {"..", "untitled.md"},
      {".hidden", "hidden.md"},
      {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i.md"},
      {"tab\there\nnew\x7f", "tab_here_new_.md"},
      {"c1 \xc2\x81 control", "c1 _ control.md"},
      {"", "untitled.md"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac.md"},
      {std::string(120, 'x'), std::string(100, 'x') + ".md"},
      // Cut at 100 bytes, not inside the two bytes of an e acute.
      {std::string(99, 'x') + "\xc3\xa9", std::string(99, 'x') + ".md"},
  };
  for (const Case& c : cases) EXPECT_EQ(MarkdownFileName(c.name), c.file) << c.name;
}

// Records named alike get files of their own, numbered so that name order
// keeps record order; a name that looks numbered already is passed over.
TEST(MarkdownTest, FileNamesAreUniqueAndKeepTheOrderOfEqualNames) {
  MarkdownFileNamer namer;
  const std::pair<const char*, const char*> records[] = {
      {"note", "note.md"},
      {"other", "other.md"},
      {"note", "note~00002.md"},
      {"NOTE", "NOTE~00003.md"},  // equal but for letter case
      {"note~00004", "note~00004.md"},
      {"note", "note~00005.md"},
      {"no/te", "no_te.md"},
      {"no_te", "no_te~00002.md"},  // the same safe name
  };
  for (const auto& [name, file] : records) EXPECT_EQ(namer.Next(name), file) << name;
  std::vector<std::string> notes = {"note.md", "note~00002.md", "note~00005.md"};
  for (int n = 6; n <= 12; ++n) notes.push_back(namer.Next("note"));
  EXPECT_TRUE(std::is_sorted(notes.begin(), notes.end()));
}

}  // namespace
}  // namespace tessel_convert
