// Creating and opening the editor's data file.
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace tessel32 {
class ITessel32;
}

namespace clipcase {

class ModalDialogs;
struct DataFileLocation;

// The name the store opens for `path`: the path's bytes in the file
// system's encoding.
std::string storeName(const QString& path);

// Makes a new data file with the editor's schema at `path`, then opens and
// closes it once.  A CreateDb that reports failure shows "Could not create
// file." (through `dialogs`, over `window`) and the rest goes on; errors the
// store raises reach the caller.
void createDataFile(tessel32::ITessel32& store, const std::string& path, ModalDialogs& dialogs,
                    QWidget* window);

// Start-up's opening of the data file: creates it when it is missing or
// empty, then opens it; "Could not open Database." when the store stays
// closed.  Returns false, after one message, when the program has to end:
// a per-user data directory that cannot be made, a file that cannot be
// written, a file that is not an editor's data file (which is closed again
// untouched), or an error the store raised.
bool openDataFile(tessel32::ITessel32& store, const DataFileLocation& location,
                  ModalDialogs& dialogs, QWidget* window);

}  // namespace clipcase
