// The file layer under the store: byte-addressed reads and writes on a file
// opened by name.  A seam in the manner of LevelDB's Env, so tests and fuzzers
// can put a file of their own under a store object.  Every failure is thrown
// as a StoreError whose number fits the cause (53, 61, 57, 70, 75, ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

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
  // Writes `count` bytes at the end of the file as one append, so that two
  // writers appending at once never overwrite each other, and returns the
  // offset where they landed.  A short append (a full disk) is taken back
  // when nothing was appended after it, and raises.
  virtual uint64_t Append(const char* data, size_t count) = 0;
  // Cuts the file to `length` bytes, but only while it is `expectedLength`
  // long: another writer's later bytes are never cut off.
  virtual void TruncateIfLength(uint64_t expectedLength, uint64_t length) = 0;
  // The current length in bytes, asked of the file itself.
  virtual uint64_t Length() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens `name` for reading and writing, creating an empty file when none
  // exists and never truncating one.  Nothing is locked either way: the
  // flag only records the caller's intent.
  virtual std::unique_ptr<File> Open(const std::string& name, bool shared) = 0;

  // The process-wide POSIX file system.
  static FileSystem* Default();
};

// The StoreError number for a failed system call's errno.
int32_t ErrorNumberForErrno(int error);

}  // namespace tessel32
