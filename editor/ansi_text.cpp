#include "ansi_text.h"

#include <QList>
#include <QStringConverter>

namespace clipcase {

namespace {

constexpr char kCodePage[] = "windows-1252";
constexpr char kSubstitute = 0x1a;  // what the converter writes for a character it cannot map

}  // namespace

std::string toAnsi(const QString& text) {
  QStringEncoder encoder(kCodePage);
  const QByteArray bytes = encoder.encode(text);
  std::string result(bytes.constData(), static_cast<size_t>(bytes.size()));
  // One byte per code point: where the converter substituted, write "?".
  const QList<uint> codePoints = text.toUcs4();
  if (static_cast<qsizetype>(result.size()) == codePoints.size()) {
    for (size_t i = 0; i < result.size(); ++i) {
      if (result[i] == kSubstitute && codePoints[static_cast<qsizetype>(i)] != 0x1a)
        result[i] = '?';
    }
  }
  return result;
}

QString fromAnsi(const std::string& bytes) {
  QStringDecoder decoder(kCodePage);
  return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QString bodyToStored(const QString& shown) {
  QString stored = shown;
  stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return stored;
}

QString bodyToShown(const QString& stored) {
  QString shown = stored;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

int storedLength(const QString& shown) {
  return static_cast<int>(bodyToStored(shown).toUcs4().size());
}

}  // namespace clipcase
