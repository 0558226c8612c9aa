// Exports and imports on store files: byte-identical JSON round trips over
// every field type, the exact problems, and imports that append all or
// nothing.
#include "tessel_convert/convert.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <tuple>

#include "coding.h"
#include "editor_schema.h"
#include "layout.h"
#include "memory_file_system.h"
#include "scratch_files.h"
#include "tessel32.h"
#include "tessel32/factory.h"
#include "tessel32/record_bytes.h"

namespace tessel_convert {
namespace {

namespace fs = std::filesystem;
using tessel32::FieldValue;
using tessel32::ITessel32;

using testing_files::ReadFile;
using testing_files::ScratchDirectory;
using testing_files::WriteFile;

// Each call gives a new store object from the factory, before any file is created or opened
// through it.
std::unique_ptr<ITessel32> NewStore() {
  return tessel32::CreateObject(tessel32::kClassId);
}

// A store of every field type: the record layout, field by field.
struct EveryType {
  // The length the Text field is created with, and the width its bytes take in Bytes.
  static constexpr int kTextLength = 48;
  std::string text;
  int16_t small = 0;
  int32_t count = 0;
  uint32_t single = 0;  // bits
  uint64_t real = 0;    // bits
  int64_t money = 0;
  uint64_t when = 0;  // bits
  uint8_t byte = 0;

  // Lays out one 84-byte record: the flag byte, then 48 text bytes padded with blanks, then Small
  // at 49, Count at 51, Single at 55, Real at 59, Money at 67, When at 75 and Byte at 83; Eight
  // and Nine take no bytes. A text longer than 48 spills past its bytes, but the numbers written
  // after it overwrite the spill, so the record keeps only the text's first 48 bytes.
  std::string Bytes(char flag) const {
    std::string r(1 + kTextLength + 2 + 4 + 4 + 8 + 8 + 8 + 1, ' ');
    r[0] = flag;
    r.replace(1, text.size(), text);
    char* p = r.data() + 1 + kTextLength;
    tessel32::EncodeFixed16(p, small);
    tessel32::EncodeFixed32(p + 2, count);
    tessel32::EncodeFixed32(p + 6, static_cast<int32_t>(single));
    tessel32::EncodeFixed64(p + 10, static_cast<int64_t>(real));
    tessel32::EncodeFixed64(p + 18, money);
    tessel32::EncodeFixed64(p + 26, static_cast<int64_t>(when));
    p[34] = static_cast<char>(byte);
    return r;
  }
};

void CreateEveryTypeStore(ITessel32& store, const std::string& path) {
  store.StartCreate();
  // Only Text gets an explicit length; the others are added with a type alone, numbered 1 to 9 in
  // the order of their names. So Single is type 3 and Eight is type 8, as the export spells them.
  store.AddField(FieldValue::Text("Text"), FieldValue::Int16(0),
                 FieldValue::Int16(EveryType::kTextLength));
  int16_t type = 1;
  for (const char* name : {"Small", "Count", "Single", "Real", "Money", "When", "Byte", "Eight"}) {
    store.AddField(FieldValue::Text(name), FieldValue::Int16(type++));
  }
  store.AddField(FieldValue::Text("Nine"), FieldValue::Int16(9));
  store.CreateDb(path);
}

// Each test works in a scratch directory of its own, reached through dir_.
class ConvertTest : public ::testing::Test {
 protected:
  // Exports `store` as `format` into a file of the scratch directory.
  std::string Export(ITessel32& store, Format format, const std::string& name) {
    std::string text;
    const ExportResult result = ExportToString(store, format, text, "store");
    EXPECT_FALSE(result.problem) << result.problem->Message();
    WriteFile(dir_ / name, text);
    return dir_ / name;
  }
  // The message of a problem, the scratch directory left out of file names.
  std::string Message(const std::optional<Problem>& problem) {
    // An absent problem reads as a text, so EXPECT_EQ against an expected message shows a mismatch
    // instead of dereferencing an empty optional.
    if (!problem) return "(no problem)";
    std::string message = problem->Message();
    const std::string prefix = dir_.path().string() + "/";
    // Every occurrence is removed: with dir_ at /tmp/x, "/tmp/x/in.json: ..." becomes "in.json:
    // ...".
    for (size_t at; (at = message.find(prefix)) != std::string::npos;)
      message.erase(at, prefix.size());
    return message;
  }

  ScratchDirectory dir_;
};

TEST_F(ConvertTest, AJsonExportImportedIntoANewStoreIsTheSameFile) {
  const std::string original = dir_ / "original.sdb";
  // The store is created with every field type, then opened to take the records below.
  auto store = NewStore();
  CreateEveryTypeStore(*store, original);
  store->StartDb(original);
  std::string all;  // every byte but the blank, which pads
  // The result is 255 bytes long, so specials takes its first 48 bytes and beyond takes its last
  // 55.
  for (int b = 0; b < 256; ++b) {
    if (b != ' ') all.push_back(static_cast<char>(b));
  }
  // The expected spellings below show the scales of Money and When: -123456 is "-12.3456", and the
  // day count 36526.5 is "2000-01-01 12:00:00".
  const EveryType ordinary{"hello, \"world\"\r\nsecond line",
                           -32768,
                           INT32_MAX,
                           std::bit_cast<uint32_t>(0.1f),
                           std::bit_cast<uint64_t>(0.1),
                           -123456,
                           std::bit_cast<uint64_t>(36526.5),
                           255};
  const EveryType edges{"  leading blanks \\ \x81\x8d\x8f\x90\x9d\x7f\x01",
                        32767,
                        INT32_MIN,
                        std::bit_cast<uint32_t>(1e-45f),
                        std::bit_cast<uint64_t>(-0.0),
                        INT64_MIN,
                        std::bit_cast<uint64_t>(0.25),
                        0};
  // These are a NaN with a payload and an infinity: the export spells Single's bits as
  // "0x7FC01234" and Real as "Infinity", and this When comes out as a plain number, not a date.
  const EveryType specials{all.substr(0, 48),
                           0,
                           0,
                           0x7FC01234u,
                           std::bit_cast<uint64_t>(HUGE_VAL),
                           INT64_MAX,
                           std::bit_cast<uint64_t>(36526.123456789),
                           7};
  // The Real bits form a NaN and are spelt "0xFFF0000000000001"; the 55-byte text keeps only its
  // first 48 bytes in the record.
  const EveryType beyond{all.substr(200),
                         1,
                         2,
                         std::bit_cast<uint32_t>(FLT_MAX),
                         0xFFF0000000000001u,
                         1,
                         std::bit_cast<uint64_t>(1e10),
                         9};
  // -HUGE_VALF is spelt "-Infinity", and the empty text is all padding.
  const EveryType tiny{"",
                       -1,
                       -1,
                       std::bit_cast<uint32_t>(-HUGE_VALF),
                       std::bit_cast<uint64_t>(DBL_MIN),
                       -1,
                       std::bit_cast<uint64_t>(-1.75),
                       128};
  // Values whose bytes are blanks, the last of them at the record's end,
  // where an import keeps a record without its trailing blanks.
  const EveryType blankBytes{"  ",
                             0x2020,
                             0x20202020,
                             0x20202020u,
                             0x2020202020202020u,
                             0x2020202020202020,
                             0x2020202020202020u,
                             ' '};
  // Three records carry flag 0 and three carry flag 1. All six are exported, together with the one
  // AddNew adds, which makes the seven records the import counts.
  tessel32::AppendRecords(*store, ordinary.Bytes(0) + edges.Bytes(1) + specials.Bytes(0) +
                                      beyond.Bytes(0) + tiny.Bytes(1) + blankBytes.Bytes(1));
  store->AddNew();  // every field blank, as the store leaves a new record
  // The export runs while the store is open; the store is closed before the import reads the
  // document.
  const std::string json = Export(*store, Format::kJson, "export.json");
  store->StopDb();

  // The copy does not exist yet, so the import creates it from the document's fields and reports
  // that it did.
  const ImportResult result = ImportIntoFile(dir_ / "copy.sdb", Format::kJson, {json}, {});
  ASSERT_FALSE(result.problem) << result.problem->Message();
  EXPECT_TRUE(result.created);
  EXPECT_EQ(result.records, 7);
  // The new file must equal the original byte for byte; on failure the JSON is printed.
  EXPECT_EQ(ReadFile(dir_ / "copy.sdb"), ReadFile(original)) << ReadFile(json);

  // The spellings a reader of the document sees.
  const std::string text = ReadFile(json);
  for (const char* spelt :
       {R"({"name": "Single", "type": 3, "length": 4})",
        R"({"name": "Eight", "type": 8, "length": 2})", R"("deleted": true)",
        R"("Single": 0.1, "Real": 0.1, "Money": "-12.3456", "When": "2000-01-01 12:00:00")",
        R"("Small": -32768, "Count": 2147483647)", R"("Real": -0.0)",
        R"("Money": "-922337203685477.5808")", R"("When": "1899-12-30 06:00:00")",
        R"("Single": "0x7FC01234", "Real": "Infinity")", R"("When": 36526.123456789)",
        R"("Real": "0xFFF0000000000001")", R"("Single": "-Infinity")",
        "\"Text\": \"  leading blanks \\\\ \xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d\x7f\\u0001\"",
        R"("Text": "hello, \"world\"\r\nsecond line")"}) {
    EXPECT_NE(text.find(spelt), std::string::npos) << spelt;
  }
  EXPECT_EQ(text.find("Eight\": "), std::string::npos);  // no value for types 8 and 9
}

TEST_F(ConvertTest, SinglesAndDoublesComeBackToTheirBits) {
  const std::string original = dir_ / "numbers.sdb";
  auto store = NewStore();
  CreateEveryTypeStore(*store, original);
  store->StartDb(original);
  // A fixed seed keeps the 20000 records the same on every run, so a failure can be repeated.
  std::mt19937_64 random(20261214);
  std::string records;
  for (int i = 0; i < 20000; ++i) {
    EveryType r;
    // Whole random bit patterns reach Single, Real and When, NaNs, infinities and subnormals among
    // them; the text stays empty and the other fields stay zero.
    r.single = static_cast<uint32_t>(random());
    r.real = random();
    r.when = random();
    records += r.Bytes(0);
  }
  tessel32::AppendRecords(*store, records);
  const std::string json = Export(*store, Format::kJson, "numbers.json");
  const std::string csv = Export(*store, Format::kCsv, "numbers.csv");
  store->StopDb();

  ASSERT_FALSE(ImportIntoFile(dir_ / "from-json.sdb", Format::kJson, {json}, {}).problem);
  // EXPECT_TRUE on == reports a mismatch without printing the two large files.
  EXPECT_TRUE(ReadFile(dir_ / "from-json.sdb") == ReadFile(original));
  // The CSV into a store of the same schema, made empty.
  auto copy = NewStore();
  CreateEveryTypeStore(*copy, dir_ / "from-csv.sdb");
  const ImportResult result = ImportIntoFile(dir_ / "from-csv.sdb", Format::kCsv, {csv}, {});
  ASSERT_FALSE(result.problem) << result.problem->Message();
  EXPECT_TRUE(ReadFile(dir_ / "from-csv.sdb") == ReadFile(original));
}

TEST_F(ConvertTest, CsvAndMarkdownCarryTheLiveRecords) {
  const std::string original = dir_ / "cliplings.sdb";
  auto store = NewStore();
  // An editor store, whose fields are Name and Clipling.
  tessel32::CreateEditorStore(*store, original);
  store->StartDb(original);
  // The third name holds the Windows-1252 bytes of é and €, which come out as their UTF-8 in the
  // CSV and in the file names; the last name starts with "../".
  const std::pair<const char*, const char*> rows[] = {
      {"first", "int main() {\r\n  return 0;\r\n}"},
      {"deleted one", "gone"},
      {"caf\xe9, \"quoted\" \x80", "```\r\nfenced\r\n```\r\n"},
      {"../escape", ""},
  };
  for (const auto& [name, body] : rows) {
    store->AddNew();
    store->Field("Name", FieldValue::Text(name));
    store->Field("Clipling", FieldValue::Text(body));
  }
  // Record 1, "deleted one", is deleted, so neither the CSV nor the Markdown export carries it.
  store->Record(1);
  store->Delete();
  const std::string csv = Export(*store, Format::kCsv, "cliplings.csv");
  // Rows end in CRLF, and a value with a line break or a comma is quoted, with its own quotes
  // doubled.
  EXPECT_TRUE(
      ReadFile(csv).starts_with("Name,Clipling\r\nfirst,\"int main() {\r\n  return "
                                "0;\r\n}\"\r\n\"caf\xc3\xa9, \"\"quoted\"\" \xe2\x82\xac\","));
  ASSERT_FALSE(ExportToFolder(*store, dir_ / "md", "store").problem);
  // The raw bytes of the three live records, record 1 left out.
  std::string live = tessel32::ReadRecords(*store, 0, 1) + tessel32::ReadRecords(*store, 2, 2);
  store->StopDb();

  // Keyed by file name, so the order in which the directory lists its entries does not matter.
  const auto filesIn = [](const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
      files[entry.path().filename().string()] = ReadFile(entry.path().string());
    }
    return files;
  };
  const std::map<std::string, std::string> exported = filesIn(dir_ / "md");
  std::vector<std::string> names;
  for (const auto& file : exported) names.push_back(file.first);
  // Characters a file name cannot keep become underscores: "../escape" gives "_escape.md", and the
  // quotes around quoted become "_".
  EXPECT_EQ(names, (std::vector<std::string>{"_escape.md", "caf\xc3\xa9, _quoted_ \xe2\x82\xac.md",
                                             "first.md"}));
  // A folder is read in name order: the records come back in the order of
  // their names.
  const auto length = static_cast<size_t>(tessel32::kEditorRecordLength);
  const std::string byName = live.substr(2 * length, length) + live.substr(length, length) +
                             live.substr(0, length);
  for (const auto& [format, input, expected] :
       {std::tuple{Format::kCsv, csv, live}, std::tuple{Format::kMarkdown, dir_ / "md", byName}}) {
    // Named from FormatName, so the Markdown import lands in "markdown.sdb", which is reopened
    // further down.
    const std::string copy = dir_ / (std::string(FormatName(format)) + ".sdb");
    const ImportResult result = ImportIntoFile(copy, format, {input}, {});
    ASSERT_FALSE(result.problem) << result.problem->Message();
    // Each import yields three records, because the deleted record is in neither export.
    EXPECT_EQ(result.records, 3);
    // Each copy is opened afresh, and its records are compared whole against the expected bytes.
    auto back = NewStore();
    back->StartDb(copy);
    EXPECT_TRUE(tessel32::ReadRecords(*back, 0, 10) == expected) << FormatName(format);
  }
  // Exported again (the deleted record gone, the order changed), every file
  // keeps its name and its bytes.
  auto again = NewStore();
  again->StartDb(dir_ / "markdown.sdb");
  // Equal maps mean the same set of file names, with the same bytes in each file.
  ASSERT_FALSE(ExportToFolder(*again, dir_ / "md-again", "markdown.sdb").problem);
  EXPECT_EQ(filesIn(dir_ / "md-again"), exported);
}

TEST_F(ConvertTest, AMarkdownExportRefusesAFolderThatIsNotEmpty) {
  auto store = NewStore();
  tessel32::CreateEditorStore(*store, dir_ / "s.sdb");
  store->StartDb(dir_ / "s.sdb");
  store->AddNew();
  fs::create_directory(dir_ / "full");
  WriteFile(dir_ / "full/keep.txt", "mine");
  // The folder already holds keep.txt, so the export is refused.
  const ExportResult result = ExportToFolder(*store, dir_ / "full", "s.sdb");
  EXPECT_EQ(Message(result.problem), "full: the output folder is not empty");
  // After the refusal, keep.txt is still the folder's first entry.
  EXPECT_EQ(fs::directory_iterator(dir_ / "full")->path().filename(), "keep.txt");
}

// Every problem an import reports, each leaving the store as it was.
TEST_F(ConvertTest, ProblemsNameFileRecordAndFieldAndAppendNothing) {
  // One store object creates both files, an editor store and an every-type store, and opens
  // neither.
  const std::string cliplings = dir_ / "cliplings.sdb";
  auto made = NewStore();
  tessel32::CreateEditorStore(*made, cliplings);
  const std::string numbers = dir_ / "numbers.sdb";
  CreateEveryTypeStore(*made, numbers);
  // 36 characters, one more than the 35 the Name field holds.
  const std::string toolong(36, 'x');
  struct Case {
    const char* store;
    Format format;
    const char* input;
    std::string content;
    std::string message;
  };
  const Case cases[] = {
      {"cliplings", Format::kJson, "in.json",
       R"({"records": [{"Name": "ok"}, {"Name": ")" + toolong + R"("}]})",
       R"(in.json, record 1, field "Name": the text is 36 characters long, the field holds 35)"},
      {"cliplings", Format::kJson, "in.json", "{\"records\": [{\"Clipling\": \"snow \u2603\"}]}",
       R"(in.json, record 0, field "Clipling": the character U+2603 is not in Windows-1252)"},
      {"cliplings", Format::kJson, "in.json", R"({"records": [{"Colour": "red"}]})",
       R"(in.json, record 0, field "Colour": the store has no field of this name)"},
      {"cliplings", Format::kJson, "in.json", R"({"records": [{"deleted": "yes"}]})",
       R"(in.json, record 0, field "deleted": the deletion flag is not true or false)"},
      {"cliplings", Format::kJson, "in.json", R"({"records": [{"Name": 12}]})",
       R"(in.json, record 0, field "Name": a number where the field holds a text)"},
      {"cliplings", Format::kJson, "in.json", R"({"records": [1]})",
       R"(in.json, record 0: a record is not a JSON object)"},
      {"cliplings", Format::kJson, "in.json", R"({"fields": []})",
       R"(in.json: there is no "records" array)"},
      {"cliplings", Format::kJson, "in.json", "{\"records\": [\n{\"Name\": }]}",
       "in.json, line 2: malformed JSON: parse error at line 2, column 10: syntax error while "
       "parsing value - unexpected '}'; expected '[', '{', or a literal"},
      {"cliplings", Format::kJson, "in.json", "{\"records\": [{\"Name\": \"a\xff\"}]}",
       "in.json, line 1: malformed JSON: parse error at line 1, column 25: syntax error while "
       "parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"a\xff'"},
      {"cliplings", Format::kJson, "in.json", std::string(100000, '[') + std::string(100000, ']'),
       "in.json: the document is not a JSON object"},
      {"cliplings", Format::kCsv, "in.csv", "Name,Clipling\r\nok,body\r\n" + toolong + ",b\r\n",
       R"(in.csv, line 3, field "Name": the text is 36 characters long, the field holds 35)"},
      {"cliplings", Format::kCsv, "in.csv", "Name,Clipling\r\n\"two\r\nlines\",x\r\nonly one\r\n",
       "in.csv, line 4: the row has 1 value, the header 2 fields"},
      {"cliplings", Format::kCsv, "in.csv", "Name,Colour\r\n",
       R"(in.csv, line 1, field "Colour": the store has no field of this name)"},
      {"cliplings", Format::kCsv, "in.csv", "Name,name\r\n",
       R"(in.csv, line 1, field "name": the header names this field twice)"},
      {"cliplings", Format::kCsv, "in.csv", "Name\r\nx\"y\r\n",
       "in.csv, line 2: a quote inside an unquoted value"},
      {"cliplings", Format::kMarkdown, "in.md", "no heading\n```\nx\n```\n",
       R"(in.md, field "Name": there is no "# " heading line)"},
      {"cliplings", Format::kText, "in.txt", "a\xff",
       R"(in.txt, field "Clipling": the text is not valid UTF-8 (byte 2))"},
      {"numbers", Format::kJson, "n.json", R"({"records": [{"Small": 40000}]})",
       R"(n.json, record 0, field "Small": 40000 is out of the field's range (-32768 to 32767))"},
      {"numbers", Format::kJson, "n.json", R"({"records": [{}, {"Byte": -1}]})",
       R"(n.json, record 1, field "Byte": -1 is out of the field's range (0 to 255))"},
      {"numbers", Format::kJson, "n.json", R"({"records": [{"Count": 1.5}]})",
       R"(n.json, record 0, field "Count": "1.5" is not a whole number)"},
      {"numbers", Format::kJson, "n.json", R"({"records": [{"Count": 18446744073709551615}]})",
       R"(n.json, record 0, field "Count": the number is out of the field's range (-2147483648 to 2147483647))"},
      {"numbers", Format::kJson, "n.json", R"({"records": [{"When": "2020-13-45"}]})",
       R"(n.json, record 0, field "When": "2020-13-45" is not a date (YYYY-MM-DD or YYYY-MM-DD HH:MM:SS))"},
      {"numbers", Format::kJson, "n.json", R"({"records": [{"Money": "1e30"}]})",
       R"(n.json, record 0, field "Money": "1e30" is out of a currency field's range)"},
      {"numbers", Format::kJson, "n.json", R"({"records": [{"Single": 1e300}]})",
       R"(n.json, record 0, field "Single": "1e300" is out of a single field's range)"},
      {"numbers", Format::kJson, "n.json", R"({"records": [{"Real": [1]}]})",
       R"(n.json, record 0, field "Real": the value is not a text or a number)"},
      {"numbers", Format::kCsv, "n.csv", "Small,Single\r\n1,\r\n2,x\r\n",
       R"(n.csv, line 3, field "Single": "x" is not a number a single field holds)"},
      {"numbers", Format::kCsv, "n.csv", "Small\r\n 1\r\n",
       R"(n.csv, line 2, field "Small": " 1" is not a whole number)"},
      {"cliplings", Format::kJson, "missing.json", "", "missing.json: No such file or directory"},
  };
  for (const Case& c : cases) {
    const std::string store = dir_ / (std::string(c.store) + ".sdb");
    const std::string input = dir_ / c.input;
    fs::remove(input);
    // missing.json is never written, so the read fails on a file that is not there.
    if (std::string(c.input) != "missing.json") WriteFile(input, c.content);
    // The store's bytes before the import, to show afterwards that it appended nothing.
    const std::string before = ReadFile(store);
    // A good file first: it is not appended either.
    const std::string good = dir_ / "good.json";
    WriteFile(good, R"({"records": [{"deleted": false}]})");
    // Only the JSON cases get the good file, because it is JSON; the import must drop its record
    // along with the bad file's.
    const std::vector<std::string> inputs =
        c.format == Format::kJson ? std::vector{good, input} : std::vector{input};
    const ImportResult result = ImportIntoFile(store, c.format, inputs, {});
    EXPECT_EQ(Message(result.problem), c.message);
    // A failed import counts no records, whatever it read before the problem.
    EXPECT_EQ(result.records, 0);
    EXPECT_TRUE(ReadFile(store) == before) << c.message;
  }
}

TEST_F(ConvertTest, TruncateAndReplaceCountWhatTheyChange) {
  const std::string store = dir_ / "s.sdb";
  const std::string csv = dir_ / "in.csv";
  // Two names are too long (40 and 36 characters), one Clipling holds two snowmen that are outside
  // Windows-1252, and "short   " ends in blanks.
  WriteFile(csv, "Name,Clipling\r\n" + std::string(40, 'a') + ",snow \u2603 \u2603\r\n" +
                     std::string(36, 'b') + ",plain\r\nshort   ,\u20ac\r\n");
  ImportOptions options;
  options.truncate = true;
  options.replaceUnmappable = true;
  const ImportResult result = ImportIntoFile(store, Format::kCsv, {csv}, options);
  ASSERT_FALSE(result.problem) << result.problem->Message();
  EXPECT_TRUE(result.created);
  EXPECT_EQ(result.records, 3);
  EXPECT_EQ(result.firstRecord, 0);
  // Both long names are cut to 35 and counted. The replaced count is 1 for a single value with two
  // replaced characters, so it does not count characters.
  EXPECT_EQ(result.truncated, 2);
  EXPECT_EQ(result.replaced, 1);
  auto back = NewStore();
  back->StartDb(store);
  EXPECT_EQ(back->Field("Name").ToText(), std::string(35, 'a'));
  EXPECT_EQ(back->Field("Clipling").ToText(), "snow ? ?");
  back->MoveLast();
  EXPECT_EQ(back->Field("Name").ToText(), "short");  // trailing blanks do not count
  // The euro sign becomes the single store byte 0x80.
  EXPECT_EQ(back->Field("Clipling").ToText(), "\x80");
}

TEST_F(ConvertTest, TextFilesAreBodiesNamedAfterTheFile) {
  fs::create_directory(dir_ / "notes");
  // b.sh mixes a bare LF with a CRLF; a.txt starts with a UTF-8 byte order mark.
  WriteFile(dir_ / "notes/b.sh", "echo hi\nexit\r\n");
  WriteFile(dir_ / "notes/a.txt",
            "\xEF\xBB\xBF"
            "first");
  // A folder is the input: each file becomes a record named after the file without its extension,
  // in name order.
  const ImportResult result = ImportIntoFile(dir_ / "s.sdb", Format::kText, {dir_ / "notes"}, {});
  ASSERT_FALSE(result.problem) << result.problem->Message();
  auto back = NewStore();
  back->StartDb(dir_ / "s.sdb");
  EXPECT_EQ(back->Field("Name").ToText(), "a");
  // The byte order mark is not part of the body.
  EXPECT_EQ(back->Field("Clipling").ToText(), "first");
  back->MoveNext();
  EXPECT_EQ(back->Field("Name").ToText(), "b");
  // The bare LF becomes a CRLF, and the existing CRLF stays as it was.
  EXPECT_EQ(back->Field("Clipling").ToText(), "echo hi\r\nexit\r\n");  // the file whole
}

TEST_F(ConvertTest, ACancelledImportAppendsNothingAndMakesNoStore) {
  WriteFile(dir_ / "in.csv", "Name\r\nx\r\n");
  ImportOptions options;
  // The first report, at 0 done, lets the import go on; any later report stops it.
  options.progress = [](int64_t done, int64_t) { return done == 0; };
  const ImportResult result =
      ImportIntoFile(dir_ / "s.sdb", Format::kCsv, {dir_ / "in.csv"}, options);
  EXPECT_TRUE(result.cancelled);
  // No store file existed before, and the cancel leaves none behind.
  EXPECT_FALSE(fs::exists(dir_ / "s.sdb"));
}

// A cancel while the records are read, as the append begins, or halfway
// through it: the store file ends as it began, its records unchanged.
TEST_F(ConvertTest, ACancelAtAnyStageLeavesTheStoreAsItWas) {
  constexpr int kRecords = 5000;
  std::string csv = "Name,Clipling\r\n";
  // 5000 rows after the header, clip0 to clip4999.
  for (int i = 0; i < kRecords; ++i) csv += "clip" + std::to_string(i) + ",body\r\n";
  WriteFile(dir_ / "in.csv", csv);
  const struct {
    const char* name;
    ImportStage stage;
    // Reading stops at its first report at or past kRecordsBetweenReports; appending stops at its
    // first report (0), or at its first report at or past 2500.
    int64_t cancelAt;  // the first report at or past this count says stop
  } cases[] = {
      {"while reading", ImportStage::kReading, RecordBuilder::kRecordsBetweenReports},
      {"before the first batch", ImportStage::kAppending, 0},
      {"halfway through the append", ImportStage::kAppending, kRecords / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One file per case, s-0.sdb, s-1.sdb and s-2.sdb, named from the case's index.
    const std::string path = dir_ / (std::string("s-") + std::to_string(&c - cases) + ".sdb");
    auto store = NewStore();
    tessel32::CreateEditorStore(*store, path);
    store->StartDb(path);
    // One record, "kept", is there before the import, and the store stays open throughout.
    store->AddNew();
    store->Field("Name", FieldValue::Text("kept"));
    const std::string before = ReadFile(path);
    std::vector<std::pair<ImportStage, int64_t>> told;
    ImportOptions options;
    options.recordProgress = [&](ImportStage stage, int64_t done, int64_t total) {
      told.emplace_back(stage, done);
      if (stage == ImportStage::kAppending) EXPECT_EQ(total, kRecords);
      // Returning false is the cancel; every other report returns true.
      return !(stage == c.stage && done >= c.cancelAt);
    };
    // The import goes into the already open store, with its path passed beside it.
    const ImportResult result = ImportInto(*store, Format::kCsv, {dir_ / "in.csv"}, options, path);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.problem) << result.problem->Message();
    EXPECT_TRUE(ReadFile(path) == before);
    EXPECT_EQ(store->RecordCount(), 1);
    ASSERT_FALSE(told.empty());
    // Once the cancel is given, no report comes from a later stage.
    EXPECT_EQ(told.back().first, c.stage);
    // The store takes appends again, from where it stood.
    store->AddNew();
    // The new record is record 1, right after "kept": nothing from the cancelled append holds a
    // position.
    EXPECT_EQ(store->Record(), 1);
    store->StopDb();
  }
}

TEST_F(ConvertTest, AFullDiskWhileAppendingLeavesTheStoreAsItWas) {
  WriteFile(dir_ / "in.csv", "Name\r\none\r\ntwo\r\nthree\r\n");
  // Files live in memory, and maxFileSize makes writes past that size fail as a full disk.
  tessel32::MemoryFileSystem mem;
  tessel32::Tessel32 store(&mem);
  tessel32::CreateEditorStore(store, "s");
  store.StartDb("s");
  store.AddNew();
  const std::string before = mem.files["s"];
  // There is room for two records beyond the current file; the CSV has three, so the append runs
  // out of room.
  mem.maxFileSize = before.size() + 2 * tessel32::kEditorRecordLength;
  const ImportResult result = ImportInto(store, Format::kCsv, {dir_ / "in.csv"}, {}, "s");
  // The problem names the store path "s" and carries the store's own error text.
  EXPECT_EQ(Message(result.problem), "s: error 61 tessel32r: Disk full");
  // Whatever was written before the disk filled is taken back.
  EXPECT_TRUE(mem.files["s"] == before);
  EXPECT_EQ(store.RecordCount(), 1);
}

TEST_F(ConvertTest, AJsonDocumentMakesTheStoreItDescribes) {
  // Title is type 0 with length 10; Pages is type 2, the Count type.
  WriteFile(dir_ / "in.json", R"({"fields": [{"name": "Title", "type": 0, "length": 10},
      {"name": "Pages", "type": 2}], "records": [{"Title": "Dune", "Pages": 412, "deleted": true}]})");
  const ImportResult result = ImportIntoFile(dir_ / "s.sdb", Format::kJson, {dir_ / "in.json"}, {});
  ASSERT_FALSE(result.problem) << result.problem->Message();
  auto back = NewStore();
  back->StartDb(dir_ / "s.sdb");
  EXPECT_EQ(back->FieldCount(), 2);
  // 15 = 1 flag byte + 10 bytes for Title + 4 bytes for Pages.
  EXPECT_EQ(back->RecordLength(), 15);
  EXPECT_EQ(back->Field("Title").ToText(), "Dune");
  EXPECT_EQ(back->Field("Pages").ToInt32(), 412);
  back->MoveFirst();
  // -1 is the store's answer for this record, which the document marks "deleted": true.
  EXPECT_EQ(back->Deleted(), -1);
  // Members other than "fields" and "records" are passed over; into a store
  // that exists, "fields" may come anywhere.
  WriteFile(dir_ / "more.json", R"({"records": [{"Pages": 7}], "note": {"a": [1, {"b": null}]},
      "fields": [], "version": 2})");
  const ImportResult more = ImportIntoFile(dir_ / "s.sdb", Format::kJson, {dir_ / "more.json"}, {});
  ASSERT_FALSE(more.problem) << more.problem->Message();
  // The first new record is number 1, right after Dune.
  EXPECT_EQ(more.firstRecord, 1);
  // A store made from a document needs its fields first.
  EXPECT_EQ(
      Message(ImportIntoFile(dir_ / "u.sdb", Format::kJson, {dir_ / "more.json"}, {}).problem),
      R"(more.json: "fields" must come before "records" for a store to be made from them)");
  // No file is left at the path.
  EXPECT_FALSE(fs::exists(dir_ / "u.sdb"));
  // A document whose fields cannot be made leaves no file.
  WriteFile(dir_ / "bad.json", R"({"fields": [{"name": "X", "type": 11}], "records": []})");
  EXPECT_EQ(Message(ImportIntoFile(dir_ / "t.sdb", Format::kJson, {dir_ / "bad.json"}, {}).problem),
            R"(bad.json, fields[0], field "X": the type is not 0 to 9)");
  EXPECT_FALSE(fs::exists(dir_ / "t.sdb"));
}

}  // namespace
}  // namespace tessel_convert
