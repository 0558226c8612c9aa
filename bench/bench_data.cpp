/*
 * Builds a repeatable library of code-like snippets and writes the same rows to a store file of
 * the editor schema and to a SQLite table, so both can be measured on identical data. Generator
 * draws names and CR LF bodies from one seeded engine. GenerateSnippets gives the last record a
 * fixed name and phrase. EnsureDataset and EnsureWorstCaseStore write to ".tmp" paths and rename
 * only after writing ends, so an interrupted run leaves no final file and the next run makes it
 * again.
 */
#include "bench_data.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "editor_schema.h"
#include "tessel32.h"

namespace bench {

namespace {

// Bodies fill at most the editor's Clipling field.
constexpr size_t kMaxBody = tessel32::kEditorBodyLength;

const char* const kWords[] = {
    "Dim",   "As",      "Integer", "String", "If",     "Then",    "Else",   "End",      "For",
    "To",    "Next",    "Set",     "Call",   "Sub",    "Private", "Public", "Function", "Return",
    "While", "Wend",    "Len",     "Mid$",   "Trim$",  "Open",    "Close",  "Binary",   "Access",
    "Read",  "Write",   "Get",     "Put",    "Loop",   "Do",      "Exit",   "Not",      "And",
    "Or",    "Nothing", "New",     "Me",     "Select", "Case"};
const char* const kStems[] = {"record", "field",  "buffer", "count",  "index", "name",  "value",
                              "file",   "path",   "handle", "length", "text",  "item",  "list",
                              "result", "cursor", "store",  "search", "line",  "total", "offset"};
// Each entry is one byte outside ASCII; Line puts one into an occasional comment so that some
// bodies are not pure ASCII.
const char* const kLetters1252[] = {"\xe9", "\xfc", "\xf1", "\xe4", "\xe7", "\xf6"};  // é ü ñ ä ç ö

class Generator {
 public:
  explicit Generator(uint64_t seed) : rng_(seed) {}

  // Joins one to three stems with their first letter raised, and in one call of three adds a
  // number 1..99: stems "record" and "count" with 42 give "RecordCount42".
  std::string Identifier() {
    std::string id;
    const int parts = Uniform(1, 3);
    for (int i = 0; i < parts; ++i) {
      std::string stem = kStems[Uniform(0, std::size(kStems) - 1)];
      stem[0] = static_cast<char>(stem[0] - 32);
      id += stem;
    }
    if (Uniform(0, 2) == 0) id += std::to_string(Uniform(1, 99));
    return id;
  }

  // Appends whole lines until the target length is reached, then cuts to exactly the target, so
  // the last line usually ends mid-token: a target of 120 reached at 150 bytes is cut to 120 and
  // then loses any trailing blanks.
  std::string Body() {
    // Lengths skew short, as snippets do: mean about 800, within 50..3300.
    std::exponential_distribution<double> length(1.0 / 760.0);
    const size_t target = std::clamp<size_t>(50 + static_cast<size_t>(length(rng_)), 50, kMaxBody);
    std::string body;
    while (body.size() < target) {
      body += Line();
      body += "\r\n";
    }
    body.resize(target);
    while (!body.empty() && (body.back() == ' ' || body.back() == '\r' || body.back() == '\n')) {
      body.pop_back();
    }
    return body;
  }

 private:
  // Indents by 0, 4, 8 or 12 spaces, then writes 2 to 9 tokens, each followed by a space. Of ten
  // equal cases, one gives a number, one gives "= ", one gives a quoted identifier, two or three
  // give a keyword, and four give an identifier.
  std::string Line() {
    std::string line(static_cast<size_t>(Uniform(0, 3)) * 4, ' ');
    const int tokens = Uniform(2, 9);
    for (int i = 0; i < tokens; ++i) {
      switch (Uniform(0, 9)) {
        case 0:
          line += std::to_string(Uniform(0, 9999));
          break;
        case 1:
          line += "= ";
          // continue skips the trailing space, because "= " already carries one.
          continue;
        case 2:
          line += "\"" + Identifier() + "\"";
          break;
        case 3:
          if (Uniform(0, 9) == 0) {  // a comment with a letter beyond ASCII now and then
            line += "' caf" + std::string(kLetters1252[Uniform(0, 5)]) + " note";
            break;
          }
          [[fallthrough]];
        case 4:
        case 5:
          line += kWords[Uniform(0, std::size(kWords) - 1)];
          break;
        default:
          line += Identifier();
          break;
      }
      line += ' ';
    }
    return line;
  }

  // Both bounds are inclusive. A fresh distribution on each call keeps all state in rng_, so the
  // draws depend only on the seed and the order of calls.
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // The engine's output is fixed by the standard, but the distributions' algorithms belong to each
  // standard library, so the rows repeat only for a given library.
  std::mt19937_64 rng_;
};

// Takes SQLITE_OK, SQLITE_DONE and SQLITE_ROW as success, so it can wrap exec, prepare and step
// alike. Any other code throws with `what` and SQLite's message.
void Check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
  }
}

void WriteStore(const std::string& path, const std::vector<Snippet>& snippets) {
  using tessel32::FieldValue;
  tessel32::Tessel32 store;
  tessel32::CreateEditorStore(store, path);
  store.StartDb(path);
  for (const Snippet& s : snippets) {
    store.AddNew();
    store.Field("Name", FieldValue::Text(s.name));
    store.Field("Clipling", FieldValue::Text(s.body));
  }
  store.StopDb();
}

// BEGIN runs in the same exec as CREATE TABLE, so all inserts share one transaction that COMMIT
// ends. The single prepared insert is rebound and reset for each row.
void WriteSqlite(const std::string& path, const std::vector<Snippet>& snippets) {
  sqlite3* db = nullptr;
  Check(sqlite3_open(path.c_str(), &db), db, "open");
  Check(sqlite3_exec(db, "CREATE TABLE clips(name TEXT, clipling TEXT); BEGIN", nullptr, nullptr,
                     nullptr),
        db, "create");
  sqlite3_stmt* insert = nullptr;
  Check(sqlite3_prepare_v2(db, "INSERT INTO clips VALUES (?, ?)", -1, &insert, nullptr), db,
        "prepare");
  for (const Snippet& s : snippets) {
    sqlite3_bind_text(insert, 1, s.name.data(), static_cast<int>(s.name.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, s.body.data(), static_cast<int>(s.body.size()), SQLITE_STATIC);
    Check(sqlite3_step(insert), db, "insert");
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
  sqlite3_close(db);
}

}  // namespace

// The fixed seed makes the rows depend on count alone, and rows 0..count-2 match the same rows of
// any larger count. The braced initializer evaluates Identifier before Body, which fixes the order
// of the draws.
std::vector<Snippet> GenerateSnippets(int count) {
  Generator g(20261213);
  std::vector<Snippet> snippets;
  snippets.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) snippets.push_back({g.Identifier(), g.Body()});
  if (!snippets.empty()) {
    // The phrase goes in a leading comment line of 18 bytes. A body already at kMaxBody therefore
    // loses its last 18 bytes when cut back, while the phrase stays whole.
    snippets.back().name = kLastRecordName;
    snippets.back().body = "' " + std::string(kLastRecordPhrase) + "\r\n" + snippets.back().body;
    if (snippets.back().body.size() > kMaxBody) snippets.back().body.resize(kMaxBody);
  }
  return snippets;
}

// If either file is missing, both are removed and written again from one generation, so the pair
// always holds the same rows. Existing files are reused without checking their content.
Dataset EnsureDataset(const std::string& directory, int records) {
  namespace fs = std::filesystem;
  fs::create_directories(directory);
  const std::string stem = directory + "/clips-" + std::to_string(records);
  Dataset d{records, stem + ".sdb", stem + ".sqlite"};
  if (!fs::exists(d.storePath) || !fs::exists(d.sqlitePath)) {
    const std::vector<Snippet> snippets = GenerateSnippets(records);
    fs::remove(d.storePath);
    fs::remove(d.sqlitePath);
    WriteStore(d.storePath + ".tmp", snippets);
    WriteSqlite(d.sqlitePath + ".tmp", snippets);
    fs::rename(d.storePath + ".tmp", d.storePath);
    fs::rename(d.sqlitePath + ".tmp", d.sqlitePath);
  }
  return d;
}

// Names run "w0", "w1", and so on. No SQLite copy is made.
std::string EnsureWorstCaseStore(const std::string& directory, int records) {
  namespace fs = std::filesystem;
  fs::create_directories(directory);
  const std::string path = directory + "/worst-case-" + std::to_string(records) + ".sdb";
  if (!fs::exists(path)) {
    std::vector<Snippet> snippets;
    for (int i = 0; i < records; ++i) {
      std::string name = "w";
      name += std::to_string(i);
      snippets.push_back({std::move(name), std::string(kWorstCaseBodyLength, 'a')});
    }
    WriteStore(path + ".tmp", snippets);
    fs::rename(path + ".tmp", path);
  }
  return path;
}

}  // namespace bench
