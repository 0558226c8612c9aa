// The tessel shell: one store object driven by lines of text, the way a
// database's own shell is.  A line is a member name (any letter case) and its
// arguments; a property with no argument is a get, with one more a let.
// Every argument is read as a value (arguments.h), a name as that value's
// text, except file names and operator words, which are taken as written.
// Results and errors are written to the output, one line per value; "help"
// writes the list of members.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string_view>

#include "tessel32/itessel32.h"

namespace tessel {

class Shell {
 public:
  enum class Outcome { kOk, kStoreError, kNotACommand, kQuit };
  // Makes the shell's store objects: by default through the library's
  // factory; fuzzers put one over an in-memory file system.
  using StoreFactory = std::function<std::unique_ptr<tessel32::ITessel32>()>;

  explicit Shell(std::ostream& out, StoreFactory factory = {});

  // Runs one line; empty lines and lines starting with '#' do nothing.
  Outcome RunLine(std::string_view line);

  // One line per member and dot command, for --help and "help".
  static const char* Usage();

 private:
  std::ostream& out_;
  StoreFactory factory_;
  std::unique_ptr<tessel32::ITessel32> store_;
};

}  // namespace tessel
