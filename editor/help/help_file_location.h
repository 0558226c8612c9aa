// Where the help file is: beside the program (a build tree, or a copy run
// from its own folder), else in the data directory of an installed copy,
// ../share/clipcase/ from the program's directory.
#pragma once

#include <QString>

namespace clipcase {

// The first of the places looked in, in that order, that holds `fileName`.  Raises RuntimeError 53
// (file not found), naming the file and the places looked in, when there is none.
QString findHelpFile(const QString& programDirectory, const QString& fileName);

}  // namespace clipcase
