// LibrarySearch: the library list's reading and filtering, on a thread of its
// own with a store object of its own, so that neither ever holds up the
// window.  It reads the file in batches (the first one small, so the list
// shows rows at once), filters as the phrase changes, and keeps the result
// up to date as records change or are appended.
//
// A new phrase cancels the filter that is running.  A phrase that holds the
// last one filtered (a keystroke that extends it) is looked for only among
// that phrase's matches.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "library/library_index.h"

namespace clipcase {

class LibrarySearch {
 public:
  struct Result {
    // The setPhrase call this result answers (0: the phrase at the start).
    uint64_t generation = 0;
    tessel32::HasPhrase phrase{""};
    LibraryMatches matches;
    int32_t live = 0;         // the live records read so far
    int32_t read = 0;         // the records read so far, deleted ones too
    int32_t fileRecords = 0;  // the records the file holds
    bool complete = false;    // every record of the file read
  };
  // Called on the search's thread with each new result.
  using Listener = std::function<void(Result)>;

  LibrarySearch(std::unique_ptr<tessel32::ITessel32> store, std::string path,
                LibraryIndex::Fields fields, Listener listener);
  // Cancels what runs and waits for the thread.
  ~LibrarySearch();
  LibrarySearch(const LibrarySearch&) = delete;
  LibrarySearch& operator=(const LibrarySearch&) = delete;

  // Filters by `phrase` (Windows-1252 bytes); returns the generation its
  // result will carry.
  uint64_t setPhrase(std::string phrase);
  // Record `record` may have changed (saved, deleted, appended here).
  void recordChanged(int32_t record);
  // Looks for records appended since the last look.
  void checkAppends();

  // The records as read, for the rows' texts.
  const LibraryIndex& index() const { return index_; }

  // Records read per batch: the first batch, then each later one.
  static constexpr int32_t kFirstBatch = 200;
  static constexpr int32_t kBatch = 2000;
  // The last records read that each look for appends reads again.
  static constexpr int32_t kRereadTail = 16;

 private:
  void run();
  // Hands work taken for a turn that a new phrase cut short back to the next.
  void requeue(std::set<int32_t> changed, bool appends);
  void post();

  LibraryIndex index_;
  Listener listener_;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::optional<std::string> newPhrase_;
  std::set<int32_t> changed_;
  bool checkAppends_ = false;
  std::atomic<uint64_t> generation_{0};

  // The search thread's own: the phrase filtered, its generation, its
  // matches and how many records they cover.
  tessel32::HasPhrase phrase_{""};
  uint64_t phraseGeneration_ = 0;
  LibraryMatches matches_;
  int32_t covered_ = 0;
  bool failed_ = false;

  std::thread thread_;  // last: started once everything above is made
};

}  // namespace clipcase
