// "tessel export" and "tessel import": a store's records out to JSON, CSV or
// a Markdown folder, and into a store from those or from plain text files.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tessel {

// Runs `tessel export ARGS...` or `tessel import ARGS...` (`command` is
// "export" or "import", `args` what follows it).  Data goes to `out`, reports
// and problems to `err`.  Returns the exit status: 0 done, 1 a problem
// (nothing imported), 2 a command line that is not understood.
int RunConvertCommand(const std::string& command, const std::vector<std::string>& args,
                      std::ostream& out, std::ostream& err);

}  // namespace tessel
