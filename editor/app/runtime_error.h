// An error of the editor's own (a printer that cannot print, a help file
// that cannot be read), reported like a store error that a command does not
// handle: by its number and description.
#pragma once

#include <QString>
#include <stdexcept>

namespace clipcase {

// The numbers the editor's own errors carry.
inline constexpr int kInvalidCallError = 5;
inline constexpr int kOutOfMemoryError = 7;
inline constexpr int kInternalError = 51;
inline constexpr int kFileNotFoundError = 53;
inline constexpr int kPathFileAccessError = 75;
inline constexpr int kPrinterError = 482;

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, const QString& description)
      : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

  int number() const { return number_; }
  const QString& description() const { return description_; }

 private:
  int number_;
  QString description_;
};

}  // namespace clipcase
