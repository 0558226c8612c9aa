#include "app/user_directories.h"

#include <QDir>
#include <QStandardPaths>

namespace clipcase {

namespace {

// The base directory `variable` names, or `fallback` below the home
// directory when it names none or a relative one.
QString baseDirectory(const char* variable, const QString& fallback) {
  const QString value = qEnvironmentVariable(variable);
  if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
  return QDir::homePath() + fallback;
}

// `base` with what Qt puts after the base directory of `generic` to make
// `specific` (the organisation and the application).
QString below(const QString& base, QStandardPaths::StandardLocation generic,
              QStandardPaths::StandardLocation specific) {
  const QString genericPath = QStandardPaths::writableLocation(generic);
  const QString specificPath = QStandardPaths::writableLocation(specific);
  if (!specificPath.startsWith(genericPath)) return specificPath;
  return QDir::cleanPath(base + specificPath.mid(genericPath.size()));
}

}  // namespace

QString userDataDirectory() {
  return below(baseDirectory("XDG_DATA_HOME", QStringLiteral("/.local/share")),
               QStandardPaths::GenericDataLocation, QStandardPaths::AppDataLocation);
}

QString userCacheDirectory() {
  return below(baseDirectory("XDG_CACHE_HOME", QStringLiteral("/.cache")),
               QStandardPaths::GenericCacheLocation, QStandardPaths::CacheLocation);
}

QString userConfigDirectory() {
  return baseDirectory("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}

}  // namespace clipcase
