// A locale whose decimal point is a comma (de_DE.UTF-8) for the process,
// as a desktop session in Germany gives the editor: QCoreApplication calls
// setlocale(LC_ALL, "").  Where the system has no such locale, it is made
// with localedef into a folder under the test's temporary folder, once, and
// used through LOCPATH.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tessel_convert::testing_files {

class CommaDecimalLocale {
 public:
  CommaDecimalLocale() {
    if (Use()) return;
    const std::filesystem::path folder = ::testing::TempDir() + "clipcase-locales";
    if (!std::filesystem::exists(folder / kName)) {
      // Made aside and renamed, so that tests running at once never use a
      // part of one.
      const std::filesystem::path aside =
          ::testing::TempDir() + "clipcase-locales-" + std::to_string(::getpid());
      std::filesystem::create_directories(aside);
      const std::string command =
          "localedef -i de_DE -f UTF-8 '" + (aside / kName).string() + "' >/dev/null 2>&1";
      if (std::system(command.c_str()) != 0) {
        std::filesystem::remove_all(aside);
        why_ = "localedef could not make de_DE.UTF-8 (the package locales is needed)";
        return;
      }
      std::error_code error;
      std::filesystem::rename(aside, folder, error);
      std::filesystem::remove_all(aside, error);
    }
    ::setenv("LOCPATH", folder.c_str(), 1);
    if (!Use()) why_ = "de_DE.UTF-8 was made but does not load";
  }
  ~CommaDecimalLocale() {
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
  }
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  // Empty when the locale is in use; otherwise why not.
  const std::string& why() const { return why_; }

 private:
  static constexpr const char* kName = "de_DE.UTF-8";

  static bool Use() {
    return std::setlocale(LC_ALL, kName) != nullptr &&
           std::string(std::localeconv()->decimal_point) == ",";
  }

  std::string why_;
};

}  // namespace tessel_convert::testing_files
