/*
 * Reads and writes the default language under the Editor group of the application's settings,
 * opening a fresh QSettings on each call.
 */
#include "highlight/language_setting.h"

#include <QSettings>

#include "app/app_identity.h"

namespace clipcase {

namespace {

const QString kLanguageKey = QStringLiteral("Language");

}  // namespace

QString readDefaultLanguage() {
  QSettings stored(kSettingsOrganization, kSettingsApplication);
  stored.beginGroup(kEditorSection);
  const QString value = stored.value(kLanguageKey).toString().trimmed();
  // A missing or blank value gives the built-in default, so plain text holds only when "none" is
  // stored.
  return value.isEmpty() ? QLatin1String(kBuiltInDefaultLanguage) : value;
}

bool writeDefaultLanguage(const QString& language) {
  QSettings stored(kSettingsOrganization, kSettingsApplication);
  stored.beginGroup(kEditorSection);
  stored.setValue(kLanguageKey, language);
  // Flushes first, so that status() reports a failed write.
  stored.sync();
  return stored.status() == QSettings::NoError;
}

}  // namespace clipcase
