// JSON imports read by the quick reader and by the event reader: the same
// document gives the records or the problem expected of it either way (so a
// fault both readers share shows too); and the documents the quick reader
// is meant to take are not passed on.
#include <gtest/gtest.h>

#include "comma_locale.h"
#include "import_testing.h"
#include "layout.h"
#include "memory_file_system.h"
#include "scratch_files.h"
#include "store_format.h"
#include "tessel32.h"
#include "tessel32/factory.h"
#include "tessel32/record_bytes.h"

namespace tessel_convert {
namespace {

using namespace std::string_literals;
using tessel32::FieldValue;

using testing_files::ReadFile;
using testing_files::ScratchDirectory;
using testing_files::WriteFile;

// A field of every type, a short text first.
void CreateEveryTypeStore(tessel32::ITessel32& store) {
  // Starts a schema whose first field, "Text", is type 0 with length 8, so a nine-character text
  // is too long, as in the TextTooLong cases.
  store.StartCreate();
  store.AddField(FieldValue::Text("Text"), FieldValue::Int16(0), FieldValue::Int16(8));
  // The remaining eight fields take types 1 to 8 in the listed order, Small being 1 and Eight 8,
  // with no length given; CreateDb then writes the store under the name "s".
  int16_t type = 1;
  for (const char* name : {"Small", "Count", "Single", "Real", "Money", "When", "Byte", "Eight"}) {
    store.AddField(FieldValue::Text(name), FieldValue::Int16(type++));
  }
  store.CreateDb("s");
}

// The fields of the open `store`: "fields NAME TYPE LENGTH, ...;".
std::string Fields(tessel32::ITessel32& store) {
  // Builds e.g. "fields Title 0 10, Pages 2 4, Price 5 8; ": one space before the first column, ",
  // " between columns, and "; " at the end, ahead of what Counts appends.
  std::string out = "fields";
  const char* separator = " ";
  // The layout is derived from the open store's own field specs, so the names, types and lengths
  // printed are those the import created in the file.
  const Layout layout(SpecsOfStore(store), store);
  for (const Column& column : layout.columns()) {
    out += separator + column.name + " " + std::to_string(column.type) + " " +
           std::to_string(column.length);
    separator = ", ";
  }
  return out + "; ";
}

// The records of the open `store`: "deleted" for a deleted one, then in
// braces each value that is not blanks (as AddNew leaves a field), texts in
// JSON's quotes.
std::string Records(tessel32::ITessel32& store) {
  const Layout layout(SpecsOfStore(store), store);
  std::string out;
  // All records are read as one block of raw bytes; each record takes recordLength bytes, and the
  // loop stops where a whole record no longer fits.
  const std::string bytes = tessel32::ReadRecords(store, 0, store.RecordCount());
  const auto length = static_cast<size_t>(layout.recordLength());
  for (size_t at = 0; at + length <= bytes.size(); at += length) {
    const char* record = bytes.data() + at;
    // A record whose first byte is the deletion mark is prefixed "deleted"; each record begins
    // with a space, so two records read " {…} deleted {…}" after the colon that Counts ends with.
    out += record[0] == tessel32::format::kDeletedMark ? " deleted {" : " {";
    const char* separator = "";
    for (const Column& column : layout.columns()) {
      // Each column's value is taken at its byte offset within the record, `width` bytes long.
      const std::string_view value(record + column.offset, static_cast<size_t>(column.width));
      // Columns not marked valued, and values made only of kBlank (what AddNew leaves), are
      // skipped, so an empty record prints as "{}".
      if (!column.valued || value.find_first_not_of(tessel32::format::kBlank) == value.npos) {
        continue;
      }
      bool quoted = false;
      // SpellValue reports through `quoted` whether the value is spelt as a text; such values get
      // JSON quotes and escapes, which is why a date comes out as "1899-12-27" and money as
      // "12.3456" while plain numbers stay bare.
      const std::string spelt = SpellValue(column, record, quoted);
      out += separator + column.name + ": ";
      if (quoted) {
        AppendJsonString(spelt, out);
      } else {
        out += spelt;
      }
      separator = ", ";
    }
    out += "}";
  }
  return out;
}

// Where an import goes: kEveryType into a store made by CreateEveryTypeStore in memory, kNewStore
// into a new store file built from the document's own "fields".
enum class Into { kEveryType, kNewStore };

// One document and what every reader must make of it; cases are written positionally, so an entry
// with only three values means the every-type store, a document the quick reader takes, and strict
// options.
struct Case {
  const char* name;
  std::string document;
  // The problem's message, or "records N:" (", cut N", ", replaced N" before
  // the colon where texts were) and the records (Records()).
  std::string expected;
  Into into = Into::kEveryType;
  // When false, the quick-only reading must answer with kPassedOn instead of a result, while
  // quick-first must still match the event reader after handing the document on.
  bool quick = true;     // the quick reader takes it, rather than passing it on
  // Sets both truncate and replaceUnmappable: a text longer than its field is cut and a character
  // Windows-1252 lacks becomes "?", each counted instead of failing the import.
  bool lenient = false;  // --truncate and --replace-unmappable
};

// gtest prints a parameter through this overload, found beside Case, so a failure names the case
// instead of dumping its whole document.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// What an import left: its summary as Case::expected has it, and the store
// file's bytes.
struct Outcome {
  std::string summary;
  std::string file;
  // The defaulted comparison covers both members, so two readers agree only if they also leave
  // byte-identical store files.
  bool operator==(const Outcome&) const = default;
};

// The file's bytes go through gtest's own printer, which quotes and escapes them.
void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << outcome.summary << "file " << ::testing::PrintToString(outcome.file);
}

// Runs one Case through the import under different readers; each call of Import writes its
// documents anew as in0.json, in1.json and so on in the scratch folder, which is why messages name
// "in0.json".
class JsonReadingTest : public ::testing::TestWithParam<Case> {
 protected:
  // Writes the documents, picks the target by the case's `into`, and returns an Outcome in the
  // form Case::expected uses; `reading` selects events-only, quick-first or quick-only.
  Outcome Import(JsonReading reading, const std::vector<std::string>& documents) {
    const Case& c = GetParam();
    std::vector<std::string> inputs;
    for (size_t i = 0; i < documents.size(); ++i) {
      inputs.push_back(dir_ / ("in" + std::to_string(i) + ".json"));
      WriteFile(inputs.back(), documents[i]);
    }
    // Leniency switches truncation and replacement together; no progress callback is given.
    const ImportOptions options{
        .truncate = c.lenient, .replaceUnmappable = c.lenient, .progress = {}};
    if (c.into == Into::kNewStore) {
      // `stores_` numbers the files new1.sdb, new2.sdb and so on, so each of a test's several
      // imports starts without a store file at its path.
      const std::string path = dir_ / ("new" + std::to_string(++stores_) + ".sdb");
      const ImportResult result = ImportIntoFileWith(path, Format::kJson, inputs, options, reading);
      // On a problem the summary is the message and the file is whatever the import left at the
      // path; on success the store is reopened through a fresh object and described by its fields,
      // counts and records.
      if (result.problem) return {Message(*result.problem), ReadFile(path)};
      const auto store = tessel32::CreateObject(tessel32::kClassId);
      // Opening the written file makes the summary describe what is on disk, not what the importer
      // reports it wrote.
      store->StartDb(path);
      return {Fields(*store) + Counts(result) + Records(*store), ReadFile(path)};
    }
    // Imports into the every-type store live in an in-memory file system, so the store's bytes are
    // read back from `memory.files` under "s", the same name the import is given.
    tessel32::MemoryFileSystem memory;
    tessel32::Tessel32 store(&memory);
    CreateEveryTypeStore(store);
    store.StartDb("s");
    const ImportResult result = ImportIntoWith(store, Format::kJson, inputs, options, "s", reading);
    if (result.problem) return {Message(*result.problem), memory.files["s"]};
    // On success the summary is counts then records, with no fields part, since the every-type
    // store's fields are fixed.
    return {Counts(result) + Records(store), memory.files["s"]};
  }

  // The problem's message without the scratch folder.
  std::string Message(const Problem& problem) const {
    std::string message = problem.Message();
    const std::string prefix = dir_.path().string() + "/";
    // `at` is assigned in the condition, so the loop runs until no occurrence is left.
    for (size_t at; (at = message.find(prefix)) != std::string::npos;) {
      message.erase(at, prefix.size());
    }
    return message;
  }

  // Gives e.g. "records 2, cut 1, replaced 1:"; a zero cut or replaced count is left out, so a
  // plain import reads "records 2:".
  static std::string Counts(const ImportResult& result) {
    std::string counts = "records " + std::to_string(result.records);
    if (result.truncated > 0) counts += ", cut " + std::to_string(result.truncated);
    if (result.replaced > 0) counts += ", replaced " + std::to_string(result.replaced);
    return counts + ":";
  }

  // A fresh scratch folder for each parameterised test; `stores_` counts the new-store imports
  // made in it.
  ScratchDirectory dir_;
  int stores_ = 0;
};

TEST_P(JsonReadingTest, BothReadersGiveWhatIsExpected) {
  const Case& c = GetParam();
  // The event reader's outcome is the reference: its summary must equal the expected text, and the
  // other readings are compared with it whole, store bytes included.
  const Outcome events = Import(JsonReading::kEventsOnly, {c.document});
  EXPECT_EQ(events.summary, c.expected);
  // Quick-first must match the event reader for every case, whether the quick reader takes the
  // document or passes it on.
  EXPECT_EQ(Import(JsonReading::kQuickFirst, {c.document}), events);
  const Outcome quick = Import(JsonReading::kQuickOnly, {c.document});
  // Only documents marked quick must give quick-only the same outcome; for the others it is enough
  // that its message contains kPassedOn.
  if (c.quick) {
    EXPECT_EQ(quick, events);
  } else {
    EXPECT_NE(quick.summary.find(kPassedOn), std::string::npos) << quick.summary;
  }
}

// Under a locale whose decimal point is a comma, numbers read as JSON
// writes them.
TEST_P(JsonReadingTest, UnderACommaDecimalLocaleBothReadersGiveTheSame) {
  // A non-empty why() says why the comma-decimal locale could not be had, and the test is skipped
  // with that reason; otherwise both readings run while `locale` lives.
  const testing_files::CommaDecimalLocale locale;
  if (!locale.why().empty()) GTEST_SKIP() << locale.why();
  const Case& c = GetParam();
  // Only summaries are compared, against the same expectations as without the locale, so a number
  // such as 0.1 must not be read or spelt as "0,1".
  EXPECT_EQ(Import(JsonReading::kEventsOnly, {c.document}).summary, c.expected);
  EXPECT_EQ(Import(JsonReading::kQuickFirst, {c.document}).summary, c.expected);
}

// A document after another file's records (for a new store, the other
// file makes it, and the document's "fields" are passed over): records the
// quick reader began of a document it passes on are taken back, the other
// file's stay, and texts cut or replaced are not counted twice.
TEST_P(JsonReadingTest, AfterAnotherFileBothReadersAgree) {
  // For a new store the first file's fields cover the names the new-store cases use (A, B, Title,
  // Pages, Price), so their records fit the store it makes; for the every-type store it adds one
  // record with a non-ASCII text.
  const std::string first = GetParam().into == Into::kNewStore
                                ? R"({"fields": [{"name": "A", "type": 1}, {"name": "B", "type": 1},
                           {"name": "Title", "type": 0, "length": 10},
                           {"name": "Pages", "type": 2}, {"name": "Price", "type": 5}],
                "records": [{"A": 1, "Title": "first"}]})"
                                : R"({"records": [{"Text": "first \u00e9", "Small": 1}]})";
  const Outcome events = Import(JsonReading::kEventsOnly, {first, GetParam().document});
  // Both files go to one import as in0.json and in1.json; only the two readers' outcomes are
  // compared here, since no combined result is listed in the cases.
  EXPECT_EQ(Import(JsonReading::kQuickFirst, {first, GetParam().document}), events);
}

// Nests `depth` empty arrays as the value of "note", then one record with Small 1; Deep(2) is
// {"note": [[]], "records": [{"Small": 1}]}. Depth 1000 is taken by the quick reader, while 5000
// is passed on yet gives the same record.
std::string Deep(int depth) {
  return R"({"note": )" + std::string(depth, '[') + std::string(depth, ']') +
         R"(, "records": [{"Small": 1}]})";
}

// Each malformed-JSON expectation carries the event reader's parse error, with its line and
// column, after "in0.json, line N: malformed JSON:"; a problem inside a record gives its index
// from 0 and the field as the document spells it, e.g. "TEXT", not the store's "Text". Lenient
// cases show the counting: "123456789" into the eight-character Text becomes "12345678" and adds
// "cut 1", and U+1F600 becomes "?" and adds "replaced 1". A case marked not quick must be passed
// on by the quick reader even when, like BigIntegerPassedOver, it only affects a note no record
// reads.
const Case kCases[] = {
    // Escapes, in values and in keys.
    {"Escapes", R"({"records": [{"Text": "\u00e9\/\"\\\t\r\n", "Small": 2}]})",
     "records 1: {Text: \"\xc3\xa9/\\\"\\\\\\t\\r\\n\", Small: 2}"},
    {"EscapedKeys", R"({"rec\u006frds": [{"\u0054ext": "x", "del\u0065ted": true}]})",
     R"(records 1: deleted {Text: "x"})"},
    {"SurrogatePair", R"({"records": [{"Text": "a\ud83d\ude00b"}]})",
     R"(records 1, replaced 1: {Text: "a?b"})", Into::kEveryType, true, true},
    {"SurrogatePairUnmappable", R"({"records": [{"Text": "a\ud83d\ude00b"}]})",
     R"(in0.json, record 0, field "Text": the character U+1F600 is not in Windows-1252)",
     Into::kEveryType, false},
    {"LoneLowSurrogate", R"({"note": "\udc00", "records": []})",
     R"(in0.json, line 1: malformed JSON: parse error at line 1, column 16: syntax error while parsing value - invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF; last read: '"\udc00')",
     Into::kEveryType, false},
    {"HighSurrogateThenNotALow", R"({"note": ["\ud800\u0041", "\udbff\udbff"], "records": []})",
     R"(in0.json, line 1: malformed JSON: parse error at line 1, column 23: syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last read: '"\ud800\u0041')",
     Into::kEveryType, false},
    {"LoneHighSurrogate", R"({"records": [{"Text": "\ud800x"}]})",
     R"(in0.json, line 1: malformed JSON: parse error at line 1, column 30: syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last read: '"\ud800x')",
     Into::kEveryType, false},
    {"BadEscape", R"({"records": [{"Text": "\x"}]})",
     R"(in0.json, line 1: malformed JSON: parse error at line 1, column 25: syntax error while parsing value - invalid string: forbidden character after backslash; last read: '"\x')",
     Into::kEveryType, false},
    {"RawControlCharacter", "{\"records\": [{\"Text\": \"a\tb\"}]}",
     R"(in0.json, line 1: malformed JSON: parse error at line 1, column 25: syntax error while parsing value - invalid string: control character U+0009 (HT) must be escaped to \u0009 or \t; last read: '"a<U+0009>')",
     Into::kEveryType, false},
    // Numbers.
    {"MinusZero", R"({"records": [{"Small": -0, "Count": -0, "Real": -0, "Single": -0.0}]})",
     "records 1: {Small: 0, Count: 0, Single: -0.0, Real: 0}"},
    {"LargestAndTiniestDoubles", R"({"records": [{"Real": 1e308, "When": 1e-320}]})",
     "records 1: {Real: 1e+308, When: 1e-320}"},
    {"Underflow", R"({"note": 1e-400, "records": [{"Single": 1e-30, "Real": 4.9e-324}]})",
     "records 1: {Single: 1e-30, Real: 5e-324}"},
    {"UnderflowInADouble", R"({"records": [{"Real": 1e-400}]})",
     R"(in0.json, record 0, field "Real": "1e-400" is not a number a double field holds)",
     Into::kEveryType, false},
    {"TwoToThe63", R"({"records": [{"Real": 9223372036854775808}]})",
     "records 1: {Real: 9223372036854775808}"},
    {"TwoToThe63InAnInteger", R"({"records": [{"Count": 9223372036854775808}]})",
     R"(in0.json, record 0, field "Count": the number is out of the field's range (-2147483648 to 2147483647))",
     Into::kEveryType, false},
    {"TwoToThe64", R"({"records": [{"Real": 18446744073709551616}]})",
     "records 1: {Real: 18446744073709551616}", Into::kEveryType, false},
    {"BigIntegerInAnInteger", R"({"records": [{"Count": 123456789012345678901234567890}]})",
     R"(in0.json, record 0, field "Count": "123456789012345678901234567890" is not a whole number)",
     Into::kEveryType, false},
    {"BigIntegerPassedOver", R"({"note": -123456789012345678901234567890, "records": []})",
     "records 0:", Into::kEveryType, false},
    {"WholeNumberWithAFraction", R"({"records": [{"Count": 1.0}]})",
     R"(in0.json, record 0, field "Count": "1.0" is not a whole number)", Into::kEveryType, false},
    {"WholeNumbersInDoubles", R"({"records": [{"Real": 2e2, "When": -3E0, "Single": 7}]})",
     R"(records 1: {Single: 7, Real: 200, When: "1899-12-27"})"},
    {"FractionInAnInteger", R"({"records": [{"Count": 1.5}]})",
     R"(in0.json, record 0, field "Count": "1.5" is not a whole number)", Into::kEveryType, false},
    {"SingleAndMoneyAsWritten",
     R"({"records": [{"Single": 0.1, "Money": 12.3456, "Real": 0.30000000000000004}]})",
     R"(records 1: {Single: 0.1, Real: 0.30000000000000004, Money: "12.3456"})"},
    {"MoneyOutOfRange", R"({"records": [{"Money": 1e30}]})",
     R"(in0.json, record 0, field "Money": "1e30" is out of a currency field's range)",
     Into::kEveryType, false},
    {"NumberInAText", R"({"records": [{"Text": 1.5}]})",
     R"(in0.json, record 0, field "Text": a number where the field holds a text)", Into::kEveryType,
     false},
    {"Overflow", R"({"note": 1e400, "records": []})",
     "in0.json, line 1: malformed JSON: number overflow parsing '1e400'", Into::kEveryType, false},
    {"NegativeOverflow", R"({"records": [{"Real": -1e400}]})",
     "in0.json, line 1: malformed JSON: number overflow parsing '-1e400'", Into::kEveryType, false},
    {"LeadingZero", R"({"records": [{"Small": 01}]})",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 25: syntax error while "
     "parsing object - unexpected number literal; expected '}'",
     Into::kEveryType, false},
    {"BareDot", R"({"records": [{"Real": 1.}]})",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 25: syntax error while "
     "parsing value - invalid number; expected digit after '.'; last read: '1.}'",
     Into::kEveryType, false},
    {"PlusSign", R"({"note": +1, "records": []})",
     R"(in0.json, line 1: malformed JSON: parse error at line 1, column 10: syntax error while parsing value - invalid literal; last read: '"note": +')",
     Into::kEveryType, false},
    {"NoExponentDigits", R"({"note": [1e], "records": []})",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 13: syntax error while "
     "parsing value - invalid number; expected '+', '-', or digit after exponent; last read: '1e]'",
     Into::kEveryType, false},
    // A record names each field once, in any letter case, and the deletion
    // flag once; members in any order, members no one reads.
    {"DuplicateKeys",
     R"({"records": [{"Text": "a", "Text": "b", "deleted": true, "deleted": false, "Small": 1,
                      "Small": null}]})",
     R"(in0.json, record 0, field "Text": the record names this field twice)", Into::kEveryType,
     false},
    {"SameFieldTwiceInAnyCase", R"({"records": [{"Text": "abcdefgh", "TEXT": "xy"}]})",
     R"(in0.json, record 0, field "TEXT": the record names this field twice)", Into::kEveryType,
     false},
    {"SameFieldTwiceOnceNull", R"({"records": [{}, {"Small": null, " small ": 3}]})",
     R"(in0.json, record 1, field " small ": the record names this field twice)", Into::kEveryType,
     false},
    {"DeletionFlagTwice", R"({"records": [{"deleted": true, "deleted": false}]})",
     R"(in0.json, record 0, field "deleted": the record gives the deletion flag twice)",
     Into::kEveryType, false},
    {"SameFieldsInEveryRecord",
     R"({"records": [{"Text": "a", "Small": 1}, {"Small": 2, "text": "b", "deleted": true}]})",
     R"(records 2: {Text: "a", Small: 1} deleted {Text: "b", Small: 2})"},
    {"PassedOnInsideARecord",
     R"({"records": [{"Text": "a", "Real": 18446744073709551616}, {"Text": "b"}]})",
     R"(records 2: {Text: "a", Real: 18446744073709551616} {Text: "b"})", Into::kEveryType, false},
    {"UnknownMembersDeeplyNested",
     R"({"note": [[[{"a": [1, {"b": null, "c": true, "d": false, "e": "\u00e9"}]}]]],
         "records": [{"Small": 1}], "more": {"x": {"y": [[], {}, -2.5e-3]}}})",
     "records 1: {Small: 1}"},
    {"NestingTheQuickReaderTakes", Deep(1000), "records 1: {Small: 1}"},
    {"NestingPassedOn", Deep(5000), "records 1: {Small: 1}", Into::kEveryType, false},
    {"FieldsAfterRecords",
     R"({"records": [{"Text": "x"}], "fields": [{"name": "Other", "type": 1}]})",
     R"(records 1: {Text: "x"})"},
    {"ByteOrderMark", "\xEF\xBB\xBF{\"records\": [{\"Text\": \"bom\"}]}",
     R"(records 1: {Text: "bom"})"},
    {"TwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBF{\"records\": []}",
     "records 0:", Into::kEveryType, false},
    {"EmptyRecords", R"({"records": []})", "records 0:"},
    {"DeletedRecordsAndNulls", R"({"records": [{"deleted": true}, {}, {"Text": null}]})",
     "records 3: deleted {} {} {}"},
    {"TwoRecordsArrays", R"({"records": [], "records": []})",
     R"(in0.json: the document has two "records" arrays)", Into::kEveryType, false},
    {"NoRecords", R"({"fields": []})", R"(in0.json: there is no "records" array)", Into::kEveryType,
     false},
    // What the builder or the reader refuses.
    {"UnknownField", R"({"records": [{"Colour": "red"}]})",
     R"(in0.json, record 0, field "Colour": the store has no field of this name)", Into::kEveryType,
     false},
    {"TextTooLong", R"({"records": [{"Text": "123456789"}]})",
     R"(in0.json, record 0, field "Text": the text is 9 characters long, the field holds 8)",
     Into::kEveryType, false},
    {"TextTooLongCut", R"({"records": [{"Text": "123456789"}]})",
     R"(records 1, cut 1: {Text: "12345678"})", Into::kEveryType, true, true},
    {"CutAndReplacedThenPassedOn",
     R"({"records": [{"Text": "123456789\u2603"}, {"Real": 18446744073709551616}]})",
     R"(records 2, cut 1, replaced 1: {Text: "12345678"} {Real: 18446744073709551616})",
     Into::kEveryType, false, true},
    {"OutOfRange", R"({"records": [{}, {"Small": 40000}]})",
     R"(in0.json, record 1, field "Small": 40000 is out of the field's range (-32768 to 32767))",
     Into::kEveryType, false},
    {"DeletedNotABoolean", R"({"records": [{"deleted": null}]})",
     R"(in0.json, record 0, field "deleted": the deletion flag is not true or false)",
     Into::kEveryType, false},
    {"BooleanValue", R"({"records": [{"Small": true}]})",
     R"(in0.json, record 0, field "Small": the value is not a text or a number)", Into::kEveryType,
     false},
    {"RecordNotAnObject", R"({"records": [{}, []]})",
     "in0.json, record 1: a record is not a JSON object", Into::kEveryType, false},
    {"RecordsNotAnArray", R"({"records": {}})", R"(in0.json: there is no "records" array)",
     Into::kEveryType, false},
    {"ArrayRoot", R"([{"records": []}])", "in0.json: the document is not a JSON object",
     Into::kEveryType, false},
    {"ScalarRoot", R"("records")", "in0.json: the document is not a JSON object", Into::kEveryType,
     false},
    {"Empty", "",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 1: syntax error while "
     "parsing value - unexpected end of input; expected '[', '{', or a literal",
     Into::kEveryType, false},
    {"OnlyBlanks", " \n\t ",
     "in0.json, line 2: malformed JSON: parse error at line 2, column 3: syntax error while "
     "parsing value - unexpected end of input; expected '[', '{', or a literal",
     Into::kEveryType, false},
    // Malformed documents.
    {"InvalidUtf8", "{\"records\": [{\"Text\": \"a\xff\"}]}",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 25: syntax error while "
     "parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"a\xff'",
     Into::kEveryType, false},
    {"InvalidUtf8PassedOver", "{\"n\": \"\xc0\xaf\", \"records\": []}",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 8: syntax error while "
     "parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"\xc0'",
     Into::kEveryType, false},
    {"TrailingGarbage", R"({"records": []} x)",
     R"(in0.json, line 1: malformed JSON: parse error at line 1, column 17: syntax error while parsing value - invalid literal; last read: '"records": []} x'; expected end of input)",
     Into::kEveryType, false},
    {"TrailingBrace", R"({"records": []}})",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 16: syntax error while "
     "parsing value - unexpected '}'; expected end of input",
     Into::kEveryType, false},
    {"SecondDocument", R"({"records": []} {})",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 17: syntax error while "
     "parsing value - unexpected '{'; expected end of input",
     Into::kEveryType, false},
    {"TrailingBlanks", "{\"records\": []} \r\n\t ", "records 0:"},
    {"Unclosed", R"({"records": [{"Small": 1}])",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 27: syntax error while "
     "parsing object - unexpected end of input; expected '}'",
     Into::kEveryType, false},
    {"UnclosedRecords", R"({"records": [{"Small": 1})",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 26: syntax error while "
     "parsing array - unexpected end of input; expected ']'",
     Into::kEveryType, false},
    {"WrongCloser", R"({"records": [{"Small": 1}}})",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 26: syntax error while "
     "parsing array - unexpected '}'; expected ']'",
     Into::kEveryType, false},
    {"MissingComma", R"({"records": [{"Small": 1} {"Small": 2}]})",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 27: syntax error while "
     "parsing array - unexpected '{'; expected ']'",
     Into::kEveryType, false},
    {"MissingCommaBetweenMembers", R"({"records": [{"Small": 1 "Count": 2}]})",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 32: syntax error while "
     "parsing object - unexpected string literal; expected '}'",
     Into::kEveryType, false},
    {"TrailingComma", R"({"records": [{"Small": 1},]})",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 27: syntax error while "
     "parsing value - unexpected ']'; expected '[', '{', or a literal",
     Into::kEveryType, false},
    {"TrailingCommaInARecord", R"({"records": [{"Small": 1,}]})",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 26: syntax error while "
     "parsing object key - unexpected '}'; expected string literal",
     Into::kEveryType, false},
    {"MissingColon", R"({"records" []})",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 12: syntax error while "
     "parsing object separator - unexpected '['; expected ':'",
     Into::kEveryType, false},
    {"KeyNotAString", R"({"records": [{Small: 1}]})",
     R"(in0.json, line 1: malformed JSON: parse error at line 1, column 15: syntax error while parsing object key - invalid literal; last read: '"records": [{S'; expected string literal)",
     Into::kEveryType, false},
    {"BrokenLiteral", R"({"note": tru, "records": []})",
     R"(in0.json, line 1: malformed JSON: parse error at line 1, column 13: syntax error while parsing value - invalid literal; last read: '"note": tru,')",
     Into::kEveryType, false},
    {"BrokenNull", R"({"records": [{"Small": nul}]})",
     R"(in0.json, line 1: malformed JSON: parse error at line 1, column 27: syntax error while parsing value - invalid literal; last read: '"Small": nul}')",
     Into::kEveryType, false},
    {"LiteralRunOn", R"({"records": [{"deleted": truex}]})",
     R"(in0.json, line 1: malformed JSON: parse error at line 1, column 30: syntax error while parsing object - invalid literal; last read: '"deleted": truex'; expected '}')",
     Into::kEveryType, false},
    {"NumberRunOn", R"({"records": [{"Small": 1x}]})",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 25: syntax error while "
     "parsing object - invalid literal; last read: '1x'; expected '}'",
     Into::kEveryType, false},
    {"NumberRunOnPassedOver", R"({"note": [-2.5z], "records": []})",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 15: syntax error while "
     "parsing array - invalid literal; last read: '-2.5z'; expected ']'",
     Into::kEveryType, false},
    {"FormFeedAsABlank", "{\"records\":\f[]}",
     R"(in0.json, line 1: malformed JSON: parse error at line 1, column 12: syntax error while parsing value - invalid literal; last read: '"records":<U+000C>')",
     Into::kEveryType, false},
    {"NulInAString", "{\"records\": [{\"Text\": \"a\0b\"}]}"s,
     R"(in0.json, line 1: malformed JSON: parse error at line 1, column 25: syntax error while parsing value - invalid string: control character U+0000 (NUL) must be escaped to \u0000; last read: '"a<U+0000>')",
     Into::kEveryType, false},
    {"MismatchInPassedOver", R"({"note": [1}, "records": []})",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 12: syntax error while "
     "parsing array - unexpected '}'; expected ']'",
     Into::kEveryType, false},
    // A store made from the document's "fields".
    {"NewStore",
     R"({"fields": [{"name": "Title", "type": 0, "length": 10}, {"name": "Pages", "type": 2},
                    {"name": "Price", "type": 5}],
         "records": [{"Title": "caf\u00e9", "Pages": 7, "Price": "1.25"}, {"deleted": true}]})",
     "fields Title 0 10, Pages 2 4, Price 5 8; records 2: {Title: \"caf\xc3\xa9\", Pages: 7, "
     "Price: \"1.25\"} deleted {}",
     Into::kNewStore},
    {"NewStoreFieldKeysTwice",
     R"({"fields": [{"name": "A", "name": "B", "type": 9, "type": 1, "x": [1e5]}],
         "records": [{"B": 3}]})",
     "fields B 1 2; records 1: {B: 3}", Into::kNewStore},
    {"NewStoreFieldsTwice",
     R"({"fields": [{"name": "A", "type": 1}], "fields": [], "records": [{"A": 3}]})",
     "fields A 1 2; records 1: {A: 3}", Into::kNewStore},
    // A store its own export would refuse is not made.
    {"NewStoreNamesEqualButForCase",
     R"({"fields": [{"name": "Name", "type": 1}, {"name": "name", "type": 1}],
         "records": [{"Name": 1, "name": 2}]})",
     R"(in0.json, field "name": two fields have this name; an import could not tell them apart)",
     Into::kNewStore, false},
    {"NewStoreNamesEqualButForAccentCase",
     R"({"fields": [{"name": "café", "type": 1}, {"name": "CAFÉ", "type": 1}],
         "records": []})",
     "in0.json, field \"CAF\xc3\x89\": two fields have this name; an import could not tell them "
     "apart",
     Into::kNewStore, false},
    {"NewStoreFieldNamedDeleted",
     R"({"fields": [{"name": "deleted", "type": 1}], "records": [{"deleted": true}]})",
     R"(in0.json, field "deleted": the name is the one JSON gives the deletion flag)",
     Into::kNewStore, false},
    {"NewStoreFieldNamedDeletedInCapitals",
     R"({"fields": [{"name": "Deleted", "type": 1}], "records": [{"deleted": true, "Deleted": 4}]})",
     "fields Deleted 1 2; records 1: deleted {Deleted: 4}", Into::kNewStore},
    // Nothing may follow the document, a NUL byte included.
    {"NulAfterTheDocument", "{\"records\": [{\"Small\": 1}]}\0garbage"s,
     "in0.json, line 1: malformed JSON: a NUL byte after the document", Into::kEveryType, false},
    {"NulAfterALineBreak", "{\"records\": []}\n\0"s,
     "in0.json, line 2: malformed JSON: a NUL byte after the document", Into::kEveryType, false},
    // Control characters of the input are spelt out in a message.
    {"EscapeSequenceInAKey", R"({"records": [{"a\u001b[2Jb\r": 1}]})",
     R"(in0.json, record 0, field "a\x1B[2Jb\r": the store has no field of this name)",
     Into::kEveryType, false},
    {"NewStoreFieldsAfterRecords", R"({"records": [], "fields": []})",
     R"(in0.json: "fields" must come before "records" for a store to be made from them)",
     Into::kNewStore, false},
    {"NewStoreLengthNotWhole",
     R"({"fields": [{"name": "T", "type": 0, "length": 10.0}], "records": []})",
     R"(in0.json, fields[0], field "T": a text field needs a "length" of 0 to 32767)",
     Into::kNewStore, false},
    {"NewStoreTypeUnsigned",
     R"({"fields": [{"name": "T", "type": 9223372036854775809}], "records": []})",
     R"(in0.json, fields[0], field "T": the type is not 0 to 9)", Into::kNewStore, false},
    {"NewStoreNoFields", R"({"records": []})",
     R"(in0.json: "fields" must come before "records" for a store to be made from them)",
     Into::kNewStore, false},
    {"NewStoreMalformedLater",
     R"({"fields": [{"name": "A", "type": 1}], "records": [{"A": 1}]})"
     "]",
     "in0.json, line 1: malformed JSON: parse error at line 1, column 62: syntax error while "
     "parsing value - unexpected ']'; expected end of input",
     Into::kNewStore, false},
};

// Each case's name becomes the test's suffix, e.g.
// Documents/JsonReadingTest.BothReadersGiveWhatIsExpected/Escapes, so names must be unique and
// made only of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Documents, JsonReadingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessel_convert
