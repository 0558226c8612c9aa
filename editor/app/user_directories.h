// The per-user directories the program keeps its data, cache and settings
// in, from XDG_DATA_HOME, XDG_CACHE_HOME and XDG_CONFIG_HOME.  A value that
// is not an absolute path counts as unset, so that where the program was
// started never decides which files it uses: the directories are then
// ~/.local/share, ~/.cache and ~/.config.
#pragma once

#include <QString>

namespace clipcase {

// The program's own data directory (the base directory, organisation and
// application, as QStandardPaths::AppDataLocation names them).
QString userDataDirectory();
// The program's own cache directory (as QStandardPaths::CacheLocation).
QString userCacheDirectory();
// The base directory of every program's settings (as
// QStandardPaths::GenericConfigLocation): QSettings adds the organisation.
QString userConfigDirectory();

}  // namespace clipcase
