/*
 * Converts texts between the boxes' Unicode and the store's 8-bit bytes and line breaks, and works
 * out what a text field would keep. toAnsi turns one code point into one byte through
 * encodeCodePoint, and fromAnsi turns each byte back through a table built on first use.
 * bodyToStored and bodyToShown swap LF and CR LF. storedForm applies a field's length and the
 * store's blank trimming to bytes, and lossOnStoring counts what that would change in a text.
 */
#include "record/ansi_text.h"

#include <QList>
#include <algorithm>
#include <array>
#include <optional>

#include "tessel32/text_code.h"

namespace clipcase {

namespace {

// Byte to character, all 256 of them, from the store's codec: a body is
// turned a byte at a time.
const std::array<char16_t, 256>& decodeTable() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> bytes{};
    for (int b = 0; b < 256; ++b) {
      bytes[static_cast<size_t>(b)] =
          static_cast<char16_t>(tessel32::CharacterOf1252(static_cast<unsigned char>(b)));
    }
    return bytes;
  }();
  return table;
}

// Character to byte, '?' for a character the code page cannot hold.
char encodeCodePoint(uint codePoint) {
  const std::optional<unsigned char> byte = tessel32::ByteOf1252(codePoint);
  return byte ? static_cast<char>(*byte) : '?';
}

}  // namespace

std::string toAnsi(const QString& text) {
  // One byte per code point, so a character outside the Basic Multilingual
  // Plane is one "?", not two.
  const QList<uint> codePoints = text.toUcs4();
  std::string bytes;
  bytes.reserve(static_cast<size_t>(codePoints.size()));
  for (uint codePoint : codePoints) bytes.push_back(encodeCodePoint(codePoint));
  return bytes;
}

QString fromAnsi(const std::string& bytes) {
  const std::array<char16_t, 256>& decode = decodeTable();
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  for (size_t i = 0; i < bytes.size(); ++i) {
    text[static_cast<qsizetype>(i)] = QChar(decode[static_cast<unsigned char>(bytes[i])]);
  }
  return text;
}

QString bodyToStored(const QString& shown) {
  QString stored = shown;
  // Pairs become LF first, so a CR LF already there ends as CR LF, not CR CR LF.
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

std::string storedForm(std::string bytes, int length) {
  // A negative length keeps no bytes, as zero does.
  if (length < 0) length = 0;
  if (bytes.size() > static_cast<size_t>(length)) bytes.resize(static_cast<size_t>(length));
  return std::string(tessel32::TrimBlanks(bytes));
}

TextLoss lossOnStoring(const QString& text, int length) {
  const QList<uint> codePoints = text.toUcs4();
  qsizetype end = codePoints.size();
  while (end > 0 && codePoints[end - 1] == ' ') --end;
  TextLoss loss;
  loss.cut = static_cast<int>(std::max<qsizetype>(0, end - length));
  const qsizetype kept = std::min<qsizetype>(end, std::max(length, 0));
  for (qsizetype i = 0; i < kept; ++i) {
    const uint codePoint = codePoints[i];
    // A "?" typed as such is stored unchanged, so only characters that encodeCodePoint turns into
    // "?" count as replaced.
    if (codePoint != '?' && encodeCodePoint(codePoint) == '?') ++loss.replaced;
  }
  return loss;
}

}  // namespace clipcase
