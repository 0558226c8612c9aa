// Realistic benchmark data: snippet libraries of 10 000 and 100 000 records,
// the same rows as a store file and as a SQLite table, made once per build
// directory from a fixed seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct Snippet {
  std::string name;  // identifier-like, at most 35 bytes
  std::string body;  // code-like, CR LF lines, 50 to 3300 bytes, Windows-1252
};

// A phrase no generated record holds, and one that only the last record holds.
inline constexpr const char* kAbsentPhrase = "zebra crossing";
inline constexpr const char* kLastRecordPhrase = "quokka harbour";
inline constexpr const char* kLastRecordName = "LastRecordOnlyName";

// `count` snippets from a fixed seed; the last one carries the phrase and name above.
std::vector<Snippet> GenerateSnippets(int count);

struct Dataset {
  int records;
  std::string storePath;   // the store file, editor schema
  std::string sqlitePath;  // table clips(name TEXT, clipling TEXT)
};

// The dataset of `records` rows under `directory`, made when missing.
Dataset EnsureDataset(const std::string& directory, int records);

// The worst case for a substring search: every body is kWorstCaseBodyLength
// letters 'a', one short of the phrase of kWorstCasePhraseLength 'a', so every
// place in a body starts a long partial match and none is whole.
inline constexpr size_t kWorstCasePhraseLength = 1650;
inline constexpr size_t kWorstCaseBodyLength = kWorstCasePhraseLength - 1;

// A store file (editor schema) of `records` such bodies under `directory`,
// made when missing; returns its path.
std::string EnsureWorstCaseStore(const std::string& directory, int records);

}  // namespace bench
