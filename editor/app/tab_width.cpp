#include "app/tab_width.h"

#include <QFontMetricsF>
#include <QSettings>

#include "app/app_identity.h"

namespace clipcase {

int tabWidthColumns() {
  QSettings settings(kSettingsOrganization, kSettingsApplication);
  settings.beginGroup(kEditorSection);
  bool ok = false;
  const int columns = settings.value(kTabWidthKey).toString().trimmed().toInt(&ok);
  return ok && columns >= 1 && columns <= kMaxTabWidth ? columns : kDefaultTabWidth;
}

double tabStopDistance(const QFontMetricsF& metrics, int columns) {
  return metrics.horizontalAdvance(QLatin1Char(' ')) * columns;
}

}  // namespace clipcase
