#include "app/spoken_names.h"

#include <QLabel>
#include <QWidget>

namespace clipcase {

QString spokenCaption(const QString& caption) {
  QString spoken;
  spoken.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      // "&&" shows one "&"; a lone "&" marks the next letter as the key.
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) spoken += caption[++i];
      continue;
    }
    spoken += caption[i];
  }
  spoken = spoken.trimmed();
  if (spoken.endsWith(QLatin1Char(':'))) spoken.chop(1);
  return spoken.trimmed();
}

void nameByLabel(QLabel* label, QWidget* control) {
  label->setBuddy(control);
  control->setAccessibleName(spokenCaption(label->text()));
}

}  // namespace clipcase
