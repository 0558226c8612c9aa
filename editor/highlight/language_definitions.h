// The library's language definitions, read from their ".lang" files once per
// run and kept: reading one costs from one to some seventy milliseconds (the
// C and C++ definitions build large regular expressions).
#pragma once

#include <srchilite/highlightstate.h>

#include <QString>

namespace clipcase {

// The main state of `directory`/`file`, or null when the file cannot be read
// or parsed (the body is then shown plain; the failure is kept too).
srchilite::HighlightStatePtr languageDefinition(const QString& directory, const QString& file);

}  // namespace clipcase
