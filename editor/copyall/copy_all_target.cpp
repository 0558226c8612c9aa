#include "copyall/copy_all_target.h"

#include <QSettings>

#include "app/app_identity.h"

namespace clipcase {

QString copyAllTargetTitle() {
  QSettings settings(kSettingsOrganization, kSettingsApplication);
  settings.beginGroup(kCopyAllSection);
  // An unquoted title with a comma reads back as a list of texts; such a
  // value names no window rather than a part of one.
  const QVariant value = settings.value(kTargetTitleKey, kDefaultTargetTitle);
  return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

}  // namespace clipcase
