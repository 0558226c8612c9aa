#include "window/status_messages.h"

#include <QFile>
#include <QStatusBar>

namespace clipcase {

namespace {

// Best effort: a log that cannot be written is the test's to notice.
void appendToLog(const QString& text) {
  const QString path = qEnvironmentVariable(kStatusLogVariable);
  if (path.isEmpty()) return;
  QFile log(path);
  if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  QString line = text;
  line.replace(u'\n', u' ');
  log.write((line + u'\n').toUtf8());
}

}  // namespace

void showPassingStatus(QStatusBar& bar, const QString& text) {
  bar.showMessage(text, kStatusMessageMilliseconds);
  appendToLog(text);
}

}  // namespace clipcase
