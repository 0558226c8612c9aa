// The fast search paths against a plain reference: case-folded substring
// search on random texts, and finds over many blocks of records, forwards and
// backwards, for every text operator.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "folded_phrase.h"
#include "memory_file_system.h"
#include "tessel32.h"
#include "text.h"

namespace tessel32 {
namespace {

// Letters in both cases, Windows-1252 pairs, blanks and a digit: small
// enough that random phrases often occur.
const std::string kAlphabet =
    "aAbB \xe9\xc9\x9a\x8a\xff\x9f"
    "1";

std::string RandomText(std::mt19937& rng, size_t maxLength) {
  std::uniform_int_distribution<size_t> length(0, maxLength);
  std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
  std::string s(length(rng), ' ');
  for (char& c : s) c = kAlphabet[pick(rng)];
  return s;
}

std::string Upper(std::string s) {
  UpperCaseInPlace(s);
  return s;
}

// Whether `upper` occurs in `raw` upper-cased, by the widest scan.
bool FoldedContains(std::string_view raw, std::string_view upper) {
  return FoldedPhrase(std::string(upper)).OccursIn(raw);
}
// Whether every scan this processor runs gives `expected` too;
// the scans that differ are named in `failed`.
bool EveryScanAgrees(std::string_view raw, std::string_view upper, bool expected,
                     std::string* failed) {
  using Scan = FoldedPhrase::Scan;
  const FoldedPhrase phrase{std::string(upper)};
  const std::pair<Scan, const char*> scans[] = {
      {Scan::kSse2, "SSE2"}, {Scan::kAvx2, "AVX2"}, {Scan::kAvx512, "AVX-512"}};
  failed->clear();
  for (const auto& [scan, name] : scans) {
    if (FoldedPhrase::Runs(scan) && phrase.OccursWith(raw, scan) != expected) *failed += name;
  }
  return failed->empty();
}

TEST(FoldedContainsTest, AgreesWithUpperCasingAndFinding) {
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    const std::string hay = RandomText(rng, i % 2 == 0 ? 40 : 300);
    const std::string needle = Upper(RandomText(rng, 4));
    const bool expected = Upper(hay).find(needle) != std::string::npos;
    ASSERT_EQ(FoldedContains(hay, needle), expected)
        << "hay [" << hay << "] needle [" << needle << "]";
    std::string failed;
    ASSERT_TRUE(EveryScanAgrees(hay, needle, expected, &failed))
        << failed << ", hay [" << hay << "]";
  }
}

TEST(FoldedContainsTest, EdgesOfTheText) {
  const std::string body(100, 'x');
  const struct {
    std::string hay, needle;
    bool found;
  } cases[] = {
      {"", "", true},
      {"", "A", false},
      {"a", "A", true},
      {"ab", "ABC", false},
      {body + "end", "END", true},
      {"start" + body, "START", true},
      {body + "en", "END", false},
      {"caf\xe9", "CAF\xc9", true},
      {"\xff", "\x9f", true},
      {"\x9a", "\x8a", true},
      {"\xb5", "\xb5", true},
      {std::string(17, 'q') + "zQz", "ZQZ", true},
      // Phrases that almost occur at every place of the text: the checks at
      // the anchor's places grow costly and one linear pass finishes.
      {std::string(1649, 'a') + std::string(1651, ' '), std::string(1650, 'A'), false},
      {std::string(1650, 'a') + std::string(1650, ' '), std::string(1650, 'A'), true},
      {std::string(3000, 'a') + "b", std::string(1000, 'A') + "B", true},
      {std::string(3000, 'a') + "c", std::string(1000, 'A') + "B", false},
      {std::string(100, 'a') + " x" + std::string(100, ' '), std::string(50, 'A') + " ", true},
      {std::string(100, 'a') + std::string(100, ' '), std::string(50, 'A') + "  ", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FoldedContains(c.hay, c.needle), c.found) << c.hay;
    std::string failed;
    EXPECT_TRUE(EveryScanAgrees(c.hay, c.needle, c.found, &failed)) << failed << ": " << c.hay;
  }
}

// `unit` repeated `times` times.
std::string Repeat(const std::string& unit, size_t times) {
  std::string s;
  for (size_t i = 0; i < times; ++i) s += unit;
  return s;
}

TEST(FoldedContainsTest, RepetitiveTextsAgreeWithUpperCasingAndFinding) {
  // Periodic texts with a few bytes changed, and phrases of the same period:
  // most places start a long partial match, the case that must stay linear.
  std::mt19937 rng(13);
  const std::string units[] = {"a", "aB", "aab",
                               "\xe9\xc9"
                               "a",
                               "ab "};
  std::uniform_int_distribution<size_t> pickUnit(0, std::size(units) - 1);
  std::uniform_int_distribution<size_t> pickChar(0, kAlphabet.size() - 1);
  for (int i = 0; i < 5000; ++i) {
    const std::string& unit = units[pickUnit(rng)];
    std::string hay = Repeat(unit, std::uniform_int_distribution<size_t>(0, 200)(rng));
    for (int k = i % 3; k > 0 && !hay.empty(); --k) {
      hay[std::uniform_int_distribution<size_t>(0, hay.size() - 1)(rng)] = kAlphabet[pickChar(rng)];
    }
    std::string needle = Repeat(unit, std::uniform_int_distribution<size_t>(1, 60)(rng));
    if (i % 2 == 1) needle += kAlphabet[pickChar(rng)];
    needle = Upper(needle);
    const bool expected = Upper(hay).find(needle) != std::string::npos;
    ASSERT_EQ(FoldedContains(hay, needle), expected)
        << "hay [" << hay << "] needle [" << needle << "]";
    std::string failed;
    ASSERT_TRUE(EveryScanAgrees(hay, needle, expected, &failed))
        << failed << ", hay [" << hay << "]";
  }
}

// The find's text operators, written out plainly from their definitions.
bool Reference(const std::string& op, const std::string& rawField, const std::string& rawValue) {
  const std::string f = Upper(std::string(TrimBlanks(rawField)));
  const std::string v = Upper(std::string(TrimBlanks(rawValue)));
  const size_t n = v.size();
  const std::string left = f.substr(0, n);
  const std::string right = n >= f.size() ? f : f.substr(f.size() - n);
  if (op == "=") return f == v;
  if (op == "<>") return f != v;
  if (op == "<") return f < v;
  if (op == ">") return f > v;
  if (op == "<=") return f <= v;
  if (op == ">=") return f >= v;
  if (op == "HAS") return !f.empty() && f.find(v) != std::string::npos;
  if (op == "STARTS") return left == v;
  if (op == "ENDS") return right == v;
  if (op == "STARTGREATER") return left > v;
  if (op == "ENDGREATER") return right > v;
  if (op == "STARTLESS") return left < v;
  return right < v;  // ENDLESS
}

TEST(FindTest, EveryOperatorFindsWhatTheReferenceFindsAcrossBlocks) {
  // Records of 5 000 bytes: 52 to a 256 KiB block, so 300 records span six
  // blocks.  The field sits after a filler field, not at the record's start.
  MemoryFileSystem mem;
  Tessel32 store(&mem);
  store.StartCreate();
  store.AddField(FieldValue::Text("Filler"), FieldValue::Int16(0), FieldValue::Int16(4988));
  store.AddField(FieldValue::Text("T"), FieldValue::Int16(0), FieldValue::Int16(11));
  store.CreateDb("s");
  store.StartDb("s");
  std::mt19937 rng(11);
  std::vector<std::string> fields;
  for (int i = 0; i < 300; ++i) {
    fields.push_back(RandomText(rng, 11));
    store.AddNew();
    store.Field("T", FieldValue::Text(fields.back()));
    fields.back() = store.Field("T").ToText();  // as stored: cut and trimmed
  }
  const char* ops[] = {
      "=",    "<>",           "<",          ">",         "<=",     ">=", "HAS", "STARTS",
      "ENDS", "STARTGREATER", "ENDGREATER", "STARTLESS", "ENDLESS"};
  for (int round = 0; round < 40; ++round) {
    const std::string value = round == 0 ? "" : RandomText(rng, 3);
    for (const char* op : ops) {
      std::vector<int32_t> expected;
      for (int i = 0; i < 300; ++i) {
        if (Reference(op, fields[i], value)) expected.push_back(i);
      }
      std::vector<int32_t> forward;
      store.FindFirst("T", op, FieldValue::Text(value));
      while (store.NoMatch() == 0) {
        forward.push_back(store.Record());
        store.FindNext();
      }
      ASSERT_EQ(forward, expected) << op << " [" << value << "]";
      // Backward from the last record, which the scan itself does not examine.
      std::vector<int32_t> backward;
      store.MoveLast();
      if (!expected.empty() && expected.back() == 299) backward.push_back(299);
      for (store.FindPrevious(); store.NoMatch() == 0; store.FindPrevious()) {
        backward.push_back(store.Record());
      }
      std::reverse(backward.begin(), backward.end());
      ASSERT_EQ(backward, expected) << op << " [" << value << "] backward";
    }
  }
}

}  // namespace
}  // namespace tessel32
