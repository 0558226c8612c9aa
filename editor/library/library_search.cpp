#include "library/library_search.h"

#include <algorithm>

#include "tessel32/store_error.h"

namespace clipcase {

LibrarySearch::LibrarySearch(std::unique_ptr<tessel32::ITessel32> store, std::string path,
                             LibraryIndex::Fields fields, Listener listener)
    : index_(std::move(store), std::move(path), std::move(fields)),
      listener_(std::move(listener)),
      thread_([this] { run(); }) {}

LibrarySearch::~LibrarySearch() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    ++generation_;  // cancels a filter that is running
  }
  wake_.notify_one();
  thread_.join();
}

uint64_t LibrarySearch::setPhrase(std::string phrase) {
  uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    newPhrase_ = std::move(phrase);
    generation = ++generation_;
  }
  wake_.notify_one();
  return generation;
}

void LibrarySearch::recordChanged(int32_t record) {
  {
    std::lock_guard lock(mutex_);
    changed_.insert(record);
    checkAppends_ = true;  // a record made here by New is an append
  }
  wake_.notify_one();
}

void LibrarySearch::checkAppends() {
  {
    std::lock_guard lock(mutex_);
    checkAppends_ = true;
  }
  wake_.notify_one();
}

void LibrarySearch::requeue(std::set<int32_t> changed, bool appends) {
  std::lock_guard lock(mutex_);
  changed_.merge(changed);
  checkAppends_ = checkAppends_ || appends;
}

void LibrarySearch::post() {
  Result result;
  result.generation = phraseGeneration_;
  result.phrase = phrase_;
  result.matches = matches_;
  result.live = index_.liveCount();
  result.read = index_.size();
  result.fileRecords = index_.fileRecords();
  result.complete = index_.complete();
  listener_(std::move(result));
}

void LibrarySearch::run() {
  try {
    index_.open();
  } catch (const tessel32::StoreError&) {
    // The window reports a data file it cannot open; the list stays empty.
    failed_ = true;
  }
  bool first = true;
  while (true) {
    std::optional<std::string> phrase;
    std::set<int32_t> changed;
    bool appends = false;
    uint64_t generation = 0;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] {
        return stop_ || newPhrase_ || !changed_.empty() || checkAppends_ ||
               (!failed_ && !index_.complete());
      });
      if (stop_) return;
      phrase.swap(newPhrase_);
      newPhrase_.reset();
      changed.swap(changed_);
      appends = checkAppends_;
      checkAppends_ = false;
      generation = generation_;
    }
    if (failed_) {
      if (phrase) phraseGeneration_ = generation;
      post();
      continue;
    }
    try {
      if (phrase) {
        tessel32::HasPhrase next(*phrase);
        // Extending the phrase can only drop matches: the last complete
        // result holds every record the new one can list.
        const bool narrows = next.text().find(phrase_.text()) != std::string::npos;
        const auto cancelled = [this, generation] { return generation_ != generation; };
        LibraryMatches found = index_.filter(next, narrows ? &matches_ : nullptr, 0, cancelled);
        if (cancelled()) {
          // The next phrase is waiting; what else this turn had to do
          // waits with it.
          requeue(std::move(changed), appends);
          continue;
        }
        if (!narrows) {
          // A full pass covers every record read; a narrowing one only what
          // the last result covered, so it keeps that figure.
          covered_ = index_.size();
        }
        phrase_ = std::move(next);
        phraseGeneration_ = generation;
        matches_ = std::move(found);
      }
      const bool cut = appends && index_.dropCut();
      if (appends) {
        // Another program appends a blank record and then writes its
        // fields, and the record may have been read in between: the last
        // records read are read again at each look for appends.
        const int32_t size = index_.size();
        for (int32_t record = std::max(0, size - kRereadTail); record < size; ++record) {
          changed.insert(record);
        }
      }
      bool altered = cut;
      for (const int32_t record : changed) {
        if (!index_.reread(record)) continue;
        altered = true;
        if (record >= covered_) continue;  // the next extension examines it
        const auto at =
            std::lower_bound(matches_.begin(), matches_.end(), record,
                             [](const LibraryMatch& m, int32_t r) { return m.record < r; });
        const bool listed = at != matches_.end() && at->record == record;
        LibraryMatch match{};
        const bool matching = index_.matches(phrase_, record, &match);
        if (listed && matching) {
          *at = match;
        } else if (listed) {
          matches_.erase(at);
        } else if (matching) {
          matches_.insert(at, match);
        }
      }
      int32_t read = 0;
      if (appends || !index_.complete()) {
        read = index_.readAppended(first ? kFirstBatch : kBatch);
        first = false;
      }
      if (index_.size() < covered_) {
        // The file was cut back: its lost records leave the matches.
        covered_ = index_.size();
        matches_.erase(
            std::lower_bound(matches_.begin(), matches_.end(), covered_,
                             [](const LibraryMatch& m, int32_t r) { return m.record < r; }),
            matches_.end());
        altered = true;
      }
      if (covered_ < index_.size()) {
        LibraryMatches more = index_.filter(phrase_, nullptr, covered_, {});
        matches_.insert(matches_.end(), more.begin(), more.end());
        covered_ = index_.size();
      }
      if (phrase || altered || read > 0) post();
    } catch (const tessel32::StoreError&) {
      // A file another process has cut short or spoilt: the list keeps what
      // it has and stops reading; the window reports the file's faults.
      failed_ = true;
      post();
    }
  }
}

}  // namespace clipcase
