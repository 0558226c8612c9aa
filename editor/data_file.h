// Creating and opening the editor's data file.
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace tessel32 {
class ITessel32;
}

namespace clipcase {

// The name the store opens for `path`: the path's bytes in the file
// system's encoding.
std::string storeName(const QString& path);

// Makes a new data file with the editor's schema at `path`, then opens and
// closes it once.  A CreateDb that reports failure shows "Could not create
// file." and the rest goes on; errors the store raises reach the caller.
void createDataFile(tessel32::ITessel32& store, const std::string& path, QWidget* window);

// Start-up's opening of the data file at `path`: creates it when missing,
// then opens it; "Could not open Database." when the store stays closed.
// Returns false, after reporting the store's error, when the program has to
// end because nothing can be shown or kept without the file.
bool openDataFile(tessel32::ITessel32& store, const QString& path, QWidget* window);

}  // namespace clipcase
