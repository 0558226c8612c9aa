// The record store against SQLite on the same rows, in one binary, so every
// figure is a ratio measured in one run.  Prints the ratios (ours / SQLite,
// ours / floor) after the usual table.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench_data.h"
#include "editor_schema.h"
#include "tessel32.h"
#include "tessel_convert/convert.h"

namespace {

using tessel32::FieldValue;
using tessel32::Tessel32;

// Each size gets its own dataset and its own set of benchmarks, named with the suffix "/<n>".
constexpr int kSizes[] = {10000, 100000};
constexpr int kAppendCount = 10000;
constexpr int kWorstCaseRecords = 10000;

// Resolving /proc/self/exe puts the data beside the executable, so runs from any working directory
// share the same files.
std::string DataDirectory() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/bench-data";
}

// main fills this before RegisterAll. Benchmarks look sizes up with at(), which throws
// std::out_of_range for a size that was never prepared.
std::map<int, bench::Dataset>& Datasets() {
  static std::map<int, bench::Dataset> datasets;
  return datasets;
}

// ---------------------------------------------------------------------------
// SQLite helpers.

struct Db {
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE a missing file fails to open, and the process aborts.
  explicit Db(const std::string& path, int flags = SQLITE_OPEN_READWRITE) {
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) std::abort();
  }
  ~Db() { sqlite3_close(db); }
};

// Prepares the statement or prints SQLite's message and aborts; the destructor finalizes it.
// Declared after its Db, a Stmt is destroyed before that Db closes.
struct Stmt {
  sqlite3_stmt* s = nullptr;
  Stmt(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
      std::cerr << sqlite3_errmsg(db) << "\n";
      std::abort();
    }
  }
  ~Stmt() { sqlite3_finalize(s); }
};

// Runs a one-row query with one text parameter and returns the rowid, or 0.
int64_t FirstRowid(sqlite3* db, const char* sql, const std::string& parameter) {
  // The statement is prepared again on every call, so each timed iteration includes the prepare.
  // Automatic rowids start at 1, so 0 can mean only that no row matched.
  Stmt stmt(db, sql);
  sqlite3_bind_text(stmt.s, 1, parameter.data(), static_cast<int>(parameter.size()), SQLITE_STATIC);
  return sqlite3_step(stmt.s) == SQLITE_ROW ? sqlite3_column_int64(stmt.s, 0) : 0;
}

// ---------------------------------------------------------------------------
// Finds.

void StoreFind(benchmark::State& state, int records, const char* field, const char* op,
               const char* value, int16_t expectNoMatch) {
  // The store is opened once outside the loop, so only FindFirst is timed. The registrations pass
  // -1 as expectNoMatch with the absent phrase and 0 with phrases that occur.
  const bench::Dataset& d = Datasets().at(records);
  Tessel32 store;
  store.StartDb(d.storePath);
  for (auto _ : state) {
    store.FindFirst(field, op, FieldValue::Text(value));
    if (store.NoMatch() != expectNoMatch) state.SkipWithError("unexpected find result");
    benchmark::DoNotOptimize(store.Record());
  }
  store.StopDb();
}

// HAS with a phrase that almost occurs at every place of every body.
void StoreFindWorstCase(benchmark::State& state) {
  Tessel32 store;
  store.StartDb(bench::EnsureWorstCaseStore(DataDirectory(), kWorstCaseRecords));
  // The phrase is one byte longer than every body, so no record can hold it and NoMatch must be
  // -1.
  const std::string phrase(bench::kWorstCasePhraseLength, 'a');
  for (auto _ : state) {
    store.FindFirst("Clipling", "HAS", FieldValue::Text(phrase));
    if (store.NoMatch() != -1) state.SkipWithError("unexpected find result");
  }
  // Iterations times records, shown as an inverted rate, gives time per record. For example, 5
  // iterations in 0.5 s cover 50 000 records, which is 100 000 per second, shown as 10 µs.
  state.counters["per_record"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kWorstCaseRecords,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  store.StopDb();
}

void SqliteFind(benchmark::State& state, int records, const char* sql, const char* value,
                bool expectRow) {
  const bench::Dataset& d = Datasets().at(records);
  Db db(d.sqlitePath);
  for (auto _ : state) {
    const int64_t rowid = FirstRowid(db.db, sql, value);
    if ((rowid != 0) != expectRow) state.SkipWithError("unexpected query result");
    benchmark::DoNotOptimize(rowid);
  }
}

// The '%' on each side makes the parameter match anywhere in the body. LIKE folds only ASCII
// letters by default, and '%' or '_' inside the parameter act as wildcards; the phrases used hold
// neither.
constexpr const char* kLike =
    "SELECT rowid FROM clips WHERE clipling LIKE '%' || ?1 || '%' LIMIT 1";
// Both sides are raised to capitals on every row before instr searches. The built-in upper()
// changes only ASCII letters.
constexpr const char* kInstr =
    "SELECT rowid FROM clips WHERE instr(upper(clipling), upper(?1)) > 0 LIMIT 1";
// The table is created with no index, so SQLite scans until a name matches; for kLastRecordName
// that is the last row.
constexpr const char* kEqualName = "SELECT rowid FROM clips WHERE name = ?1 LIMIT 1";

// The floor: one pass of memchr over the whole file, read the way a scan reads it.
void MemchrFloor(benchmark::State& state, int records) {
  // Reads 256 KiB blocks with pread and counts the blocks that hold a 0x01 byte, which keeps the
  // reads from being optimised away. memchr stops at the first such byte in a block.
  const bench::Dataset& d = Datasets().at(records);
  const int fd = ::open(d.storePath.c_str(), O_RDONLY);
  std::vector<char> block(256 * 1024);
  for (auto _ : state) {
    off_t offset = 0;
    size_t found = 0;
    // The loop ends when pread returns 0 at end of file, or -1 on error.
    for (ssize_t n; (n = ::pread(fd, block.data(), block.size(), offset)) > 0; offset += n) {
      found += std::memchr(block.data(), '\x01', static_cast<size_t>(n)) != nullptr;
    }
    benchmark::DoNotOptimize(found);
  }
  ::close(fd);
}

// ---------------------------------------------------------------------------
// Browsing, appending, opening.

void StoreBrowse(benchmark::State& state, int records) {
  // Reads both fields of the current record before checking EOF_, and moves on with MoveNext. The
  // run is marked failed unless exactly `records` rows are read by the time EOF_ returns -1.
  const bench::Dataset& d = Datasets().at(records);
  Tessel32 store;
  store.StartDb(d.storePath);
  std::string name = "Name", body = "Clipling";
  for (auto _ : state) {
    size_t bytes = 0;
    int rows = 0;
    store.MoveFirst();
    while (true) {
      bytes += store.Field(name).ToText().size() + store.Field(body).ToText().size();
      ++rows;
      if (store.EOF_() == -1) break;
      store.MoveNext();
    }
    if (rows != records) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(bytes);
  }
  store.StopDb();
}

// A fresh statement is prepared on each iteration and stepped to the end.
void SqliteStep(benchmark::State& state, int records) {
  const bench::Dataset& d = Datasets().at(records);
  Db db(d.sqlitePath);
  for (auto _ : state) {
    Stmt stmt(db.db, "SELECT name, clipling FROM clips");
    size_t bytes = 0;
    int rows = 0;
    while (sqlite3_step(stmt.s) == SQLITE_ROW) {
      // Each row's texts are copied out, as a caller keeps what it reads.
      std::string name(reinterpret_cast<const char*>(sqlite3_column_text(stmt.s, 0)),
                       static_cast<size_t>(sqlite3_column_bytes(stmt.s, 0)));
      // column_text is called before column_bytes, as SQLite requires, so the byte count refers to
      // the text that was returned.
      std::string body(reinterpret_cast<const char*>(sqlite3_column_text(stmt.s, 1)),
                       static_cast<size_t>(sqlite3_column_bytes(stmt.s, 1)));
      bytes += name.size() + body.size();
      ++rows;
    }
    if (rows != records) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(bytes);
  }
}

// Made on first use from the fixed seed and shared by StoreAppend and SqliteInsert, so both write
// the same rows.
const std::vector<bench::Snippet>& AppendRows() {
  static const std::vector<bench::Snippet> rows = bench::GenerateSnippets(kAppendCount);
  return rows;
}

// The file is removed while timing is paused, so each iteration starts from nothing. Creating the
// schema, opening, appending and StopDb are all timed.
void StoreAppend(benchmark::State& state) {
  const std::string path = DataDirectory() + "/append.sdb";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(path);
    state.ResumeTiming();
    Tessel32 store;
    tessel32::CreateEditorStore(store, path);
    store.StartDb(path);
    for (const bench::Snippet& row : AppendRows()) {
      store.AddNew();
      store.Field("Name", FieldValue::Text(row.name));
      store.Field("Clipling", FieldValue::Text(row.body));
    }
    store.StopDb();
  }
  std::filesystem::remove(path);
}

void SqliteInsert(benchmark::State& state) {
  const std::string path = DataDirectory() + "/append.sqlite";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(path);
    // "-journal" is SQLite's default rollback journal beside the database. Removing it keeps a
    // leftover journal from being rolled back into the new file.
    std::filesystem::remove(path + "-journal");
    state.ResumeTiming();
    Db db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_exec(db.db, "CREATE TABLE clips(name TEXT, clipling TEXT); BEGIN", nullptr, nullptr,
                 nullptr);
    {
      Stmt insert(db.db, "INSERT INTO clips VALUES (?1, ?2)");
      for (const bench::Snippet& row : AppendRows()) {
        sqlite3_bind_text(insert.s, 1, row.name.data(), static_cast<int>(row.name.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(insert.s, 2, row.body.data(), static_cast<int>(row.body.size()),
                          SQLITE_STATIC);
        sqlite3_step(insert.s);
        sqlite3_reset(insert.s);
      }
    }
    sqlite3_exec(db.db, "COMMIT", nullptr, nullptr, nullptr);
  }
  std::filesystem::remove(path);
}

// Time to the first record: each iteration opens the store, moves to the first record, reads both
// fields and closes.
void StoreOpenFirst(benchmark::State& state, int records) {
  const bench::Dataset& d = Datasets().at(records);
  for (auto _ : state) {
    Tessel32 store;
    store.StartDb(d.storePath);
    store.MoveFirst();
    benchmark::DoNotOptimize(store.Field("Name"));
    benchmark::DoNotOptimize(store.Field("Clipling"));
    store.StopDb();
  }
}

void SqliteOpenFirst(benchmark::State& state, int records) {
  const bench::Dataset& d = Datasets().at(records);
  for (auto _ : state) {
    Db db(d.sqlitePath);
    // LIMIT 1 without ORDER BY stops at the first row of the table scan.
    Stmt stmt(db.db, "SELECT name, clipling FROM clips LIMIT 1");
    if (sqlite3_step(stmt.s) != SQLITE_ROW) state.SkipWithError("no row");
    std::string name(reinterpret_cast<const char*>(sqlite3_column_text(stmt.s, 0)));
    std::string body(reinterpret_cast<const char*>(sqlite3_column_text(stmt.s, 1)));
    benchmark::DoNotOptimize(name);
    benchmark::DoNotOptimize(body);
  }
}

// ---------------------------------------------------------------------------
// Export and import, beside SQLite doing the same work: one JSON array of the
// table's rows (json_group_array), and inserting the same rows in one
// transaction.

using tessel_convert::Format;

// The dataset exported once: the input of the import benchmarks.
std::string ExportedFile(int records, Format format) {
  // The file is named "export-<records>.<format name>". It is written only when missing and is
  // then reused by later runs.
  const std::string path = DataDirectory() + "/export-" + std::to_string(records) + "." +
                           tessel_convert::FormatName(format);
  if (!std::filesystem::exists(path)) {
    Tessel32 store;
    store.StartDb(Datasets().at(records).storePath);
    if (tessel_convert::ExportToFile(store, format, path, "dataset").problem) std::abort();
  }
  return path;
}

// Exports into a string, so no file writing is timed.
void StoreExport(benchmark::State& state, int records, Format format) {
  const bench::Dataset& d = Datasets().at(records);
  Tessel32 store;
  store.StartDb(d.storePath);
  for (auto _ : state) {
    std::string out;
    const tessel_convert::ExportResult result =
        tessel_convert::ExportToString(store, format, out, d.storePath);
    if (result.problem) state.SkipWithError(result.problem->Message().c_str());
    benchmark::DoNotOptimize(out.data());
  }
}

void SqliteJsonArray(benchmark::State& state, int records) {
  const bench::Dataset& d = Datasets().at(records);
  Db db(d.sqlitePath);
  for (auto _ : state) {
    // json_group_array builds the whole array as the text of a single row, which is then copied
    // out.
    Stmt stmt(db.db,
              "SELECT json_group_array(json_object('Name', name, 'Clipling', clipling)) "
              "FROM clips");
    if (sqlite3_step(stmt.s) != SQLITE_ROW) state.SkipWithError("no row");
    std::string out(reinterpret_cast<const char*>(sqlite3_column_text(stmt.s, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(stmt.s, 0)));
    benchmark::DoNotOptimize(out.data());
  }
}

// Imports the exported dataset into an empty store of the editor's schema.
void StoreImport(benchmark::State& state, int records, Format format) {
  // The input file is made before the loop, outside any timing.
  const std::string input = ExportedFile(records, format);
  const std::string path = DataDirectory() + "/import.sdb";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(path);
    {
      Tessel32 store;
      tessel32::CreateEditorStore(store, path);
    }
    state.ResumeTiming();
    const tessel_convert::ImportResult result =
        tessel_convert::ImportIntoFile(path, format, {input}, {});
    if (result.problem) state.SkipWithError(result.problem->Message().c_str());
  }
  std::filesystem::remove(path);
}

void SqliteInsertAll(benchmark::State& state, int records) {
  // The rows are generated once, untimed. This insert in one transaction is the peer of both
  // imports.
  const std::vector<bench::Snippet> rows = bench::GenerateSnippets(records);
  const std::string path = DataDirectory() + "/import.sqlite";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-journal");
    state.ResumeTiming();
    Db db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_exec(db.db, "CREATE TABLE clips(name TEXT, clipling TEXT); BEGIN", nullptr, nullptr,
                 nullptr);
    {
      Stmt insert(db.db, "INSERT INTO clips VALUES (?1, ?2)");
      for (const bench::Snippet& row : rows) {
        sqlite3_bind_text(insert.s, 1, row.name.data(), static_cast<int>(row.name.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(insert.s, 2, row.body.data(), static_cast<int>(row.body.size()),
                          SQLITE_STATIC);
        sqlite3_step(insert.s);
        sqlite3_reset(insert.s);
      }
    }
    sqlite3_exec(db.db, "COMMIT", nullptr, nullptr, nullptr);
  }
  std::filesystem::remove(path);
  std::filesystem::remove(path + "-journal");
}

// ---------------------------------------------------------------------------
// Registration and the ratio report.

struct Ratio {
  // A label and the registered names of the two benchmarks whose times are divided.
  std::string label, ours, theirs;
};
std::vector<Ratio>& Ratios() {
  static std::vector<Ratio> ratios;
  return ratios;
}

// Registers a benchmark in milliseconds of real time and returns the name, so RegisterAll can pair
// names in Ratios. UseRealTime adds "/real_time" to the reported run name, which main's lookup
// relies on.
template <typename F>
std::string Register(const std::string& name, F f) {
  benchmark::RegisterBenchmark(name.c_str(), f)->Unit(benchmark::kMillisecond)->UseRealTime();
  return name;
}

// The lambdas capture only the size and look up their dataset when they run. Ratios hold names,
// which are resolved against the reporter after the runs.
void RegisterAll() {
  for (const int n : kSizes) {
    const std::string s = "/" + std::to_string(n);
    const auto hasNone = Register("FindFirst_Has_NoMatch" + s, [n](benchmark::State& st) {
      StoreFind(st, n, "Clipling", "HAS", bench::kAbsentPhrase, -1);
    });
    const auto likeNone = Register("SQLite_Like_NoMatch" + s, [n](benchmark::State& st) {
      SqliteFind(st, n, kLike, bench::kAbsentPhrase, false);
    });
    const auto instrNone = Register("SQLite_InstrUpper_NoMatch" + s, [n](benchmark::State& st) {
      SqliteFind(st, n, kInstr, bench::kAbsentPhrase, false);
    });
    const auto floor =
        Register("Floor_MemchrPass" + s, [n](benchmark::State& st) { MemchrFloor(st, n); });
    const auto hasLast = Register("FindFirst_Has_LastRecord" + s, [n](benchmark::State& st) {
      StoreFind(st, n, "Clipling", "HAS", bench::kLastRecordPhrase, 0);
    });
    const auto likeLast = Register("SQLite_Like_LastRecord" + s, [n](benchmark::State& st) {
      SqliteFind(st, n, kLike, bench::kLastRecordPhrase, true);
    });
    const auto eqName = Register("FindFirst_Equal_Name" + s, [n](benchmark::State& st) {
      StoreFind(st, n, "Name", "=", bench::kLastRecordName, 0);
    });
    const auto sqlEqName = Register("SQLite_Equal_Name" + s, [n](benchmark::State& st) {
      SqliteFind(st, n, kEqualName, bench::kLastRecordName, true);
    });
    const auto browse = Register("Browse" + s, [n](benchmark::State& st) { StoreBrowse(st, n); });
    const auto step = Register("SQLite_Step" + s, [n](benchmark::State& st) { SqliteStep(st, n); });
    const auto open =
        Register("OpenFirstRecord" + s, [n](benchmark::State& st) { StoreOpenFirst(st, n); });
    const auto sqlOpen =
        Register("SQLite_OpenFirstRow" + s, [n](benchmark::State& st) { SqliteOpenFirst(st, n); });
    Ratios().push_back({"FindFirst HAS, no match / SQLite LIKE" + s, hasNone, likeNone});
    Ratios().push_back({"FindFirst HAS, no match / SQLite instr(upper())" + s, hasNone, instrNone});
    Ratios().push_back({"FindFirst HAS, no match / memchr floor" + s, hasNone, floor});
    Ratios().push_back({"FindFirst HAS, last record / SQLite LIKE" + s, hasLast, likeLast});
    Ratios().push_back({"FindFirst = on Name / SQLite =" + s, eqName, sqlEqName});
    Ratios().push_back({"Browse / SQLite stepping" + s, browse, step});
    Ratios().push_back({"Open and first record / SQLite" + s, open, sqlOpen});

    const auto exportJson = Register(
        "Export_Json" + s, [n](benchmark::State& st) { StoreExport(st, n, Format::kJson); });
    const auto exportCsv =
        Register("Export_Csv" + s, [n](benchmark::State& st) { StoreExport(st, n, Format::kCsv); });
    const auto jsonArray = Register("SQLite_JsonGroupArray" + s,
                                    [n](benchmark::State& st) { SqliteJsonArray(st, n); });
    const auto importJson = Register(
        "Import_Json" + s, [n](benchmark::State& st) { StoreImport(st, n, Format::kJson); });
    const auto importCsv =
        Register("Import_Csv" + s, [n](benchmark::State& st) { StoreImport(st, n, Format::kCsv); });
    const auto insertAll =
        Register("SQLite_InsertAll" + s, [n](benchmark::State& st) { SqliteInsertAll(st, n); });
    Ratios().push_back({"Export JSON / SQLite json_group_array" + s, exportJson, jsonArray});
    // The CSV export has no SQLite peer of its own, so it is divided by the same JSON array query.
    Ratios().push_back({"Export CSV / SQLite json_group_array" + s, exportCsv, jsonArray});
    Ratios().push_back({"Import JSON / SQLite insert, one transaction" + s, importJson, insertAll});
    Ratios().push_back({"Import CSV / SQLite insert, one transaction" + s, importCsv, insertAll});
  }
  // The worst case has no peer and is left out of the ratios.
  Register("FindFirst_Has_WorstCase/" + std::to_string(kWorstCaseRecords), StoreFindWorstCase);
  const auto append = Register("Append/" + std::to_string(kAppendCount), StoreAppend);
  const auto insert = Register("SQLite_Insert/" + std::to_string(kAppendCount), SqliteInsert);
  Ratios().push_back({"Append / SQLite insert, one transaction", append, insert});
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Real time per iteration in ms: the median of the repetitions where the
  // run was repeated (this machine's noise is large), else the one run.
  std::map<std::string, double> times;
  // Records a time per run name, then passes the runs on to the console report.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Failed or skipped runs record nothing, so any ratio that needs them is left out.
      if (run.error_occurred) continue;
      const std::string name = run.run_name.str();
      // A median overwrites the per-repetition times recorded before it under the same name.
      // medians_ keeps any later iteration run of that name from overwriting the median.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times[name] = run.GetAdjustedRealTime();
        medians_.insert(name);
      } else if (run.run_type == Run::RT_Iteration && medians_.count(name) == 0) {
        times[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  std::set<std::string> medians_;
};

}  // namespace

// Initialize removes the benchmark flags from argv first. Datasets are prepared before
// registration, and the ratios are printed only after every run has been reported.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const int n : kSizes) {
    std::cerr << "preparing " << n << " records in " << DataDirectory() << "\n";
    Datasets().emplace(n, bench::EnsureDataset(DataDirectory(), n));
  }
  RegisterAll();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::cout << "\nRatios, store / peer (lower is better for the store)\n";
  for (const Ratio& r : Ratios()) {
    const auto a = reporter.times.find(r.ours + "/real_time");
    const auto b = reporter.times.find(r.theirs + "/real_time");
    // run_name carries no aggregate suffix, so iteration and median runs
    // share the key.
    if (a == reporter.times.end() || b == reporter.times.end()) continue;
    // Prints ours divided by theirs with two decimals, then both times; 12 ms against 4 ms prints
    // 3.00.
    std::cout << "  " << std::left << std::setw(58) << r.label << std::right << std::fixed
              << std::setprecision(2) << a->second / b->second << "  (" << std::defaultfloat
              << std::setprecision(3) << a->second << " ms / " << b->second << " ms)\n";
  }
  benchmark::Shutdown();
  return 0;
}
