// The rollback record: a small file beside a store that an append of many
// records writes, flushed, before its first byte, and removes once every
// byte is on the disk.  It holds the store's length before the append, the
// store's identity (device and inode) and the writer's (process id, the
// process's start time and the machine's boot).  A writer killed part-way
// (kill -9, a power cut) leaves it behind; the next open or append that
// finds it, and sees its writer gone, cuts the store back to that length
// before anything else, so such an append is there whole or not at all.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tessel32 {

// Who wrote a rollback record.
struct RollbackOwner {
  int64_t pid = 0;
  uint64_t startTicks = 0;  // the process's start, in clock ticks since boot
  std::string bootId;       // empty where the system does not tell it
};

// What a rollback record says.
struct RollbackNote {
  uint64_t lengthBefore = 0;
  uint64_t device = 0;
  uint64_t inode = 0;
  RollbackOwner owner;
};

// The calling process as a rollback record names it.
RollbackOwner ThisProcessOwner();

// Whether the process a record names has ended: another boot, no process of
// that number, or one started at another time.
bool OwnerGone(const RollbackOwner& owner);

// The record's text, and the note read back from it (nothing for a text this
// code never wrote whole, such as one cut short by a crash while written).
std::string RollbackText(const RollbackNote& note);
std::optional<RollbackNote> ParseRollbackText(const std::string& text);

// Where the rollback record of the store file `storeName` lives: beside the
// file the name leads to (links followed), hidden, its name cut to fit the
// folder's limit.
std::string RollbackPathFor(const std::string& storeName);

// The rollback record of one open store file (descriptor `fd`).
class RollbackRecord {
 public:
  RollbackRecord(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  // Writes the record for an append from `lengthBefore` and flushes it and
  // its folder.  Raises 70 (source "Tessel") when another writer's record is
  // there, and the errno's number when it cannot be written.
  void Write(uint64_t lengthBefore);

  // Ends the append: with `appended`, the store's bytes are flushed first,
  // so the record goes only once they are on the disk.  The removal is
  // flushed too, so a power cut cannot bring the record back.
  void Finish(bool appended);

  // Without the append lock: whether a record is there whose writer has gone,
  // and whether one is there whose writer still runs (an import under way).
  bool DeadOwnerNoted() const;
  bool LiveOwnerNoted() const;

  // Under the append lock: a record left by an append that ended without
  // finishing cuts the store back to its length before and goes; one for
  // another file (the store was replaced) or one never written whole goes
  // alone.  Raises 70 (source "Tessel") for a record of a writer still
  // running in another process.
  void UndoUnfinished();

 private:
  std::optional<RollbackNote> Read() const;
  void Remove() const;

  int fd_;
  std::string path_;
  // The append under way wrote no note: its file has no name yet (a store
  // still being built unseen), so nobody else can open it, and a process
  // killed meanwhile leaves nothing of it behind to undo.
  bool unnoted_ = false;
};

}  // namespace tessel32
