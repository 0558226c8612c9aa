// JSON imports read by the quick reader and by the event reader: the same
// document gives the same records, or the same problem, either way; and the
// documents the quick reader is meant to take are not passed on.
#include <gtest/gtest.h>

#include "import_testing.h"
#include "memory_file_system.h"
#include "scratch_files.h"
#include "tessel32.h"

namespace tessel_convert {
namespace {

using namespace std::string_literals;
using tessel32::FieldValue;

using testing_files::ReadFile;
using testing_files::ScratchDirectory;
using testing_files::WriteFile;

// A field of every type, a short text first.
void CreateEveryTypeStore(tessel32::ITessel32& store) {
  store.StartCreate();
  store.AddField(FieldValue::Text("Text"), FieldValue::Int16(0), FieldValue::Int16(8));
  int16_t type = 1;
  for (const char* name : {"Small", "Count", "Single", "Real", "Money", "When", "Byte", "Eight"}) {
    store.AddField(FieldValue::Text(name), FieldValue::Int16(type++));
  }
  store.CreateDb("s");
}

// What an import left: its problem's message, or its counts and the file.
std::string Outcome(const ImportResult& result, const std::string& file) {
  if (result.problem) return "problem: " + result.problem->Message();
  return "records " + std::to_string(result.records) + ", truncated " +
         std::to_string(result.truncated) + ", replaced " + std::to_string(result.replaced) +
         ", file " + testing::PrintToString(file);
}

enum class Into { kEveryType, kNewStore };

struct Case {
  const char* name;
  std::string document;
  Into into = Into::kEveryType;
  bool quick = true;     // the quick reader takes it, rather than passing it on
  bool lenient = false;  // --truncate and --replace-unmappable
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class JsonReadingTest : public ::testing::TestWithParam<Case> {
 protected:
  std::string Import(JsonReading reading, const std::vector<std::string>& documents) {
    const Case& c = GetParam();
    std::vector<std::string> inputs;
    for (size_t i = 0; i < documents.size(); ++i) {
      inputs.push_back(dir_ / ("in" + std::to_string(i) + ".json"));
      WriteFile(inputs.back(), documents[i]);
    }
    const ImportOptions options{.truncate = c.lenient, .replaceUnmappable = c.lenient};
    if (c.into == Into::kNewStore) {
      const std::string path = dir_ / ("new" + std::to_string(++stores_) + ".sdb");
      const ImportResult result = ImportIntoFileWith(path, Format::kJson, inputs, options, reading);
      return Outcome(result, ReadFile(path));
    }
    tessel32::MemoryFileSystem memory;
    tessel32::Tessel32 store(&memory);
    CreateEveryTypeStore(store);
    store.StartDb("s");
    const ImportResult result = ImportIntoWith(store, Format::kJson, inputs, options, "s", reading);
    return Outcome(result, memory.files["s"]);
  }

  ScratchDirectory dir_;
  int stores_ = 0;
};

TEST_P(JsonReadingTest, BothReadersAgree) {
  const Case& c = GetParam();
  const std::string events = Import(JsonReading::kEventsOnly, {c.document});
  EXPECT_EQ(Import(JsonReading::kQuickFirst, {c.document}), events);
  const std::string quick = Import(JsonReading::kQuickOnly, {c.document});
  if (c.quick) {
    EXPECT_EQ(quick, events);
  } else {
    EXPECT_NE(quick.find(kPassedOn), std::string::npos) << quick;
  }
}

// A document after another file's records (for a new store, the other
// file makes it, and the document's "fields" are passed over): records the
// quick reader began of a document it passes on are taken back, the other
// file's stay, and texts cut or replaced are not counted twice.
TEST_P(JsonReadingTest, AfterAnotherFileBothReadersAgree) {
  const std::string first = GetParam().into == Into::kNewStore
                                ? R"({"fields": [{"name": "A", "type": 1}, {"name": "B", "type": 1},
                           {"name": "Title", "type": 0, "length": 10},
                           {"name": "Pages", "type": 2}, {"name": "Price", "type": 5}],
                "records": [{"A": 1, "Title": "first"}]})"
                                : R"({"records": [{"Text": "first \u00e9", "Small": 1}]})";
  const std::string events = Import(JsonReading::kEventsOnly, {first, GetParam().document});
  EXPECT_EQ(Import(JsonReading::kQuickFirst, {first, GetParam().document}), events);
}

std::string Deep(int depth) {
  return R"({"note": )" + std::string(depth, '[') + std::string(depth, ']') +
         R"(, "records": [{"Small": 1}]})";
}

const Case kCases[] = {
    // Escapes, in values and in keys.
    {"Escapes", R"({"records": [{"Text": "\u00e9\/\"\\\t\r\n", "Small": 2}]})"},
    {"EscapedKeys", R"({"rec\u006frds": [{"\u0054ext": "x", "del\u0065ted": true}]})"},
    {"SurrogatePair", R"({"records": [{"Text": "a\ud83d\ude00b"}]})", Into::kEveryType, true, true},
    {"SurrogatePairUnmappable", R"({"records": [{"Text": "a\ud83d\ude00b"}]})", Into::kEveryType,
     false},
    {"LoneLowSurrogate", R"({"note": "\udc00", "records": []})", Into::kEveryType, false},
    {"HighSurrogateThenNotALow", R"({"note": ["\ud800\u0041", "\udbff\udbff"], "records": []})",
     Into::kEveryType, false},
    {"LoneHighSurrogate", R"({"records": [{"Text": "\ud800x"}]})", Into::kEveryType, false},
    {"BadEscape", R"({"records": [{"Text": "\x"}]})", Into::kEveryType, false},
    {"RawControlCharacter", "{\"records\": [{\"Text\": \"a\tb\"}]}", Into::kEveryType, false},
    // Numbers.
    {"MinusZero", R"({"records": [{"Small": -0, "Count": -0, "Real": -0, "Single": -0.0}]})"},
    {"LargestAndTiniestDoubles", R"({"records": [{"Real": 1e308, "When": 1e-320}]})"},
    {"Underflow", R"({"note": 1e-400, "records": [{"Single": 1e-30, "Real": 4.9e-324}]})"},
    {"UnderflowInADouble", R"({"records": [{"Real": 1e-400}]})", Into::kEveryType, false},
    {"TwoToThe63", R"({"records": [{"Real": 9223372036854775808}]})"},
    {"TwoToThe63InAnInteger", R"({"records": [{"Count": 9223372036854775808}]})", Into::kEveryType,
     false},
    {"TwoToThe64", R"({"records": [{"Real": 18446744073709551616}]})", Into::kEveryType, false},
    {"BigIntegerInAnInteger", R"({"records": [{"Count": 123456789012345678901234567890}]})",
     Into::kEveryType, false},
    {"BigIntegerPassedOver", R"({"note": -123456789012345678901234567890, "records": []})",
     Into::kEveryType, false},
    {"WholeNumberWithAFraction", R"({"records": [{"Count": 1.0}]})", Into::kEveryType, false},
    {"WholeNumbersInDoubles", R"({"records": [{"Real": 2e2, "When": -3E0, "Single": 7}]})"},
    {"FractionInAnInteger", R"({"records": [{"Count": 1.5}]})", Into::kEveryType, false},
    {"SingleAndMoneyAsWritten",
     R"({"records": [{"Single": 0.1, "Money": 12.3456, "Real": 0.30000000000000004}]})"},
    {"MoneyOutOfRange", R"({"records": [{"Money": 1e30}]})", Into::kEveryType, false},
    {"NumberInAText", R"({"records": [{"Text": 1.5}]})", Into::kEveryType, false},
    {"Overflow", R"({"note": 1e400, "records": []})", Into::kEveryType, false},
    {"NegativeOverflow", R"({"records": [{"Real": -1e400}]})", Into::kEveryType, false},
    {"LeadingZero", R"({"records": [{"Small": 01}]})", Into::kEveryType, false},
    {"BareDot", R"({"records": [{"Real": 1.}]})", Into::kEveryType, false},
    {"PlusSign", R"({"note": +1, "records": []})", Into::kEveryType, false},
    {"NoExponentDigits", R"({"note": [1e], "records": []})", Into::kEveryType, false},
    // Keys twice, members in any order, members no one reads.
    {"DuplicateKeys",
     R"({"records": [{"Text": "a", "Text": "b", "deleted": true, "deleted": false, "Small": 1,
                      "Small": null}]})"},
    {"UnknownMembersDeeplyNested",
     R"({"note": [[[{"a": [1, {"b": null, "c": true, "d": false, "e": "\u00e9"}]}]]],
         "records": [{"Small": 1}], "more": {"x": {"y": [[], {}, -2.5e-3]}}})"},
    {"NestingTheQuickReaderTakes", Deep(1000)},
    {"NestingPassedOn", Deep(5000), Into::kEveryType, false},
    {"FieldsAfterRecords",
     R"({"records": [{"Text": "x"}], "fields": [{"name": "Other", "type": 1}]})"},
    {"ByteOrderMark", "\xEF\xBB\xBF{\"records\": [{\"Text\": \"bom\"}]}"},
    {"TwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBF{\"records\": []}", Into::kEveryType, false},
    {"EmptyRecords", R"({"records": []})"},
    {"DeletedRecordsAndNulls", R"({"records": [{"deleted": true}, {}, {"Text": null}]})"},
    {"TwoRecordsArrays", R"({"records": [], "records": []})", Into::kEveryType, false},
    {"NoRecords", R"({"fields": []})", Into::kEveryType, false},
    // What the builder or the reader refuses.
    {"UnknownField", R"({"records": [{"Colour": "red"}]})", Into::kEveryType, false},
    {"TextTooLong", R"({"records": [{"Text": "123456789"}]})", Into::kEveryType, false},
    {"TextTooLongCut", R"({"records": [{"Text": "123456789"}]})", Into::kEveryType, true, true},
    {"CutAndReplacedThenPassedOn",
     R"({"records": [{"Text": "123456789\u2603"}, {"Real": 18446744073709551616}]})",
     Into::kEveryType, false, true},
    {"OutOfRange", R"({"records": [{}, {"Small": 40000}]})", Into::kEveryType, false},
    {"DeletedNotABoolean", R"({"records": [{"deleted": null}]})", Into::kEveryType, false},
    {"BooleanValue", R"({"records": [{"Small": true}]})", Into::kEveryType, false},
    {"RecordNotAnObject", R"({"records": [{}, []]})", Into::kEveryType, false},
    {"RecordsNotAnArray", R"({"records": {}})", Into::kEveryType, false},
    {"ArrayRoot", R"([{"records": []}])", Into::kEveryType, false},
    {"ScalarRoot", R"("records")", Into::kEveryType, false},
    {"Empty", "", Into::kEveryType, false},
    {"OnlyBlanks", " \n\t ", Into::kEveryType, false},
    // Malformed documents.
    {"InvalidUtf8", "{\"records\": [{\"Text\": \"a\xff\"}]}", Into::kEveryType, false},
    {"InvalidUtf8PassedOver", "{\"n\": \"\xc0\xaf\", \"records\": []}", Into::kEveryType, false},
    {"TrailingGarbage", R"({"records": []} x)", Into::kEveryType, false},
    {"TrailingBrace", R"({"records": []}})", Into::kEveryType, false},
    {"SecondDocument", R"({"records": []} {})", Into::kEveryType, false},
    {"TrailingBlanks", "{\"records\": []} \r\n\t "},
    {"Unclosed", R"({"records": [{"Small": 1}])", Into::kEveryType, false},
    {"UnclosedRecords", R"({"records": [{"Small": 1})", Into::kEveryType, false},
    {"WrongCloser", R"({"records": [{"Small": 1}}})", Into::kEveryType, false},
    {"MissingComma", R"({"records": [{"Small": 1} {"Small": 2}]})", Into::kEveryType, false},
    {"MissingCommaBetweenMembers", R"({"records": [{"Small": 1 "Count": 2}]})", Into::kEveryType,
     false},
    {"TrailingComma", R"({"records": [{"Small": 1},]})", Into::kEveryType, false},
    {"TrailingCommaInARecord", R"({"records": [{"Small": 1,}]})", Into::kEveryType, false},
    {"MissingColon", R"({"records" []})", Into::kEveryType, false},
    {"KeyNotAString", R"({"records": [{Small: 1}]})", Into::kEveryType, false},
    {"BrokenLiteral", R"({"note": tru, "records": []})", Into::kEveryType, false},
    {"BrokenNull", R"({"records": [{"Small": nul}]})", Into::kEveryType, false},
    {"LiteralRunOn", R"({"records": [{"deleted": truex}]})", Into::kEveryType, false},
    {"NumberRunOn", R"({"records": [{"Small": 1x}]})", Into::kEveryType, false},
    {"NumberRunOnPassedOver", R"({"note": [-2.5z], "records": []})", Into::kEveryType, false},
    {"FormFeedAsABlank", "{\"records\":\f[]}", Into::kEveryType, false},
    {"NulInAString", "{\"records\": [{\"Text\": \"a\0b\"}]}"s, Into::kEveryType, false},
    {"MismatchInPassedOver", R"({"note": [1}, "records": []})", Into::kEveryType, false},
    // A store made from the document's "fields".
    {"NewStore",
     R"({"fields": [{"name": "Title", "type": 0, "length": 10}, {"name": "Pages", "type": 2},
                    {"name": "Price", "type": 5}],
         "records": [{"Title": "caf\u00e9", "Pages": 7, "Price": "1.25"}, {"deleted": true}]})",
     Into::kNewStore},
    {"NewStoreFieldKeysTwice",
     R"({"fields": [{"name": "A", "name": "B", "type": 9, "type": 1, "x": [1e5]}],
         "records": [{"B": 3}]})",
     Into::kNewStore},
    {"NewStoreFieldsTwice",
     R"({"fields": [{"name": "A", "type": 1}], "fields": [], "records": [{"A": 3}]})",
     Into::kNewStore},
    {"NewStoreFieldsAfterRecords", R"({"records": [], "fields": []})", Into::kNewStore, false},
    {"NewStoreLengthNotWhole",
     R"({"fields": [{"name": "T", "type": 0, "length": 10.0}], "records": []})", Into::kNewStore,
     false},
    {"NewStoreTypeUnsigned",
     R"({"fields": [{"name": "T", "type": 9223372036854775809}], "records": []})", Into::kNewStore,
     false},
    {"NewStoreNoFields", R"({"records": []})", Into::kNewStore, false},
    {"NewStoreMalformedLater",
     R"({"fields": [{"name": "A", "type": 1}], "records": [{"A": 1}]})"
     "]",
     Into::kNewStore, false},
};

INSTANTIATE_TEST_SUITE_P(Documents, JsonReadingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessel_convert
