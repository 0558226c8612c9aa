// StoreError: the one error type raised by the record store.
//
// Every failure of a store member, of a FieldValue conversion or of the file
// layer is thrown as a StoreError carrying a number, a source and a
// description.  Errors the store raises with texts of its own carry the
// source "Tessel"; all others carry the library's name and the standard
// description of their number.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "tessel32/export.h"

namespace tessel32 {

// Source of errors raised without a source of their own.
inline constexpr const char* kLibraryName = "tessel32r";
// Source of the errors the store raises with texts of its own.
inline constexpr const char* kTesselSource = "Tessel";

// Error numbers used by the store, its conversions and its file layer.
namespace err {
inline constexpr int32_t kInvalidArgument = 5;
inline constexpr int32_t kOverflow = 6;
inline constexpr int32_t kOutOfMemory = 7;
inline constexpr int32_t kSubscriptOutOfRange = 9;
inline constexpr int32_t kDivisionByZero = 11;
inline constexpr int32_t kBadSearch = 12;
inline constexpr int32_t kTypeMismatch = 13;
inline constexpr int32_t kMovePastEof = 22;
inline constexpr int32_t kMoveBeforeFirst = 23;
inline constexpr int32_t kInvalidFieldType = 24;
inline constexpr int32_t kNotOpen = 52;
inline constexpr int32_t kFileNotFound = 53;
inline constexpr int32_t kAlreadyOpen = 55;
inline constexpr int32_t kDeviceIo = 57;
inline constexpr int32_t kFileAlreadyExists = 58;
inline constexpr int32_t kDiskFull = 61;
inline constexpr int32_t kPastEndOfFile = 62;
inline constexpr int32_t kBadRecordNumber = 63;
inline constexpr int32_t kTooManyFiles = 67;
inline constexpr int32_t kPermissionDenied = 70;
inline constexpr int32_t kPathFileAccess = 75;
inline constexpr int32_t kPathNotFound = 76;
inline constexpr int32_t kNoSuchField = 93;
inline constexpr int32_t kCannotCreateObject = 429;
inline constexpr int32_t kAddFieldWithoutCreate = 60001;
}  // namespace err

class TESSEL32_API StoreError : public std::runtime_error {
 public:
  StoreError(int32_t number, std::string source, std::string description);

  // An error with the library's name as source and the standard description.
  static StoreError Standard(int32_t number);
  // An error with the source "Tessel" and a description of the store's own.
  static StoreError Tessel(int32_t number, std::string description);
  // The fixed description of an error number ("Overflow" for 6, ...).
  static std::string StandardDescription(int32_t number);

  int32_t number() const { return number_; }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }

 private:
  int32_t number_;
  std::string source_;
  std::string description_;
};

}  // namespace tessel32
