/*
 * Builds the store's errors, each a number, a source and a description kept beside the message
 * std::runtime_error reports. Standard pairs a number with the library's name and the fixed
 * table's text; Tessel takes the caller's own text under the Tessel source.
 */
#include "tessel32/store_error.h"

#include <utility>

namespace tessel32 {

// The base is built first from a copy of the parameter, and only then is the parameter moved into
// description_, so what() and description() hold the same text.
StoreError::StoreError(int32_t number, std::string source, std::string description)
    : std::runtime_error(description),
      number_(number),
      source_(std::move(source)),
      description_(std::move(description)) {}

StoreError StoreError::Standard(int32_t number) {
  return StoreError(number, kLibraryName, StandardDescription(number));
}

StoreError StoreError::Tessel(int32_t number, std::string description) {
  return StoreError(number, kTesselSource, std::move(description));
}

std::string StoreError::StandardDescription(int32_t number) {
  switch (number) {
    case 5:
      return "Invalid procedure call or argument";
    case 6:
      return "Overflow";
    case 7:
      return "Out of memory";
    case 9:
      return "Subscript out of range";
    case 11:
      return "Division by zero";
    case 13:
      return "Type mismatch";
    case 52:
      return "Bad file name or number";
    case 53:
      return "File not found";
    case 54:
      return "Bad file mode";
    case 55:
      return "File already open";
    case 57:
      return "Device I/O error";
    case 58:
      return "File already exists";
    case 61:
      return "Disk full";
    case 62:
      return "Input past end of file";
    case 63:
      return "Bad record number";
    case 67:
      return "Too many files";
    case 70:
      return "Permission denied";
    case 75:
      return "Path/File access error";
    case 76:
      return "Path not found";
    case 93:
      return "Invalid pattern string";
    case 429:
      return "ActiveX component can't create object";
    // Any number not listed, including 0 and negative ones, gets this generic text.
    default:
      return "Application-defined or object-defined error";
  }
}

}  // namespace tessel32
