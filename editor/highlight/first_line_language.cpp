#include "highlight/first_line_language.h"

#include <QRegularExpression>
#include <QStringList>

namespace clipcase {

namespace {

// A first line longer than this is no "#!" line or modeline worth reading;
// the patterns below then never see more than this much text.
constexpr qsizetype kLongestNamingLine = 256;

// "/usr/bin/env -S python3.11 -u" -> "python"; "/bin/bash" -> "bash".
QString interpreter(const QString& command) {
  QStringList words = command.split(u' ', Qt::SkipEmptyParts);
  if (words.isEmpty()) return {};
  QString program = words.takeFirst().section(u'/', -1);
  if (program == QLatin1String("env")) {
    // env's own options and variable settings come before the program.
    while (!words.isEmpty() && (words.first().startsWith(u'-') || words.first().contains(u'='))) {
      words.removeFirst();
    }
    if (words.isEmpty()) return {};
    program = words.first().section(u'/', -1);
  }
  static const QRegularExpression version(QStringLiteral("[0-9.]+$"));
  program.remove(version);
  return program.toLower();
}

QString emacsMode(const QString& line) {
  static const QRegularExpression marks(QStringLiteral("-\\*-(.*?)-\\*-"));
  const QRegularExpressionMatch found = marks.match(line);
  if (!found.hasMatch()) return {};
  const QString inside = found.captured(1).trimmed();
  if (!inside.contains(u':')) return inside.toLower();  // "-*- C++ -*-"
  for (const QString& setting : inside.split(u';')) {
    const QString name = setting.section(u':', 0, 0).trimmed();
    if (name.compare(QLatin1String("mode"), Qt::CaseInsensitive) == 0) {
      return setting.section(u':', 1).trimmed().toLower();
    }
  }
  return {};
}

QString vimFileType(const QString& line) {
  static const QRegularExpression modeline(QStringLiteral(
      "(?:^|\\s)(?:vim?|ex):\\s*(?:set?\\s+)?.*?\\b(?:ft|filetype|syntax|syn)=([A-Za-z0-9_+#-]+)"));
  const QRegularExpressionMatch found = modeline.match(line);
  return found.hasMatch() ? found.captured(1).toLower() : QString();
}

}  // namespace

QString languageNamedByFirstLine(const QString& line) {
  if (line.size() > kLongestNamingLine) return {};
  if (line.startsWith(QLatin1String("#!"))) return interpreter(line.mid(2).trimmed());
  QString name = emacsMode(line);
  if (name.isEmpty()) name = vimFileType(line);
  return name;
}

}  // namespace clipcase
