#include "library/library_index.h"

#include <algorithm>
#include <mutex>

namespace clipcase {

namespace {

std::string_view trimBlanks(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The filter looks at its cancel flag this often, in records.
constexpr int32_t kCancelStride = 256;

}  // namespace

std::string firstLine(std::string_view body) {
  return std::string(trimBlanks(body.substr(0, body.find_first_of("\r\n"))));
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
  entry.name = std::string(trimBlanks(store_->Field(fields_.name.c_str()).ToText()));
  entry.body = std::string(trimBlanks(store_->Field(fields_.body.c_str()).ToText()));
  return entry;
}

int32_t LibraryIndex::readAppended(int32_t limit) {
  // Only this thread changes entries_, so its size is read without the lock.
  const auto first = static_cast<int32_t>(entries_.size());
  fileRecords_ = store_->RecordCount();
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

bool LibraryIndex::complete() const {
  return static_cast<int32_t>(entries_.size()) >= fileRecords_;
}

void LibraryIndex::reread(int32_t record) {
  if (record < 0 || record >= static_cast<int32_t>(entries_.size())) return;
  if (record == 0) {
    store_->MoveFirst();
  } else {
    store_->Record(record - 1);
    store_->MoveNext();
  }
  Entry entry = readCurrent();
  std::unique_lock lock(mutex_);
  Entry& old = entries_[static_cast<size_t>(record)];
  live_ += (old.deleted ? 1 : 0) - (entry.deleted ? 1 : 0);
  old = std::move(entry);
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
  LibraryMatches found;
  std::shared_lock lock(mutex_);
  const auto examine = [&](int32_t record) {
    const Entry& entry = entries_[static_cast<size_t>(record)];
    if (entry.deleted) return;
    if (phrase.In(entry.name)) {
      found.push_back({record, false});
    } else if (phrase.In(entry.body)) {
      found.push_back({record, true});
    }
  };
  const auto size = static_cast<int32_t>(entries_.size());
  if (within != nullptr) {
    int32_t examined = 0;
    for (const LibraryMatch& match : *within) {
      if (match.record < first || match.record >= size) continue;
      if (++examined % kCancelStride == 0 && cancelled && cancelled()) return found;
      examine(match.record);
    }
    return found;
  }
  for (int32_t record = std::max(first, 0); record < size; ++record) {
    if (record % kCancelStride == 0 && cancelled && cancelled()) return found;
    examine(record);
  }
  return found;
}

bool LibraryIndex::matches(const tessel32::HasPhrase& phrase, int32_t record,
                           LibraryMatch* match) const {
  std::shared_lock lock(mutex_);
  if (record < 0 || record >= static_cast<int32_t>(entries_.size())) return false;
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
