// The editor's library list at 100 000 records: how soon its first rows are
// there, how long reading every record takes, and how long a keystroke's
// filter takes, first over every record and then, as the phrase grows, over
// the previous matches only.  Beside them the floor: one pass over the
// whole store file.  Prints the peak resident memory after reading.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "bench_data.h"
#include "folded_phrase.h"
#include "library/library_index.h"
#include "library/library_search.h"
#include "tessel32/factory.h"

namespace {

using clipcase::LibraryIndex;
using clipcase::LibraryMatches;
using clipcase::LibrarySearch;
using tessel32::HasPhrase;

constexpr int kRecords = 100000;
const LibraryIndex::Fields kFields{"Name", "Clipling"};

std::string DataDirectory() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/bench-data";
}

const bench::Dataset& Data() {
  static const bench::Dataset dataset = bench::EnsureDataset(DataDirectory(), kRecords);
  return dataset;
}

std::unique_ptr<tessel32::ITessel32> NewStore() {
  return tessel32::CreateObject(tessel32::kClassId);
}

// The index read to the end once, shared by the filter benchmarks.
LibraryIndex& Index() {
  static LibraryIndex* index = [] {
    auto* made = new LibraryIndex(NewStore(), Data().storePath, kFields);
    made->open();
    while (made->readAppended(LibrarySearch::kBatch) > 0) {
    }
    return made;
  }();
  return *index;
}

// Opening the list: a search thread is made and reads its first batch.
void BM_Library_FirstRows(benchmark::State& state) {
  for (auto _ : state) {
    std::mutex mutex;
    std::condition_variable arrived;
    bool got = false;
    LibrarySearch search(NewStore(), Data().storePath, kFields, [&](LibrarySearch::Result) {
      std::lock_guard lock(mutex);
      got = true;
      arrived.notify_one();
    });
    std::unique_lock lock(mutex);
    arrived.wait(lock, [&] { return got; });
    state.PauseTiming();  // the rest of the reading is cancelled unmeasured
    lock.unlock();
    state.ResumeTiming();
  }
}

// Reading every record into the index.
void BM_Library_ReadAll(benchmark::State& state) {
  for (auto _ : state) {
    LibraryIndex index(NewStore(), Data().storePath, kFields);
    index.open();
    while (index.readAppended(LibrarySearch::kBatch) > 0) {
    }
    benchmark::DoNotOptimize(index.liveCount());
  }
}

// The "Has" matcher alone, by each vector scan this processor runs, over
// every body of the library with a phrase none holds: what a keystroke
// costs when the processor's widest vectors are chosen at run time, beside
// the SSE2 scan that the package's generic x86-64 flags promise.
void BM_Library_HasScan(benchmark::State& state, tessel32::FoldedPhrase::Scan scan) {
  if (!tessel32::FoldedPhrase::Runs(scan)) {
    state.SkipWithError("this processor does not run the scan");
    return;
  }
  static const std::vector<bench::Snippet> snippets = bench::GenerateSnippets(kRecords);
  const tessel32::FoldedPhrase phrase{std::string("ZEBRA CROSSING")};
  size_t found = 0;
  for (auto _ : state) {
    found = 0;
    for (const bench::Snippet& s : snippets) found += phrase.OccursWith(s.body, scan) ? 1 : 0;
  }
  state.counters["matches"] = static_cast<double>(found);
}

// The first keystroke: every record's name and body.
void BM_Library_FirstKeystroke(benchmark::State& state, const char* phrase) {
  LibraryIndex& index = Index();
  const HasPhrase has(phrase);
  size_t found = 0;
  for (auto _ : state) found = index.filter(has, nullptr, 0, {}).size();
  state.counters["matches"] = static_cast<double>(found);
}

// A keystroke that extends `phrase` by its last character: only the matches
// of the phrase without it are examined.
void BM_Library_ExtendingKeystroke(benchmark::State& state, const char* phrase) {
  LibraryIndex& index = Index();
  const std::string full(phrase);
  const LibraryMatches previous =
      index.filter(HasPhrase(full.substr(0, full.size() - 1)), nullptr, 0, {});
  const HasPhrase has(full);
  size_t found = 0;
  for (auto _ : state) found = index.filter(has, &previous, 0, {}).size();
  state.counters["examined"] = static_cast<double>(previous.size());
  state.counters["matches"] = static_cast<double>(found);
}

// The floor: one pread + memchr pass over the whole store file, in 256 KiB
// blocks.
void BM_Library_Floor_OnePass(benchmark::State& state) {
  const int fd = open(Data().storePath.c_str(), O_RDONLY);
  std::vector<char> block(256 * 1024);
  for (auto _ : state) {
    off_t at = 0;
    size_t hits = 0;
    while (true) {
      const ssize_t got = pread(fd, block.data(), block.size(), at);
      if (got <= 0) break;
      if (std::memchr(block.data(), '\x01', static_cast<size_t>(got)) != nullptr) ++hits;
      at += got;
    }
    benchmark::DoNotOptimize(hits);
  }
  close(fd);
}

// A keystroke's time is the wall time until its result is complete; the
// filter shares a long pass out among threads, so the processor time is
// the whole process's.
void KeystrokeTimes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}

BENCHMARK(BM_Library_FirstRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Library_ReadAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_Library_FirstKeystroke, letter_q, "q")->Apply(KeystrokeTimes);
BENCHMARK_CAPTURE(BM_Library_FirstKeystroke, letter_e, "e")->Apply(KeystrokeTimes);
BENCHMARK_CAPTURE(BM_Library_FirstKeystroke, absent, bench::kAbsentPhrase)->Apply(KeystrokeTimes);
BENCHMARK_CAPTURE(BM_Library_ExtendingKeystroke, qu, "qu")->Apply(KeystrokeTimes);
BENCHMARK_CAPTURE(BM_Library_ExtendingKeystroke, quo, "quo")->Apply(KeystrokeTimes);
BENCHMARK_CAPTURE(BM_Library_ExtendingKeystroke, st, "st")->Apply(KeystrokeTimes);
BENCHMARK_CAPTURE(BM_Library_ExtendingKeystroke, str, "str")->Apply(KeystrokeTimes);
BENCHMARK_CAPTURE(BM_Library_ExtendingKeystroke, stru, "stru")->Apply(KeystrokeTimes);
BENCHMARK_CAPTURE(BM_Library_ExtendingKeystroke, absent_last, bench::kAbsentPhrase)
    ->Apply(KeystrokeTimes);
BENCHMARK_CAPTURE(BM_Library_HasScan, sse2, tessel32::FoldedPhrase::Scan::kSse2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Library_HasScan, avx2, tessel32::FoldedPhrase::Scan::kAvx2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Library_HasScan, avx512, tessel32::FoldedPhrase::Scan::kAvx512)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Library_Floor_OnePass)->Unit(benchmark::kMillisecond)->UseRealTime();

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::cerr << "preparing " << kRecords << " records in " << DataDirectory() << "\n";
  const long before = StatusKiB("VmRSS:");
  Index();
  std::cout << "Index of " << Index().size() << " records: resident " << before / 1024 << " MiB -> "
            << StatusKiB("VmRSS:") / 1024 << " MiB, peak " << StatusKiB("VmHWM:") / 1024
            << " MiB; store file " << std::filesystem::file_size(Data().storePath) / (1 << 20)
            << " MiB\n";
  benchmark::RunSpecifiedBenchmarks();
  std::cout << "Peak resident after the runs: " << StatusKiB("VmHWM:") / 1024 << " MiB\n";
}
