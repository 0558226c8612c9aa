// The file layer under the store: byte-addressed reads and writes on a file
// opened by name.  A seam in the manner of LevelDB's Env, so tests and fuzzers
// can put a file of their own under a store object.  Every failure is thrown
// as a StoreError whose number fits the cause (53, 61, 57, 70, 75, ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tessel32/whole_file.h"

namespace tessel32 {

class File {
 public:
  virtual ~File() = default;
  // Reads up to `count` bytes at byte `offset`; fewer at the end of the file.
  // Returns the number of bytes read; the rest of `buffer` is left untouched.
  virtual size_t ReadAt(uint64_t offset, char* buffer, size_t count) = 0;
  // Writes `count` bytes at byte `offset`, extending the file (with zero bytes
  // in any gap) when the write reaches past its end.
  virtual void WriteAt(uint64_t offset, const char* data, size_t count) = 0;
  // Takes an exclusive lock on the one byte at `offset`, waiting while
  // another writer holds it, for 5 seconds at most: then it raises 70
  // (source "Tessel", a text that says the file is busy, or that another
  // program is importing records where its rollback record says so).  The lock belongs
  // to this open file (not to the process), so two files open on the same
  // name in one process exclude each other too; closing the file or the end
  // of the process releases it.  Raises when the file system cannot lock.
  virtual void LockByte(uint64_t offset) = 0;
  virtual void UnlockByte(uint64_t offset) noexcept = 0;
  // Cuts the file back to `length` bytes when it is longer than that but no
  // longer than `limit`: the bytes a failed write of [length, limit) left.
  // A file that has grown past `limit` meanwhile is left alone.
  virtual void CutBack(uint64_t length, uint64_t limit) = 0;
  // The current length in bytes, asked of the file itself.
  virtual uint64_t Length() = 0;
  // Which file this is on its device; nullopt for a file with no such
  // identity (one held in memory).
  virtual std::optional<FileIdentity> Identity() { return std::nullopt; }

  // An append of many records notes itself beside the file while it writes
  // (rollback_record.h), so that one whose process ends part-way is undone.
  // A file kept nowhere on disk notes nothing, and these do nothing.
  //
  // Under the append lock, before the first byte: notes the length before.
  virtual void NoteAppend(uint64_t /*lengthBefore*/) {}
  // Under the append lock, after the last byte (`appended`: flushed first)
  // or after the bytes were taken back.
  virtual void EndAppendNote(bool /*appended*/) {}
  // Without the lock: whether a note of a writer that has gone is there.
  virtual bool DeadAppendNoted() { return false; }
  // Under the append lock: cuts the file back to the length a note left by
  // an unfinished append gives, and removes the note.
  virtual void UndoUnfinishedAppend() {}
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens `name` for reading and writing, creating an empty file when none
  // exists and never truncating one.  Nothing is locked either way: the
  // flag only records the caller's intent.
  virtual std::unique_ptr<File> Open(const std::string& name, bool shared) = 0;
  // Writes `bytes` at the start of the file `name`.  An existing file is
  // written over in place and keeps its length and every byte after them.  A
  // new file is made whole or not at all (tessel32/whole_file.h): a failure
  // (a full disk, say) or the end of the process while it is written leaves
  // no file of that name behind, also where `name` is a symbolic link to a
  // file not yet there.
  virtual void WriteFileStart(const std::string& name, std::string_view bytes) = 0;

  // The process-wide POSIX file system.  It makes a new file unnamed
  // (O_TMPFILE) where the file system can, and under a hidden temporary name
  // beside it where it cannot.
  static FileSystem* Default();
  // A POSIX file system that always takes the way of the temporary name, as
  // on a file system without unnamed files: for tests.
  static std::unique_ptr<FileSystem> PosixWithNamedTemporaries();
};

// The StoreError number for a failed system call's errno.
int32_t ErrorNumberForErrno(int error);

}  // namespace tessel32
