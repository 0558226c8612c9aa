#include "library/library_index.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>

#include "tessel32/text_code.h"

namespace clipcase {

namespace {

// The filter looks at its cancel flag this often, in records.
constexpr size_t kCancelStride = 256;
// A filter shares out its records among threads in parts of at least this
// many, and at most this many parts: a thread costs tens of microseconds to
// start, a few thousand records cost a millisecond or more.
constexpr size_t kRecordsPerPart = 4096;
constexpr size_t kMostParts = 8;

// The processors a filter may share its work out to, asked once.
size_t Processors() {
  static const size_t processors = std::thread::hardware_concurrency();
  return processors;
}

}  // namespace

std::string firstLine(std::string_view body) {
  return std::string(tessel32::TrimBlanks(body.substr(0, body.find_first_of("\r\n"))));
}

LibraryIndex::LibraryIndex(std::unique_ptr<tessel32::ITessel32> store, std::string path,
                           Fields fields)
    : store_(std::move(store)), path_(std::move(path)), fields_(std::move(fields)) {}

LibraryIndex::~LibraryIndex() {
  try {
    if (store_->DBOpen() == -1) store_->StopDb();
  } catch (...) {  // nothing is written: closing cannot lose anything
  }
}

void LibraryIndex::open() {
  store_->StartDb(path_);
  fileRecords_ = store_->RecordCount();
}

LibraryIndex::Entry LibraryIndex::readCurrent() {
  Entry entry;
  entry.deleted = store_->Deleted() == -1;
  entry.name = std::string(tessel32::TrimBlanks(store_->Field(fields_.name.c_str()).ToText()));
  entry.body = std::string(tessel32::TrimBlanks(store_->Field(fields_.body.c_str()).ToText()));
  return entry;
}

int32_t LibraryIndex::readAppended(int32_t limit) {
  // Only this thread changes entries_, so its size is read without the lock.
  if (dropCut()) return 0;
  const auto first = static_cast<int32_t>(entries_.size());
  const int32_t count = std::min(limit, fileRecords_ - first);
  if (count <= 0) return 0;
  std::vector<Entry> read;
  read.reserve(static_cast<size_t>(count));
  // Landing with a move reads the deletion flag; setting Record does not.
  if (first == 0) {
    store_->MoveFirst();
  } else {
    store_->Record(first - 1);
    store_->MoveNext();
  }
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0) store_->MoveNext();
    read.push_back(readCurrent());
  }
  std::unique_lock lock(mutex_);
  for (Entry& entry : read) {
    if (!entry.deleted) ++live_;
    entries_.push_back(std::move(entry));
  }
  return count;
}

bool LibraryIndex::dropCut() {
  fileRecords_ = store_->RecordCount();
  if (fileRecords_ >= static_cast<int32_t>(entries_.size())) return false;
  // The file was cut back (an import cancelled or failed after the list had
  // read some of its records): those records are gone.
  std::unique_lock lock(mutex_);
  for (auto at = entries_.begin() + fileRecords_; at != entries_.end(); ++at) {
    if (!at->deleted) --live_;
  }
  entries_.resize(static_cast<size_t>(fileRecords_));
  return true;
}

bool LibraryIndex::complete() const {
  return static_cast<int32_t>(entries_.size()) >= fileRecords_;
}

bool LibraryIndex::reread(int32_t record) {
  if (record < 0 || record >= static_cast<int32_t>(entries_.size())) return false;
  if (record == 0) {
    store_->MoveFirst();
  } else {
    store_->Record(record - 1);
    store_->MoveNext();
  }
  Entry entry = readCurrent();
  std::unique_lock lock(mutex_);
  Entry& old = entries_[static_cast<size_t>(record)];
  if (old == entry) return false;
  live_ += (old.deleted ? 1 : 0) - (entry.deleted ? 1 : 0);
  old = std::move(entry);
  return true;
}

int32_t LibraryIndex::size() const {
  std::shared_lock lock(mutex_);
  return static_cast<int32_t>(entries_.size());
}

int32_t LibraryIndex::liveCount() const {
  std::shared_lock lock(mutex_);
  return live_;
}

LibraryMatches LibraryIndex::filter(const tessel32::HasPhrase& phrase, const LibraryMatches* within,
                                    int32_t first, const std::function<bool()>& cancelled) const {
  std::shared_lock lock(mutex_);
  const auto size = static_cast<int32_t>(entries_.size());
  first = std::max(first, 0);
  // The records to examine are the i-th of `within`, or first + i.
  size_t count = 0;
  if (within != nullptr) {
    count = static_cast<size_t>(std::distance(
        std::lower_bound(within->begin(), within->end(), first,
                         [](const LibraryMatch& m, int32_t r) { return m.record < r; }),
        within->end()));
  } else if (first < size) {
    count = static_cast<size_t>(size - first);
  }
  const size_t skip = within != nullptr ? within->size() - count : 0;
  const auto recordAt = [&](size_t i) {
    return within != nullptr ? (*within)[skip + i].record : first + static_cast<int32_t>(i);
  };
  const auto scan = [&](size_t begin, size_t end, LibraryMatches* found) {
    for (size_t i = begin; i < end; ++i) {
      if ((i - begin) % kCancelStride == kCancelStride - 1 && cancelled && cancelled()) return;
      const int32_t record = recordAt(i);
      if (record >= size) return;  // matches of records read since: none
      LibraryMatch match{};
      if (matchEntry(phrase, record, &match)) found->push_back(match);
    }
  };
  // A long pass is shared out in consecutive parts, one a processor; the
  // parts' matches, put together in order, stay in file order.
  const size_t parts =
      std::clamp<size_t>(std::min<size_t>(count / kRecordsPerPart, Processors()), 1, kMostParts);
  std::vector<LibraryMatches> found(parts);
  {
    std::vector<std::jthread> helpers;
    size_t part = 1;
    try {
      for (; part < parts; ++part) {
        helpers.emplace_back(scan, count * part / parts, count * (part + 1) / parts, &found[part]);
      }
    } catch (const std::system_error&) {
      // No thread to be had (the process's limit): this thread scans the
      // parts left, after its own.
    }
    scan(0, count / parts, &found[0]);
    for (; part < parts; ++part)
      scan(count * part / parts, count * (part + 1) / parts, &found[part]);
  }
  for (size_t part = 1; part < parts; ++part) {
    found[0].insert(found[0].end(), found[part].begin(), found[part].end());
  }
  return std::move(found[0]);
}

bool LibraryIndex::matches(const tessel32::HasPhrase& phrase, int32_t record,
                           LibraryMatch* match) const {
  std::shared_lock lock(mutex_);
  if (record < 0 || record >= static_cast<int32_t>(entries_.size())) return false;
  return matchEntry(phrase, record, match);
}

bool LibraryIndex::matchEntry(const tessel32::HasPhrase& phrase, int32_t record,
                              LibraryMatch* match) const {
  const Entry& entry = entries_[static_cast<size_t>(record)];
  if (entry.deleted) return false;
  if (phrase.In(entry.name)) {
    *match = {record, false};
    return true;
  }
  if (phrase.In(entry.body)) {
    *match = {record, true};
    return true;
  }
  return false;
}

std::string LibraryIndex::rowText(int32_t record, bool* fromBody) const {
  std::shared_lock lock(mutex_);
  *fromBody = false;
  if (record < 0 || record >= static_cast<int32_t>(entries_.size())) return {};
  const Entry& entry = entries_[static_cast<size_t>(record)];
  if (!entry.name.empty()) return entry.name;
  *fromBody = true;
  return firstLine(entry.body);
}

std::string LibraryIndex::bodyExcerpt(int32_t record, const tessel32::HasPhrase& phrase,
                                      size_t width) const {
  std::shared_lock lock(mutex_);
  if (record < 0 || record >= static_cast<int32_t>(entries_.size())) return {};
  const std::string_view body = entries_[static_cast<size_t>(record)].body;
  if (phrase.text().empty() || !phrase.In(body)) return {};
  // The shortest beginning of the body that holds the phrase ends where its
  // first occurrence ends; "Has" answers only yes or no, so it is found by
  // halving.
  size_t low = phrase.text().size();
  size_t high = body.size();
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if (phrase.In(body.substr(0, mid))) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  const size_t start = high - phrase.text().size();
  const size_t lead = std::min<size_t>(start, width / 4);
  std::string excerpt(body.substr(start - lead, width));
  for (char& c : excerpt) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
  if (start - lead > 0) excerpt.insert(0, "...");
  if (start - lead + width < body.size()) excerpt += "...";
  return excerpt;
}

}  // namespace clipcase
