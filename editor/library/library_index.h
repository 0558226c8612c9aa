// LibraryIndex: every record of the data file as the library list needs it,
// read through a store object of its own.  It keeps, per record, its number,
// whether it is deleted, its name and its body, both trimmed of blanks: the
// bodies are what lets a filter run in memory instead of reading the file at
// every keystroke, and trimmed they are about half of what the file holds.
//
// One thread reads and filters (the store object is that thread's); other
// threads may read entries for display while it does (rowText, bodyExcerpt).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "tessel32/has_phrase.h"
#include "tessel32/itessel32.h"

namespace clipcase {

struct LibraryMatch {
  int32_t record;
  // The phrase is in the body only, not in the name: the row shows an
  // excerpt of the body.
  bool bodyOnly;
  bool operator==(const LibraryMatch&) const = default;
};
using LibraryMatches = std::vector<LibraryMatch>;

class LibraryIndex {
 public:
  // The two text fields a record is listed by.
  struct Fields {
    std::string name;
    std::string body;
  };

  // `store` is closed; open() opens it on `path`.
  LibraryIndex(std::unique_ptr<tessel32::ITessel32> store, std::string path, Fields fields);
  ~LibraryIndex();

  // Opens the data file; raises the store's error.
  void open();
  // Reads up to `limit` records the file holds beyond those read so far
  // (another object's or process's appends among them); returns how many.
  // Records read that the file no longer holds are dropped first.
  int32_t readAppended(int32_t limit);
  // Drops the records read that the file no longer holds (it was cut back);
  // whether there were any.
  bool dropCut();
  // Whether every whole record of the file (as of the last look) is read.
  bool complete() const;
  // Reads record `record` afresh (a changed name or body, a deletion); a
  // record not read yet is left to readAppended.  Returns whether what the
  // list keeps of it changed.
  bool reread(int32_t record);

  // The whole records the file held at the last look; the reading
  // thread's own.
  int32_t fileRecords() const { return fileRecords_; }
  // Records read so far, deleted ones included; and the live ones.
  int32_t size() const;
  int32_t liveCount() const;

  // The live records from `first` on (in file order) whose name or body
  // holds `phrase` by the finds' "Has"; among `within` only when given (its
  // records in file order).  `cancelled` is asked every few hundred
  // records, from more than one thread when the pass is long; when it says
  // true the result is incomplete and the caller drops it.
  LibraryMatches filter(const tessel32::HasPhrase& phrase, const LibraryMatches* within,
                        int32_t first, const std::function<bool()>& cancelled) const;
  // Whether record `record` is listed under `phrase`, and how.
  bool matches(const tessel32::HasPhrase& phrase, int32_t record, LibraryMatch* match) const;

  // What the list shows of a record: its name, or when that is empty the
  // first line of its body (`fromBody` then true).  Windows-1252 bytes.
  std::string rowText(int32_t record, bool* fromBody) const;
  // About `width` bytes of the body around the first place that holds
  // `phrase`, line breaks and tabs as blanks; empty when none does.
  std::string bodyExcerpt(int32_t record, const tessel32::HasPhrase& phrase,
                          size_t width = 60) const;

 private:
  struct Entry {
    std::string name;
    std::string body;
    bool deleted = false;
    bool operator==(const Entry&) const = default;
  };
  Entry readCurrent();
  // Whether record `record` (read, in range) is listed under `phrase`, and
  // how; the caller holds the lock.
  bool matchEntry(const tessel32::HasPhrase& phrase, int32_t record, LibraryMatch* match) const;

  std::unique_ptr<tessel32::ITessel32> store_;
  std::string path_;
  Fields fields_;
  mutable std::shared_mutex mutex_;
  std::vector<Entry> entries_;  // by record number
  int32_t live_ = 0;
  int32_t fileRecords_ = 0;
};

// The first line of `body` (up to CR or LF), trimmed of blanks.
std::string firstLine(std::string_view body);

}  // namespace clipcase
