// An error of the editor's own (a printer that cannot print, a help file
// that cannot be read), reported like a store error that a command does not
// handle: by its number and description.
#pragma once

#include <QString>
#include <stdexcept>

namespace clipcase {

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
