// tessel: inspect and change a record store file from the command line.
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "clipcase_version.h"
#include "convert_command.h"
#include "shell.h"

int main(int argc, char** argv) {
  // A write past the file size limit then fails as a full disk (error 61)
  // instead of ending the program with the file half written.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc == 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-v") == 0)) {
    std::cout << "tessel (clipcase) " << CLIPCASE_VERSION << "\n";
    return 0;
  }
  if (argc > 1 && (std::strcmp(argv[1], "export") == 0 || std::strcmp(argv[1], "import") == 0)) {
    return tessel::RunConvertCommand(argv[1], std::vector<std::string>(argv + 2, argv + argc),
                                     std::cout, std::cerr);
  }
  if (argc > 1) {
    const bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
    (help ? std::cout : std::cerr) << tessel::Shell::Usage();
    return help && argc == 2 ? 0 : 2;
  }
  const bool interactive = ::isatty(STDIN_FILENO) != 0;
  tessel::Shell shell(std::cout);
  int status = 0;
  std::string line;
  while (true) {
    if (interactive) std::cout << "tessel> " << std::flush;
    if (!std::getline(std::cin, line)) break;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const tessel::Shell::Outcome outcome = shell.RunLine(line);
    if (outcome == tessel::Shell::Outcome::kQuit) break;
    if (outcome == tessel::Shell::Outcome::kNotACommand) status = 2;
    if (outcome == tessel::Shell::Outcome::kStoreError && status == 0) status = 1;
    if (interactive) std::cout << std::flush;
  }
  if (interactive) std::cout << "\n";
  return status;
}
